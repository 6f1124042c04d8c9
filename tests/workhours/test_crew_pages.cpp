// The crew list page, header strip and status strip labels shared by the input table and the
// viewer, driven as the user meets them.
#include "../shell/shell_fixture.h"

#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_header_strip.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/page_texts.h"
#include "workhours/crew_pages/status_strip_labels.h"
#include "workhours/templates/templates.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace workhours;
namespace cm = workhours::crewmenu;
namespace hs = workhours::headerstrip;

// One crew member as the tests type it, in the order last name, first name, rank, id text.
struct Member {
    QString last, first, rank, id;
};

// Loads the program state's crew lists as the menu code reads them: 1-based, with slot 0 unused,
// so each list holds CrewCount + 1 entries. Clearing before resizing drops any names left by an
// earlier call, so a shorter crew never inherits old entries.
void setCrew(const std::vector<Member>& crew) {
    shell::ProgramState& s = shell::state();
    s.CrewCount = int(crew.size());
    const int size = s.CrewCount + 1;
    for (auto* list : {&s.CrewLastName, &s.CrewFirstName, &s.CrewRank, &s.CrewIdText}) {
        list->clear();
        list->resize(size);
    }
    for (int n = 1; n <= s.CrewCount; ++n) {
        s.CrewLastName[n] = crew[n - 1].last;
        s.CrewFirstName[n] = crew[n - 1].first;
        s.CrewRank[n] = crew[n - 1].rank;
        s.CrewIdText[n] = crew[n - 1].id;
    }
}

class CrewPagesTest : public shelltest::ShellTest {};

// The menu grid has 100 rows with column 1 prenumbered 1 to 100 and four headed columns. It also
// carries one Load button object sitting at column 1 of the cursor row, with the cursor starting
// at row 1, column 1.
TEST_F(CrewPagesTest, CrewMenuGridHasHeadingsRowNumbersAndLoadButton) {
    sheet::Book menu;
    cm::SetUpCrewMenuGrid(menu);
    EXPECT_EQ(menu.ColText(1), "No.");
    EXPECT_EQ(menu.ColText(2), "L  A  S  T    N  A  M  E");
    EXPECT_EQ(menu.ColText(3), "F I R S T   N A M E");
    EXPECT_EQ(menu.ColText(4), "R  A  N  K");
    EXPECT_TRUE(menu.view().showColHeading);
    EXPECT_FALSE(menu.view().showRowHeading);
    EXPECT_EQ(menu.MaxRow(), 100);
    EXPECT_EQ(menu.MaxCol(), 5);
    EXPECT_EQ(menu.ColumnWidthOf(5), 10);
    EXPECT_EQ(menu.NumberSRC(1, 1, 1), 1);
    EXPECT_EQ(menu.NumberSRC(1, 100, 1), 100);
    ASSERT_EQ(menu.ObjectCount(), 1);
    EXPECT_EQ(menu.ObjectText(1), "Load-->");
    EXPECT_EQ(menu.Object(1).x1, 1);
    EXPECT_EQ(menu.Object(1).y1, 1);
    EXPECT_EQ(menu.Row(), 1);
    EXPECT_EQ(menu.Col(), 1);
}

// Stale text is planted at row 7 and at row 900 in column 7, outside the grid's five columns, to
// show that filling clears cells beyond both the crew and the visible grid. Crew n goes on row n:
// last name in column 2, first name in 3, rank in 4, id text in 7. A member with an empty last
// name gets no cells at all, not even the first name, so NameOnRow returns an empty string for
// that row and for row 0.
TEST_F(CrewPagesTest, FillCrewMenuPutsCrewNOnRowNAndClearsWhatWasThere) {
    sheet::Book menu;
    cm::SetUpCrewMenuGrid(menu);
    menu.SetTextSRC(1, 7, 2, QStringLiteral("OLD"));
    menu.SetTextSRC(1, 900, 7, QStringLiteral("999"));
    setCrew({{"SMITH", "JOHN", "MASTER", "1001"},
             {"", "NOBODY", "AB", "1002"},
             {"BROWN", "ANNA", "C/O", "1003"}});
    cm::FillCrewMenu(menu);
    EXPECT_EQ(menu.TextSRC(1, 1, 2), "SMITH");
    EXPECT_EQ(menu.TextSRC(1, 1, 3), "JOHN");
    EXPECT_EQ(menu.TextSRC(1, 1, 4), "MASTER");
    EXPECT_EQ(menu.TextSRC(1, 1, 7), "1001");
    for (int c : {2, 3, 4, 7})
        EXPECT_EQ(menu.TypeSRC(1, 2, c), 0) << "column " << c;
    EXPECT_EQ(menu.TextSRC(1, 3, 2), "BROWN");
    EXPECT_EQ(menu.TypeSRC(1, 7, 2), 0);
    EXPECT_EQ(menu.TypeSRC(1, 900, 7), 0);
    EXPECT_EQ(menu.NumberSRC(1, 2, 1), 2); // the row numbers stay
    EXPECT_EQ(cm::NameOnRow(menu, 3), "BROWN");
    EXPECT_EQ(cm::NameOnRow(menu, 2), "");
    EXPECT_EQ(cm::NameOnRow(menu, 0), "");
}

// The hint depends only on CrewCount: with zero crew it tells the user the form is locked,
// otherwise it explains how to load a name.
TEST_F(CrewPagesTest, HintFollowsTheCrewCount) {
    setCrew({});
    EXPECT_EQ(cm::CrewMenuHint(), "NO CREW DATA TYPED !!  in the CREW TABLE LIST    therefore "
                                  "current form is Locked ...");
    setCrew({{"SMITH", "JOHN", "MASTER", "1"}});
    EXPECT_EQ(cm::CrewMenuHint(),
              " Select Crew Name then click [ Load--> ] button  OR  press [ ENTER ] Key.");
}

// The crew register keeps a completeness mark in column 13, two rows below the crew number, so
// crew 1 is row 3. The mark is rounded to a whole number, so 0.4 counts as incomplete, and an
// empty cell is incomplete too.
TEST_F(CrewPagesTest, RecordCompletenessReadsTheRegisterMarkAsAWholeNumber) {
    sheet::Book& reg = shell::CrewBook();
    reg.SetNumberSRC(1, 3, 13, 1);   // crew 1 complete
    reg.SetNumberSRC(1, 4, 13, 0.4); // crew 2: rounds to 0
    // crew 3: empty cell
    EXPECT_TRUE(cm::CrewRecordComplete(1));
    EXPECT_FALSE(cm::CrewRecordComplete(2));
    EXPECT_FALSE(cm::CrewRecordComplete(3));

    // The script answers the next message box with OK and records every box shown, so the test can
    // check its title, icon, buttons and exact text.
    lib::MessageScript script{lib::vbOK};
    cm::ShowCrewDataNotCompleted(QStringLiteral("SMITH"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().title, "Crew Data not Completed");
    EXPECT_EQ(script.last().icon, lib::vbExclamation);
    EXPECT_EQ(script.last().buttons, lib::vbOKOnly);
    EXPECT_EQ(script.last().text,
              "SMITH  Crew Data\r\nNOT Completed !!\r\n\r\nTherefore, Edit Crew Data is N/A\r\n"
              "in order to proceed you have to check\r\nand retype missing data info\r\n\r\n");
}

// The department label is the department name in title case inside parentheses.
TEST_F(CrewPagesTest, PageTextsFollowTheProgramState) {
    shell::ProgramState& s = shell::state();
    s.CurDeptName = QStringLiteral("ENGINE DEPARTMENT");
    EXPECT_EQ(pagetexts::DeptLabelText(), "( Engine Department )");

    struct Case {
        int enabled, mode;
        QString text;
    };
    // The OPA-90 line is empty whenever it is disabled, whatever the mode; once enabled, the mode
    // picks between the not-applied and the US-waters text.
    const Case cases[] = {
        {0, 0, ""},
        {0, 1, ""},
        {1, 0, " NO  OPA-90 has been Applied"},
        {1, 1, QStringLiteral(" OPA 90\u2013in US Waters  has been Applied ...")},
    };
    for (const Case& c : cases) {
        s.Opa90Enabled = c.enabled;
        s.Opa90Mode = c.mode;
        EXPECT_EQ(pagetexts::Opa90LineText(), c.text) << c.enabled << "/" << c.mode;
    }

    // The date text follows the current locale's short date form: slashes in the default locale,
    // dots after switching to de_DE.
    EXPECT_EQ(pagetexts::CurrentDateText(QDate(2026, 3, 5)), "Current Date : 05/03/2026");
    lib::UseLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(pagetexts::CurrentDateText(QDate(2026, 3, 5)), "Current Date : 05.03.2026");
}

// The header strip is laid out against the view work table template so its columns can take the
// day grid's widths.
TEST_F(CrewPagesTest, HeaderStripCarriesLabelsHeadingsAndTheDayGridsWidths) {
    sheet::Book grid;
    BuildViewWrkTblTemplate(grid);
    sheet::Book strip;
    hs::LayCrewHeaderStrip(strip, grid);

    struct Cell {
        int row, col;
        QString text;
    };
    // Label cells as (row, column, text). The name, file, year, month and watchkeeper labels sit
    // one column left of the value cells they describe.
    const Cell labels[] = {
        {1, 4, "SEAFARERS NAME : "},
        {1, 28, "FIRST NAME : "},
        {1, 54, "RANK : "},
        {2, 4, "FILE NAME : "},
        {2, 28, "YEAR : "},
        {2, 40, "MONTH : "},
        {2, 54, "WATCHKEEPER : "},
        {10, 1, "Y"},
        {7, 2, "D"},
        {10, 2, "Y"},
        {6, 3, "or"},
        {6, 4, "Hours 0"},
        {8, 4, "DATE"},
        {3, 53, "Hours of"},
        {6, 53, "period"},
        {10, 53, "(.1.)"},
        {4, 54, "Rest in"},
        {10, 54, "(.2.)"},
        {5, 55, "COMMENTS"},
        {3, 56, "Not to be completed"},
        {4, 56, "by the seafarer"},
        {6, 56, "Rest, in"},
        {10, 56, "(.3.)"},
        {8, 57, "7-day"},
        {10, 57, "(.4.)"},
        {7, 58, "T"},
        {10, 58, "H"},
        {10, 59, "D"},
        {3, 5,
         "Please mark periods of work, as applicable with an X  or using a continuous "
         "line or arrow"},
    };
    for (const Cell& c : labels)
        EXPECT_EQ(strip.TextSRC(1, c.row, c.col), c.text) << c.row << "," << c.col;
    // Columns 6 and 52 carry the first and last hour headings, and column 5 between the date label
    // and the first hour is empty.
    EXPECT_EQ(strip.TextSRC(1, 6, 6), "1");
    EXPECT_EQ(strip.TextSRC(1, 6, 52), "24");
    EXPECT_EQ(strip.TypeSRC(1, 6, 5), 0);
    EXPECT_EQ(strip.NumberSRC(1, 9, 58), 24);
    EXPECT_EQ(strip.NumberSRC(1, 9, 59), 7);

    // Columns 1 to 59 copy the day grid's widths one for one; only the last column, 60, gets its
    // own width.
    for (int c = 1; c < 60; ++c)
        EXPECT_EQ(strip.ColumnWidthOf(c), grid.ColumnWidthOf(c)) << c;
    EXPECT_EQ(strip.ColumnWidthOf(60), 60);
    EXPECT_EQ(strip.MaxRow(), 10);
    EXPECT_EQ(strip.MaxCol(), 60);
    // The strip is disabled so it only displays, and its cursor is parked at row 6, column 92.
    EXPECT_FALSE(strip.Enabled());
    EXPECT_EQ(strip.Row(), 6);
    EXPECT_EQ(strip.Col(), 92);

    // Clearing keeps the labels and the year.
    for (auto [r, c] : {std::pair{1, 5}, {1, 29}, {1, 55}, {2, 5}, {2, 29}, {2, 41}, {2, 55}})
        strip.SetTextSRC(1, r, c, QStringLiteral("x"));
    // Clearing empties the value cells beside the labels but leaves the year value at row 2,
    // column 29 as it was.
    hs::ClearHeaderValues(strip);
    for (auto [r, c] : {std::pair{1, 5}, {1, 29}, {1, 55}, {2, 5}, {2, 41}, {2, 55}})
        EXPECT_EQ(strip.TypeSRC(1, r, c), 0) << r << "," << c;
    EXPECT_EQ(strip.TextSRC(1, 2, 29), "x");
    EXPECT_EQ(strip.TextSRC(1, 1, 4), "SEAFARERS NAME : ");
}

// The status strip carries 13 fixed labels across row 1, and row 2 has only the errors label in
// column 1, leaving columns 2 to 13 for values. Like the header strip, it is disabled.
TEST_F(CrewPagesTest, StatusStripLabels) {
    sheet::Book strip;
    LayStatusStripLabels(strip);
    const QStringList row1 = {" CURRENT DAY : ",
                              "",
                              "Rest",
                              "Work",
                              "Rest in any",
                              "24Hrs",
                              "Rest in any",
                              "7Days",
                              "  BACK  in any 24Hrs ERR : ",
                              "Rest",
                              " OPA 90 US Waters",
                              "36Hrs",
                              " Periods"};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(strip.TextSRC(1, 1, c), row1[c - 1]) << c;
    EXPECT_EQ(strip.TextSRC(1, 2, 1), " REST / WORK ERRORS : ");
    for (int c = 2; c <= 13; ++c)
        EXPECT_EQ(strip.TypeSRC(1, 2, c), 0) << c;
    EXPECT_FALSE(strip.Enabled());
}

// Shows a real crew list page with three crew. It records the menu row at the moment each load is
// requested and counts any other input.
class CrewListPageTest : public CrewPagesTest {
protected:
    // The page is activated and the menu view focused, then events are processed, so that the
    // simulated key clicks reach the menu view.
    void SetUp() override {
        CrewPagesTest::SetUp();
        shell::state().CurDeptName = QStringLiteral("DECK DEPARTMENT");
        setCrew({{"SMITH", "JOHN", "MASTER", "1"},
                 {"BROWN", "ANNA", "C/O", "2"},
                 {"GREEN", "TOM", "AB", "3"}});
        page = std::make_unique<CrewListPage>(QStringLiteral("View Crew Work / Rest"),
                                              QStringLiteral("Hour Table"));
        page->LoadRequested = [this] { loads << page->menu().Row(); };
        page->OtherInput = [this] { ++others; };
        page->resize(14660 / 15, 9000 / 15);
        page->refresh(QDate(2026, 3, 5));
        page->show();
        QApplication::setActiveWindow(page.get());
        page->menuView()->setFocus();
        QApplication::processEvents();
    }
    // The page is destroyed before the shell fixture's own teardown runs.
    void TearDown() override {
        page.reset();
        CrewPagesTest::TearDown();
    }
    void key(Qt::Key k) { QTest::keyClick(page->menuView(), k); }

    std::unique_ptr<CrewListPage> page;
    QList<int> loads;
    int others = 0;
};

// With crew present, refresh shows the fixed crew list hint in bold, not the hint built from the
// crew count, and fills the menu from the program state.
TEST_F(CrewListPageTest, ShowsDepartmentDateListAndHint) {
    EXPECT_EQ(page->findChild<QLabel*>("XpTblLabel")->text(), "( Deck Department )");
    EXPECT_EQ(page->dateLabel()->text(), "Current Date : 05/03/2026");
    EXPECT_EQ(page->findChild<QLabel*>("XplblTitle")->text(), "View Crew Work / Rest");
    EXPECT_EQ(page->findChild<QLabel*>("XplblTitle1")->text(), "Hour Table");
    EXPECT_EQ(page->hintLabel()->text(), cm::kCrewListHint);
    EXPECT_TRUE(page->hintLabel()->font().bold());
    EXPECT_EQ(page->menu().TextSRC(1, 2, 2), "BROWN");
}

// CrewCount is zeroed directly without refilling the menu, so only the hint changes. The long
// locked-form text must fit within the label's width without being cut.
TEST_F(CrewListPageTest, TheLongNoCrewHintFitsItsLine) {
    shell::state().CrewCount = 0;
    page->showHint();
    const QLabel* hint = page->hintLabel();
    EXPECT_EQ(hint->text(), cm::CrewMenuHint());
    EXPECT_LE(QFontMetrics(hint->font()).horizontalAdvance(hint->text()), hint->width());
    EXPECT_TRUE(hint->font().bold());
}

// The Load button object follows the cursor row. Enter and a button click both request a load for
// the current row; Enter leaves the cursor where it is. A letter key goes to OtherInput instead of
// requesting a load.
TEST_F(CrewListPageTest, LoadButtonFollowsTheCursorAndEnterOrTheButtonAskForALoad) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(page->menu().Row(), 3);
    EXPECT_EQ(page->menu().Object(1).y1, 3);
    key(Qt::Key_Return);
    EXPECT_EQ(loads, QList<int>{3});
    EXPECT_EQ(page->menu().Row(), 3); // Enter does not move on
    EXPECT_EQ(others, 0);

    key(Qt::Key_Up);
    QWidget* button = page->menuView()->objectControl(1);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(loads, (QList<int>{3, 2}));

    QTest::keyClick(page->menuView(), Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(loads.size(), 2);
    // A typed letter may open a cell editor, so it is dismissed to leave the page without an open
    // edit.
    if (QWidget* editor = page->menuView()->cellEditor(); editor && editor->isVisible())
        QTest::keyClick(editor, Qt::Key_Escape);
}

// Clicking the heading of column 3 sends the cursor back to row 1 and column 4 and scrolls the
// list to the top.
TEST_F(CrewListPageTest, HeadingClickAndFocusPutTheListBackAtRowOne) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    QTest::mouseClick(page->menuView()->viewport(), Qt::LeftButton, {},
                      page->menuView()->columnHeadingRect(3).center());
    EXPECT_EQ(page->menu().Row(), 1);
    EXPECT_EQ(page->menu().Col(), 4);
    EXPECT_EQ(page->menu().TopRow(), 1);

    key(Qt::Key_Down);
    QLineEdit other(page.get());
    other.show();
    other.setFocus();
    QApplication::processEvents();
    // Once resetOnFocusLost is set, both regaining and losing focus put the cursor back at row 1,
    // column 1; before that, losing focus keeps the row.
    EXPECT_EQ(page->menu().Row(), 2); // losing the focus keeps the row unless asked
    page->resetOnFocusLost = true;
    page->menuView()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page->menu().Row(), 1);
    EXPECT_EQ(page->menu().Col(), 1);

    key(Qt::Key_Down);
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page->menu().Row(), 1);
}

// Refreshing with no crew shows the locked text and leaves the list empty. Enter still requests a
// load for row 1, so the window has to check the name on that row itself.
TEST_F(CrewListPageTest, NoCrewShowsTheLockedText) {
    setCrew({});
    page->refresh(QDate(2026, 3, 5));
    EXPECT_EQ(page->hintLabel()->text(), cm::kNoCrewText);
    EXPECT_EQ(page->menu().TypeSRC(1, 1, 2), 0);
    key(Qt::Key_Return);
    EXPECT_EQ(loads.size(), 1); // the window finds no name on the row and stops
    EXPECT_EQ(cm::NameOnRow(page->menu(), loads[0]), "");
}

} // namespace
