// The read-only viewer driven as a user drives it: choosing crew members, moving through their
// days with the cursor and the spinners, and coming back to the crew list. No flow may write
// a file.
#include "viewer_fixture.h"

#include "app/window_table.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/crew_pages/crew_list_page.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

using namespace viewertest;
using namespace workhours;
using workhours::viewer::ViewCrewWork;

// Each range is a span of rest hours. Rest from 0 to 6 and from 18 to 24 gives 12 hours of rest.
// The next line gives 4.5 + 5 = 9.5 hours of rest, and kLongWork gives 3 + 5.5 = 8.5 hours of
// rest.
const Marks kTwelveHours = RestDuring({{0, 6}, {18, 24}});
const Marks kNineAndAHalf = RestDuring({{0, 4.5}, {19, 24}});
const Marks kLongWork = RestDuring({{0, 3}, {18.5, 24}}); // 15.5 h of work

// The values are crew-list rows: Adams is row 1 and Grant row 8, in the order SetUp hands the
// records to setCrew. choose() and the menu's Row() take these numbers.
enum Crew { Adams = 1, Baker, Clark, Davis, Unnamed, Evans, Ford, Grant };

class Viewer : public ViewerTest {
protected:
    // Of the crew, only Adams gets a book and Davis gets a file that is not a workbook. Baker's
    // record is refused as incomplete, Grant has no crew id, and Clark has no file, so he is
    // loaded as a fresh book. The year field sets the first year of each member's range: 2024 for
    // Clark, 2026 for Evans and 2020 for Ford.
    void SetUp() override {
        ViewerTest::SetUp();
        setCrew({
            {"ADAMS", "ANN", "MASTER", "4500012345", 2023, true, 1},
            {"BAKER", "BOB", "C/O", "4500012346", 2023, false},
            {"CLARK", "CAL", "2/O", "4530012347", 2024},
            {"DAVIS", "DAN", "AB", "4500012348", 2023},
            {"", "NONAME", "OS", "4500012349", 2023},
            {"EVANS", "EVE", "AB", "4600012350", 2026},
            {"FORD", "FAY", "AB", "4400012351", 2020},
            {"GRANT", "GUS", "AB", "", 0},
        });
        // The 31 days of January 2023 come first, then 1 to 14 March 2025, then 29 February 2024.
        // So index 31 is 1 March 2025, and 31 + 4 is the 5th.
        std::vector<Day> days;
        for (int d = 1; d <= 31; ++d)
            days.push_back({2023, 1, d, kTwelveHours});
        for (int d = 1; d <= 14; ++d)
            days.push_back({2025, 3, d, kTwelveHours});
        days.push_back({2024, 2, 29, kTwelveHours});
        days[31 + 4].marks = kNineAndAHalf; // 5 March 2025
        days[31 + 6].marks = kLongWork;     // 7 March 2025
        writeBook(Adams, days);
        // A plain-text file under Davis's book name, so that loading it fails.
        QFile damaged(calcPath() + calcName(Davis));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("this is no workbook at all");
        damaged.close();
        // The prior calc name and a cell of the shell's workbook are marked here, so
        // expectNothingLoaded can show that a refused or failed load left them as they were.
        shell::state().CalcFileName = QStringLiteral("previous");
        shell::WorkBook().SetTextSRC(1, 5, 5, QStringLiteral("previous book"));
        // Taken after the files above are written, so TearDown compares against this state. Tests
        // that write or remove files themselves take a new snapshot afterwards.
        snapshotFiles();
    }
    void TearDown() override {
        expectFilesUnchanged();
        ViewerTest::TearDown();
    }
    sheet::Book& grid() { return win->dayGrid(); }
    sheet::Book& header() { return win->headerStrip(); }
    // "f1" is the object name of the day grid's view. It stays hidden while the crew list is
    // shown.
    sheet::SheetView* gridView() { return win->findChild<sheet::SheetView*>("f1"); }
    QSpinBox* spin(const char* name) { return win->findChild<QSpinBox*>(name); }
    // All four checks must hold together: no table page, an empty caption, and the calc name and
    // workbook cell set in SetUp.
    void expectNothingLoaded() {
        EXPECT_FALSE(win->tablePageShown());
        EXPECT_EQ(caption(), "");
        EXPECT_EQ(shell::state().CalcFileName, "previous");
        EXPECT_EQ(shell::WorkBook().TextSRC(1, 5, 5), "previous book");
    }
};

// The fixture's today is 14 March 2025. It sets CurYear and ShownMonth and the date label before
// any member is chosen.
TEST_F(Viewer, OpensOnTheCrewListWithTodaysPeriod) {
    open();
    EXPECT_FALSE(win->tablePageShown());
    EXPECT_TRUE(win->crewListPage()->isVisible());
    EXPECT_EQ(win->crewListPage()->menu().TextSRC(1, Clark, 2), "CLARK");
    EXPECT_EQ(win->crewListPage()->dateLabel()->text(), "Current Date : 14/03/2025");
    EXPECT_EQ(win->findChild<QLabel*>("lblOpa90")->text(), " NO  OPA-90 has been Applied");
    EXPECT_EQ(shell::state().CurYear, 2025);
    EXPECT_EQ(shell::state().ShownMonth, 3);
    EXPECT_EQ(caption(), "");
}

// Where a user's key goes: to the control with the keyboard focus.
void PressKey(Qt::Key key) {
    // The assertion returns from this void helper if no widget has the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

// The crew list has the keyboard, visibly, as the window opens and again after Crew Menu:
// Down moves its cursor and Return loads the member under it, with no grid hidden under it
// taking the keys.
TEST_F(Viewer, TheCrewListTakesTheKeysAsTheWindowOpensAndAfterCrewMenu) {
    open();
    // The second pass starts where the first pass's Crew Menu click left the window, so the same
    // keys are checked again after a return to the list.
    for (const char* road : {"opened", "after Crew Menu"}) {
        SCOPED_TRACE(road);
        sheet::SheetView* list = win->crewListPage()->menuView();
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(list->isVisible());
        EXPECT_FALSE(gridView()->isVisible());
        // Down moves from Adams to Baker. Return on Baker raises the incomplete-data box, which
        // the scoped script answers with OK. Up then goes back to Adams, and Return loads him.
        PressKey(Qt::Key_Down);
        EXPECT_EQ(win->crewListPage()->menu().Row(), Baker);
        {
            lib::MessageScript script{lib::vbOK};
            PressKey(Qt::Key_Return);
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.last().title, "Crew Data not Completed");
        }
        PressKey(Qt::Key_Up);
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(win->tablePageShown());
        EXPECT_EQ(caption(), "   VIEW  CREW WORKING REST HOURS :  CREW NAME :  ADAMS");
        EXPECT_EQ(QApplication::focusWidget(), gridView());
        // This returns to the crew list, which is what the second pass of the loop checks.
        QTest::mouseClick(win->findChild<QPushButton*>("cmdMenu"), Qt::LeftButton);
        ASSERT_FALSE(win->tablePageShown());
    }
}

TEST_F(Viewer, Opa90LineFollowsTheShipAndTheMode) {
    // With mode 1 the label names US waters. Clearing Opa90Enabled then blanks the label although
    // the mode is still 1.
    shell::state().Opa90Mode = 1;
    open();
    EXPECT_EQ(win->findChild<QLabel*>("lblOpa90")->text(),
              QStringLiteral(" OPA 90\u2013in US Waters  has been Applied ..."));
    shell::state().Opa90Enabled = 0;
    open();
    EXPECT_EQ(win->findChild<QLabel*>("lblOpa90")->text(), "");
}

TEST_F(Viewer, MissingTemplateKeepsTheWindowShut) {
    app::RegisterProgramWindows();
    EXPECT_TRUE(shell::WindowAvailable(shell::ProgramWindow::ViewCrewWork));
    // The view template is removed from the forms folder. The new snapshot keeps this removal out
    // of TearDown's comparison.
    ASSERT_TRUE(QFile::remove(formsPath() + QStringLiteral("QViewWrkTbl.vts")));
    snapshotFiles();
    lib::MessageScript script{lib::vbOK};
    // OpenProgramWindow still returns true. It raises one "Missing Program File" box and leaves no
    // modal window open.
    EXPECT_TRUE(shell::OpenProgramWindow(shell::ProgramWindow::ViewCrewWork, nullptr));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().title, "Missing Program File");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ViewerSizes, FollowTheScreen) {
    struct Case {
        double width, height;
        int screenClass;
        double minHeight, maxHeight, startHeight, tableWidth;
    };
    // Width, height and screen class, then the expected heights and table width. In the third and
    // fourth cases the table width is 60 less than the width, for example 14000 gives 13940. The
    // two class-4 cases both give 15000.
    const Case cases[] = {
        {19200, 15360, 4, 9660, 11760, 10200, 15000},
        {15360, 11520, 4, 7920, 7920, 7920, 15000},
        {14000, 12000, 0, 9660, 11100, 10200, 13940},
        {12000, 9000, 1, 8100, 8100, 8100, 11940},
    };
    for (const Case& c : cases) {
        const viewer::ViewSizes s = viewer::ViewSizesFor(c.width, c.height, c.screenClass);
        // The width is streamed with each failure to tell the cases apart.
        EXPECT_EQ(s.MinHeight, c.minHeight) << c.width;
        EXPECT_EQ(s.MaxHeight, c.maxHeight) << c.width;
        EXPECT_EQ(s.StartHeight, c.startHeight) << c.width;
        EXPECT_EQ(s.TableWidth, c.tableWidth) << c.width;
    }
}

TEST_F(Viewer, NoCrewLocksTheList) {
    // An empty crew list locks the form: the hint says so, and choosing row 1 loads nothing.
    setCrew({});
    open();
    EXPECT_EQ(win->crewListPage()->hintLabel()->text(),
              "NO CREW DATA TYPED !!  in the CREW TABLE LIST    therefore current form is Locked "
              "...");
    choose(1);
    expectNothingLoaded();
}

TEST_F(Viewer, RowsWithoutACrewMemberLoadNothing) {
    open();
    // The Unnamed row has an empty surname. Row 20 lies beyond the eight members.
    for (int row : {int(Unnamed), 20}) {
        choose(row);
        expectNothingLoaded();
    }
}

TEST_F(Viewer, IncompleteRecordIsRefusedWithItsBox) {
    open();
    lib::MessageScript script{lib::vbOK};
    choose(Baker);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().title, "Crew Data not Completed");
    EXPECT_TRUE(script.last().text.startsWith("BAKER  Crew Data\r\nNOT Completed !!"));
    expectNothingLoaded();
}

TEST_F(Viewer, MemberWithoutCrewIdLoadsNothing) {
    open();
    lib::MessageScript script{lib::vbOK};
    choose(Grant);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.last().text.startsWith("GRANT  Crew Data"));
    expectNothingLoaded();
}

TEST_F(Viewer, DamagedBookIsReportedAndNothingChanges) {
    open();
    lib::MessageScript script;
    // Enter is queued for up to two boxes, because the number of boxes a damaged book raises is
    // not fixed. That is why only one box is required below.
    script.answer(lib::MessageScript::kPressEnter).answer(lib::MessageScript::kPressEnter);
    choose(Davis);
    EXPECT_GE(script.count(), 1);
    expectNothingLoaded();
    EXPECT_TRUE(win->crewListPage()->isVisible());
    // Any queued answers the load did not use are used up here, so none remain when the script
    // goes out of scope.
    while (script.answersLeft() > 0)
        lib::MsgBox("drain", lib::vbOKOnly, "drain");
}

TEST_F(Viewer, RecordedYearsShowWithTheirVerdicts) {
    open();
    choose(Adams);
    ASSERT_TRUE(win->tablePageShown());
    EXPECT_EQ(caption(), "   VIEW  CREW WORKING REST HOURS :  CREW NAME :  ADAMS");
    EXPECT_EQ(shell::state().CalcFileName, calcPath() + calcName(Adams));
    EXPECT_FALSE(win->crewListPage()->isVisible());

    // Header strip.
    EXPECT_EQ(header().TextSRC(1, 1, 5), "ADAMS");
    EXPECT_EQ(header().TextSRC(1, 1, 29), "ANN");
    EXPECT_EQ(header().TextSRC(1, 1, 55), "MASTER");
    EXPECT_EQ(header().TextSRC(1, 2, 5), calcName(Adams).toUpper());
    EXPECT_TRUE(header().TextSRC(1, 2, 5).endsWith(".C01"));
    EXPECT_EQ(header().TextSRC(1, 2, 55), "YES");
    EXPECT_EQ(header().NumberSRC(1, 2, 29), 2025);
    EXPECT_EQ(header().TextSRC(1, 2, 41), "MARCH");

    // The cursor on the 1st of today's month, column 2, with the arrow beside it.
    const int first = dayRow(2025, 3, 1);
    // Days start at row 11. Each year takes 372 rows (12 months of 31) and each month takes 31
    // rows. So 1 March 2025, in the third year from 2023, is 11 + 744 + 62 = 817.
    EXPECT_EQ(first, 11 + 2 * 372 + 2 * 31);
    EXPECT_EQ(grid().Row(), first);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(grid().TopRow(), first);
    // Object 1 is the arrow shown on the cursor row.
    EXPECT_EQ(grid().Object(1).y1, first);
    EXPECT_EQ(grid().ObjectText(1), " ---->");
    EXPECT_EQ(monthLabel(), "Current Month/Year :  MARCH   2025");

    // Dates everywhere, days only where recorded; 29 February of the leap year.
    EXPECT_EQ(grid().TextSRC(1, 11, 4), "01/01/2023");
    EXPECT_EQ(grid().NumberSRC(1, 11, 2), 1);
    EXPECT_EQ(grid().TextSRC(1, dayRow(2024, 2, 29), 4), "29/02/2024");
    // February 2023 has 28 days, so the row after the 28th is a spare row with no date. On 4 July
    // 2024 the date is shown but column 2 stays empty, because that day has no record.
    EXPECT_EQ(grid().TypeSRC(1, dayRow(2023, 2, 28) + 1, 4), 0); // spare row
    EXPECT_EQ(grid().TextSRC(1, dayRow(2024, 7, 4), 4), "04/07/2024");
    EXPECT_EQ(grid().TypeSRC(1, dayRow(2024, 7, 4), 2), 0);

    // Result cells of the hand-worked days.
    const int fifth = dayRow(2025, 3, 5), seventh = dayRow(2025, 3, 7), fourth = fifth - 1;
    EXPECT_EQ(grid().NumberSRC(1, fifth, col::RestHrs), 9.5);
    EXPECT_EQ(CellFontColor(grid(), fifth, col::RestHrs), kVerdictRed);
    EXPECT_EQ(CellFontColor(grid(), fourth, col::RestHrs), kResultBlack);
    EXPECT_EQ(CellFontColor(grid(), seventh, col::WorkHrs), kVerdictRed);
    EXPECT_EQ(CellFontColor(grid(), fourth, col::WorkHrs), kResultBlack);

    // The strip follows the cursor; OPA 90 is off.
    struct Case {
        int row;
        QString rest, work;
    };
    for (const Case& c : {Case{fourth, "OK", "OK"}, Case{fifth, "<10Hrs", "Wk>14"},
                          Case{seventh, "<10Hrs", "Wk>14"}}) {
        // Each case moves the cursor. The strip's verdicts and day count follow it, for example
        // the 5th shows 5 from row − first + 1, since March's rows run in order from the 1st.
        grid().SetActiveCell(c.row, 10);
        EXPECT_EQ(strip(3), c.rest) << c.row;
        EXPECT_EQ(strip(4), c.work) << c.row;
        EXPECT_EQ(strip(11), "N/A");
        EXPECT_EQ(strip(12), "N/A");
        EXPECT_EQ(win->statusStrip().NumberSRC(1, 1, 2), c.row - first + 1);
    }
    // The loop ends on the 7th, whose rest verdict cell is red.
    EXPECT_EQ(CellFontColor(win->statusStrip(), 2, 3), kVerdictRed);
}

// The OPA 90 figure in the first days of March 2025, after a February without data, is the
// input table's: the first day's half-hours after the selected one as they stand, then the rest
// hours of the two days between, none for a day without a record. Only a window of four
// recorded days is judged.
TEST_F(Viewer, Opa90FigureAfterAMonthWithoutDataIsTheInputTables) {
    shell::state().Opa90Mode = 1;
    open();
    choose(Adams);
    ASSERT_TRUE(win->tablePageShown());
    struct Case {
        int day;
        double rest;
    };
    // Each figure has four terms: the window's first day, the two days between, and 0.5. On the
    // 4th all four are recorded March days, giving 11.5 + 12 + 12 + 0.5 = 36. On the 1st to 3rd,
    // each February day between adds 0.
    for (const Case& c : {Case{1, 23.5 + 0 + 0 + 0.5}, Case{2, 23.5 + 0 + 12 + 0.5},
                          Case{3, 23.5 + 12 + 12 + 0.5}, Case{4, 11.5 + 12 + 12 + 0.5}}) {
        grid().SetActiveCell(dayRow(2025, 3, c.day), col::FirstHalfHour);
        EXPECT_EQ(win->statusStrip().NumberSRC(1, 2, 11), c.rest) << c.day;
        EXPECT_EQ(strip(12), "OK") << c.day;
    }
}

TEST_F(Viewer, SpinnersAndCursorMovesCarryTheHeaderAndMonthLabel) {
    open();
    choose(Adams);
    ASSERT_TRUE(win->tablePageShown());
    // The month spinner keeps the year at 2025 and puts the cursor on the 1st of December, at the
    // top of the view.
    spin("XpSpinMonth")->setValue(12);
    EXPECT_EQ(grid().Row(), dayRow(2025, 12, 1));
    EXPECT_EQ(grid().TopRow(), dayRow(2025, 12, 1));
    EXPECT_EQ(header().TextSRC(1, 2, 41), "DECEMBER");
    EXPECT_EQ(win->findChild<QLabel*>("lblMonths")->text(), "DECEMBER");
    EXPECT_EQ(monthLabel(), "Current Month/Year :  DECEMBER   2025");
    EXPECT_EQ(shell::state().CurMonth, 12);
    EXPECT_EQ(shell::state().ShownMonth, 3); // the month spinner leaves it

    // The year spinner keeps December: 11 + 372 for 2023 + 11 × 31 for January to November 2024 =
    // 724. The spinner's range runs over the book's three years, 2023 to 2025.
    spin("XpSpinYear")->setValue(2024);
    EXPECT_EQ(grid().Row(), 11 + 372 + 341); // December of the second year
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(header().NumberSRC(1, 2, 29), 2024);
    EXPECT_EQ(spin("XpSpinYear")->minimum(), 2023);
    EXPECT_EQ(spin("XpSpinYear")->maximum(), 2025);

    // The cursor into the next year by keys: header and label follow the cursor row.
    gridView()->setFocus();
    // December fills all 31 of its rows, so 31 presses from 1 December 2024 reach 11 + 2 × 372,
    // the first row of 2025.
    for (int i = 0; i < 31; ++i)
        QTest::keyClick(gridView(), Qt::Key_Down);
    EXPECT_EQ(grid().Row(), dayRow(2025, 1, 1));
    EXPECT_EQ(monthLabel(), "Current Month/Year :  JANUARY   2025");
    EXPECT_EQ(header().NumberSRC(1, 2, 29), 2025);
    EXPECT_EQ(grid().Object(1).y1, grid().Row());

    // A spare row empties them.
    grid().SetActiveCell(dayRow(2025, 2, 28) + 1, 2);
    EXPECT_EQ(monthLabel(), "Current Month/Year :  ");
    EXPECT_EQ(header().TypeSRC(1, 2, 29), 0);
    EXPECT_EQ(header().TypeSRC(1, 2, 41), 0);

    // A spinner brings the cursor back to the first of the chosen month.
    spin("XpSpinMonth")->setValue(2);
    EXPECT_EQ(grid().Row(), dayRow(2024, 2, 1));
    EXPECT_EQ(monthLabel(), "Current Month/Year :  FEBRUARY   2024");
}

TEST_F(Viewer, TypingChangesNothing) {
    open();
    choose(Adams);
    const int row = grid().Row();
    gridView()->setFocus();
    // A digit, Return and Delete leave day 1's column 2 at 1 and both dirty flags at 0, so a later
    // save has nothing to write.
    QTest::keyClicks(gridView(), "7");
    QTest::keyClick(gridView(), Qt::Key_Return);
    QTest::keyClick(gridView(), Qt::Key_Delete);
    EXPECT_EQ(grid().NumberSRC(1, row, 2), 1);
    EXPECT_EQ(shell::state().CalcDirty, 0);
    EXPECT_EQ(shell::state().TableModified, 0);
}

TEST_F(Viewer, CrewMenuThenAnotherMemberLeavesNothingOfTheFirst) {
    open();
    choose(Adams);
    QTest::mouseClick(win->findChild<QPushButton*>("cmdMenu"), Qt::LeftButton);
    EXPECT_FALSE(win->tablePageShown());
    // After Crew Menu the caption drops the name but keeps the prefix, and the previous grid stays
    // until the next load.
    EXPECT_EQ(caption(), ViewCrewWork::kCaptionPrefix);
    EXPECT_EQ(grid().NumberSRC(1, 11, 2), 1); // the table stays until the next load

    choose(Clark); // no file: a fresh book in memory only
    ASSERT_TRUE(win->tablePageShown());
    EXPECT_EQ(caption(), "   VIEW  CREW WORKING REST HOURS :  CREW NAME :  CLARK");
    EXPECT_FALSE(QFile::exists(calcPath() + calcName(Clark)));
    // Clark's book is laid out from his first year, 2024. The cursor goes to March 2025 in his
    // second year, and 29 February 2024 falls at row 11 + 31 + 28 with 29 in column 1.
    EXPECT_EQ(win->logic().FirstYear, 2024);
    EXPECT_EQ(grid().Row(), 11 + 372 + 62); // March of his second year
    EXPECT_EQ(grid().TextSRC(1, 11, 4), "01/01/2024");
    EXPECT_EQ(grid().TextSRC(1, 11 + 31 + 28, 4), "29/02/2024");
    EXPECT_EQ(grid().NumberSRC(1, 11 + 31 + 28, 1), 29);
    // Three years end at row 11 + 3 × 372 − 1 = 1126. Columns 4, 60–71 and 79–91 are skipped, and
    // every other cell must be empty in a fresh book.
    for (int row = 11; row <= 1126; ++row)
        for (int c = 2; c <= 102; ++c) {
            if (c == 4 || (c >= 60 && c <= 71) || (c >= 79 && c <= 91))
                continue;
            ASSERT_EQ(grid().TypeSRC(1, row, c), 0) << row << "," << c;
        }
    EXPECT_EQ(header().TextSRC(1, 1, 5), "CLARK");
    EXPECT_EQ(header().TextSRC(1, 2, 55), "NO");
}

TEST_F(Viewer, MembersOutsideTodaysYearOpenOnTheNearestOfTheirYears) {
    open();
    // Today's year lies before Evans's 2026–2028, so the view opens on March of his first year,
    // row 11 + 62. For Ford, whose years 2020–2022 lie before today's, it opens on his last year.
    choose(Evans); // 2026-2028
    EXPECT_EQ(grid().Row(), 11 + 62);
    EXPECT_EQ(shell::state().CurYear, 2026);
    QTest::mouseClick(win->findChild<QPushButton*>("cmdMenu"), Qt::LeftButton);
    choose(Ford); // 2020-2022
    EXPECT_EQ(grid().Row(), 11 + 2 * 372 + 62);
    EXPECT_EQ(shell::state().CurYear, 2022);
    EXPECT_EQ(spin("XpSpinYear")->minimum(), 2020);
    EXPECT_EQ(spin("XpSpinYear")->maximum(), 2022);
}

TEST_F(Viewer, BookLaidOutFromAnotherYearFollowsItsOwnFirstYear) {
    // The book is laid out from 2023, one year before the register's year. FirstYear, the first
    // date and the 2 March record, which is 1 in column 2 like every recorded day, all follow the
    // book.
    writeBook(Clark, {{2023, 3, 2, kTwelveHours}}, 2023); // the register now says 2024
    snapshotFiles();
    open();
    choose(Clark);
    EXPECT_EQ(win->logic().FirstYear, 2023);
    EXPECT_EQ(grid().TextSRC(1, 11, 4), "01/01/2023");
    EXPECT_EQ(grid().NumberSRC(1, 11 + 62 + 1, 2), 1);
}

TEST_F(Viewer, UnsavedCalcIsAskedAbout) {
    // −1 marks an unsaved calc. Answering No drops the changes, the load goes ahead, and CalcDirty
    // returns to 0.
    shell::state().CalcDirty = -1;
    open();
    {
        lib::MessageScript script{lib::vbNo};
        choose(Adams);
        ASSERT_EQ(script.count(), 1);
        EXPECT_TRUE(script.last().text.startsWith("Your current  Crew Rest Calc is not saved !!"));
    }
    EXPECT_TRUE(win->tablePageShown());
    EXPECT_EQ(shell::state().CalcDirty, 0); // the changes were let go
}

TEST_F(Viewer, FailedSaveOfTheUnsavedCalcStopsTheLoad) {
    shell::state().CalcDirty = -1;
    // The save goes to a folder that does not exist, so it fails. The second box is answered with
    // Abort, the load stops, and the flag and the shell's workbook stay as they were.
    shell::state().CalcFileName = programFolder() + QStringLiteral("/NoSuchFolder/x.c01");
    open();
    {
        lib::MessageScript script{lib::vbYes, lib::vbAbort};
        choose(Adams);
        EXPECT_EQ(script.count(), 2);
    }
    EXPECT_FALSE(win->tablePageShown());
    EXPECT_EQ(shell::state().CalcDirty, -1);
    EXPECT_EQ(shell::WorkBook().TextSRC(1, 5, 5), "previous book");
}

TEST_F(Viewer, DatesWithDotsGiveTheMonthLabel) {
    // Dates are written with dots, and the month label and header year are still found from them.
    lib::UseLocale(QStringLiteral("de_DE"));
    writeBook(Adams, {{2025, 3, 3, kTwelveHours}});
    snapshotFiles();
    open();
    choose(Adams);
    EXPECT_EQ(grid().TextSRC(1, dayRow(2025, 3, 3), 4), "03.03.2025");
    EXPECT_EQ(monthLabel(), "Current Month/Year :  MARCH   2025");
    EXPECT_EQ(header().NumberSRC(1, 2, 29), 2025);
}

// A book written on a computer that writes dates day first, viewed on computers of other
// orders: every day shows in this computer's order, and the month label still names the month
// the day stands in.
TEST_F(Viewer, ABookWrittenInAnotherLocaleShowsItsOwnMonth) {
    // Each locale's expected text for 5 March 2025.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "03/05/2025"}, {"de_DE", "05.03.2025"}, {"ja_JP", "2025/03/05"}};
    for (const auto& [locale, march5] : cases) {
        SCOPED_TRACE(locale);
        lib::UseLocale(QStringLiteral("en_GB"));
        // The book is written under a day-first locale, then viewed under another one.
        writeBook(Adams, {{2025, 3, 5, kTwelveHours}});
        lib::UseLocale(QString::fromLatin1(locale));
        snapshotFiles();
        open();
        choose(Adams);
        EXPECT_EQ(grid().TextSRC(1, dayRow(2025, 3, 5), 4), march5);
        EXPECT_EQ(monthLabel(), "Current Month/Year :  MARCH   2025");
        EXPECT_EQ(header().NumberSRC(1, 2, 29), 2025);
        // This destroys the window, so the next pass's open() builds a new one.
        win.reset();
    }
    // Restores the locale the book was written under, so later tests are not affected by this one.
    lib::UseLocale(QStringLiteral("en_GB"));
}

TEST_F(Viewer, CloseRequestedDuringALoadWaitsForIt) {
    open();
    bool closedAtOnce = true;
    sheet::SheetView* menu = win->crewListPage()->menuView();
    // The focus is settled on the menu first, so the Return below reaches it.
    menu->setFocus();
    QApplication::processEvents();
    win->crewListPage()->menu().SetActiveCell(Adams, 2);
    // The request arrives while the load lets events run.
    QTimer::singleShot(0, win.get(), [&] { closedAtOnce = win->close(); });
    QTest::keyClick(menu, Qt::Key_Return);
    // close() returns false because the close waits. The window is hidden once the load has
    // finished, and the 14 March day being present shows the whole book was read.
    EXPECT_FALSE(closedAtOnce);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(grid().NumberSRC(1, dayRow(2025, 3, 14), 2), 1); // the whole book was loaded
    EXPECT_EQ(shell::state().CalcFileName, calcPath() + calcName(Adams));
}

TEST_F(Viewer, CloseBoxAndCloseButtonUnload) {
    open();
    // The crew list's own close button hides the window. After a load, close() goes through
    // directly.
    QTest::mouseClick(win->crewListPage()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(win->isVisible());
    open();
    choose(Adams);
    EXPECT_TRUE(win->close());
}

} // namespace
