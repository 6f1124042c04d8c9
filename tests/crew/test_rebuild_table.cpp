/*
 * Tests the Re-Create DB window and the crew-table helpers it relies on. The window scans the calc
 * folder for workbooks tagged with this department and fills one table row from each readable
 * book's header. Rows are ordered by rank order, then by crew id, and Save writes the table back
 * into the register. Window tests drive it through openWindow, pressButton and a MessageScript,
 * which answers message boxes in turn and records them. Helper tests build a grid directly with
 * SetupCrewGrid and FillRowFromHeader. Every test shares the fixture's register,
 * shell::CrewBook(), and the shared shell::state().
 */
#include "rebuild_fixture.h"

#include "crew/rebuild/crew_table_clashes.h"
#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/crew_table_rebuild.h"
#include "crew/rebuild/re_create_db.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/view/sheet_geometry.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

using namespace rebuildtest;
using crew::ReCreateDB;
using lib::MessageScript;
namespace col = crew::table::col;
namespace hdr = workhours::hdr;

// Sets only last name, rank order and crew id. Every other field keeps CrewHeader's defaults,
// which the assertions below read back as JOHN, ABLE SEAMAN, GREEK and 00123.
CrewHeader crew(const char* lastName, double rankOrder, const char* crewId) {
    CrewHeader h;
    h.lastName = QString::fromLatin1(lastName);
    h.rankOrder = rankOrder;
    h.crewId = QString::fromLatin1(crewId);
    return h;
}

// Reads sheet 1 of the window's table, where row 1 is the first crew member.
QString cell(ReCreateDB& window, int row, int c) {
    return window.table().TextSRC(1, row, c);
}
double number(ReCreateDB& window, int row, int c) {
    return window.table().NumberSRC(1, row, c);
}

// Creates or truncates the file, which plants a name the scan will list without it being a
// workbook. An ASSERT failure here returns only from this helper; the caller's test goes on.
void touch(const QString& path, const QByteArray& bytes = QByteArray()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using Rebuild = RebuildTest;

// BAKER (rank 1), DAVIS (2), then CLARK and ADAMS, who both hold rank 3; CLARK's id 4358400000 is
// below ADAMS's 4358400001, so he comes first. EVANS carries the Eng tag, FORD the lower-case dk,
// and HILL the c02 extension, so none of them is taken.
TEST_F(Rebuild, TableHoldsTheDepartmentsCrewInRankAndIdOrder) {
    writeCrew(crew("ADAMS", 3, "4358400001"));
    writeCrew(crew("BAKER", 1, "4358400002"));
    writeCrew(crew("CLARK", 3, "4358400000"));
    writeBookAs("DAVIS_Dk_4358400003.c01", [](sheet::Book& book) {
        CrewHeader h = crew("DAVIS", 2, "");
        putHeader(book, h);
        book.SetNumberSRC(1, hdr::CrewIdRow, hdr::CrewIdCol, 4358400003.0);
    });
    writeCrew(crew("EVANS", 1, "4358400004"), "Eng");
    writeCrew(crew("FORD", 1, "4358400005"), "dk");
    writeCrew(crew("HILL", 1, "4358400006"), "Dk", "c02");
    touch(calcPath() + "GRAY_Dk_4358400007.c01", "not a workbook at all");
    // On the register but without a workbook: the rebuild knows only the workbooks.
    shell::CrewBook().SetTextSRC(1, 3, shell::crewcol::LastName, "IRWIN");

    // A single Enter is scripted because only the unreadable GRAY file should raise a box.
    MessageScript boxes{MessageScript::kPressEnter};
    auto window = openWindow();
    EXPECT_EQ(tableNames(*window), QStringList({"BAKER", "DAVIS", "CLARK", "ADAMS"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Message !");
    EXPECT_TRUE(boxes.last().text.contains("GRAY_Dk_4358400007.c01"));
    EXPECT_EQ(lblMsg(*window), "");
    EXPECT_EQ(crew::table::CrewTableRowCount(window->table()), 4);

    // ADAMS, fourth: every column as the user and the save read it.
    EXPECT_EQ(cell(*window, 4, col::FirstName), "JOHN");
    EXPECT_EQ(cell(*window, 4, col::Rank), "ABLE SEAMAN");
    EXPECT_EQ(cell(*window, 4, col::Nationality), "GREEK");
    EXPECT_EQ(cell(*window, 4, col::BookOrPassportNo), "00123");
    // The sign-on date is shown day first, in day/month/year form.
    EXPECT_EQ(cell(*window, 4, col::SignOnDate), "25/03/2019");
    EXPECT_EQ(cell(*window, 4, col::WatchKeeperText), "YES");
    EXPECT_EQ(cell(*window, 4, col::TypedData), "OK");
    EXPECT_EQ(cell(*window, 4, col::CrewId), "4358400001");
    EXPECT_EQ(number(*window, 4, col::RankOrder), 3);
    EXPECT_EQ(number(*window, 4, col::WatchKeeper), 1);
    // The key is the ten-digit id divided by 100000: 4358400001 gives 43584.00001.
    EXPECT_DOUBLE_EQ(number(*window, 4, col::CrewIdKey), 43584.00001);
    EXPECT_EQ(cell(*window, 4, col::CrewIdText), "4358400001");
    // A crew id stored as a number is taken by its digits.
    EXPECT_EQ(cell(*window, 2, col::CrewId), "4358400003");
    EXPECT_EQ(cell(*window, 2, col::CrewIdText), "4358400003");
    EXPECT_DOUBLE_EQ(number(*window, 2, col::CrewIdKey), 43584.00003);
    window->close();
}

// Pins the window's captions, tooltips, grid protection, grid size and pixel size.
TEST_F(Rebuild, WindowAsDesigned) {
    writeCrew(crew("ADAMS", 3, "4358400001"));
    auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->findChild<QLabel*>("XplblTitle")->text(), "( Deck Department )");
    EXPECT_EQ(window->findChild<QLabel*>("vsTopHdgsCaption")->text(),
              "           Re-Create Crew Data Table");
    const char* captions[] = {"Cle&ar Table", "&ReLoad Data", "&Delete Crew ", "&Save Table"};
    // Each tooltip is "Click to" and a line break, followed by these words.
    const char* tips[] = {"for No", "for Yes", "for Yes", "Save current Crew Record"};
    for (int i = 0; i < 4; ++i) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdBtns%1").arg(i));
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Click to\n") + tips[i]);
    }
    auto* close = window->findChild<QPushButton*>("cmdExit");
    EXPECT_EQ(close->text(), "&Close   ");
    EXPECT_EQ(close->toolTip(), "Click to\nExit to Main Screen");
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdHelp")->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>("lblTopHdg0")->text(), "REF  No.");
    EXPECT_EQ(window->findChild<QLabel*>("lblTopHdg6")->text(), "   Sign On            Date      ");

    const sheet::Book& table = window->table();
    EXPECT_EQ(table.TextSRC(1, 1, col::CountLabel), "Count");
    EXPECT_TRUE(table.EnableProtection());
    EXPECT_TRUE(table.isLocked(1, 5, 3));
    EXPECT_TRUE(table.view().showRowHeading);
    EXPECT_FALSE(table.view().showColHeading);
    // With one member the grid still has 101 rows. RegisterSizeStaysWithTheWindow shows the same
    // 101 for registers of up to 99 members.
    EXPECT_EQ(table.MaxRow(), 101);
    EXPECT_EQ(table.MaxCol(), 9);
    EXPECT_EQ(table.ColumnWidthOf(col::CrewId), 10);
    // The columns stand under their headings: five pixels a character.
    const int chars[] = {40, 33, 23, 20, 15, 12, 10, 9};
    // Column c is expected to span chars[c-1] times 5 pixels, within half a pixel; column 1, for
    // example, spans 200 pixels.
    for (int c = 1; c <= 8; ++c)
        EXPECT_NEAR(sheet::SheetGeometry::columnPixels(table.ColumnWidthOf(c)), chars[c - 1] * 5,
                    0.5);
    EXPECT_EQ(window->width(), 890);
    EXPECT_EQ(window->height(), 640);
    window->close();
}

// Each case starts from a fresh header, changes one cell, fills grid row 1 and reads a single
// column.
TEST_F(Rebuild, HeaderCellsOfEveryKindGiveAClearRow) {
    struct Case {
        const char* what;
        std::function<void(sheet::Book&)> change;
        int column;
        QString expected;
    };
    const Case cases[] = {
        {"empty first name", [](sheet::Book& b) { b.SetTextSRC(1, 1, hdr::FirstNameCol, ""); },
         col::TypedData, "NO"},
        {"empty watchkeeper",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::WatchkeeperRow, hdr::WatchkeeperCol, ""); },
         col::WatchKeeperText, "NO"},
        {"watchkeeper 0",
         [](sheet::Book& b) { b.SetNumberSRC(1, hdr::WatchkeeperRow, hdr::WatchkeeperCol, 0); },
         col::WatchKeeper, "0"},
        {"sign-on as number text",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::SignOnRow, hdr::SignOnCol, "43549"); },
         col::SignOnDate, "25/03/2019"},
        {"sign-on no number",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::SignOnRow, hdr::SignOnCol, "soon"); },
         col::SignOnDate, ""},
        {"book number held as a number",
         [](sheet::Book& b) { b.SetNumberSRC(1, hdr::PassportRow, hdr::PassportCol, 1234567890); },
         col::BookOrPassportNo, "1234567890"},
        {"last name held as a number",
         [](sheet::Book& b) { b.SetNumberSRC(1, hdr::LastNameRow, hdr::LastNameCol, 70000); },
         col::LastName, "70000"},
        {"rank order beyond 16 bits",
         [](sheet::Book& b) { b.SetNumberSRC(1, hdr::RankOrderRow, hdr::RankOrderCol, 70000.4); },
         col::RankOrder, "70000"},
        {"rank order as text",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::RankOrderRow, hdr::RankOrderCol, "X"); },
         col::RankOrder, "X"},
        {"crew id of letters",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::CrewIdRow, hdr::CrewIdCol, "AB"); },
         col::CrewIdText, ""},
        {"crew id of letters kept in its column",
         [](sheet::Book& b) { b.SetTextSRC(1, hdr::CrewIdRow, hdr::CrewIdCol, "AB"); }, col::CrewId,
         "AB"},
    };
    // The cases show the rules. A rank order of 70000.4 appears as 70000, while the text X is
    // kept. The text "43549" is read as a serial, 25 March 2019. A sign-on of "soon" leaves the
    // cell empty. An id of letters clears CrewIdText but stays in CrewId.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sheet::Book book;
        putHeader(book, crew("ADAMS", 3, "4358400001"));
        c.change(book);
        sheet::Book grid;
        crew::table::SetupCrewGrid(grid, 101);
        // The formulas cover rows 1 to 101 and are written before the row is filled. The first
        // case reads TypedData, the column the window shows as OK or NO.
        crew::table::WriteCompletenessFormulas(grid, 1, 101, u',');
        crew::table::FillRowFromHeader(book, grid, 1);
        EXPECT_EQ(grid.TextSRC(1, 1, c.column), c.expected);
    }
}

// The register's sign-on serial is the member's date; a book's own serial stands only where
// the register holds none (earlier builds could write a 0 into the book); then the register's
// text when it can mean one date alone; else the register's text as it stands, unread.
TEST_F(Rebuild, SignOnDateComesFromTheRegistersSerialFirst) {
    namespace crewcol = shell::crewcol;
    // NaN marks a register row that has no serial cell at all, which is a different case from a
    // serial of 0.
    const double march25 = lib::DateSerial(2019, 3, 25), april5 = lib::DateSerial(2019, 4, 5);
    const double none = NAN;
    // The cases trace the order. A register serial wins over both the book and the register text:
    // April 5 beats a book's March 25. With no serial, "03/25/2019" has only one reading, since
    // there is no month 25, so it becomes 25/03/2019. "12/11/2018" has two readings and is kept as
    // written. A register serial of 0 lets the book's March 25 stand.
    const struct {
        const char* what;
        double header;
        double registerSerial; // NaN: no serial cell
        const char* registerText;
        QString expected;
    } cases[] = {
        {"book 0, register serial", 0, april5, "04/05/2019", "05/04/2019"},
        {"book and register differ", march25, april5, "", "05/04/2019"},
        {"book 0, register text", 0, none, "25/03/2019", "25/03/2019"},
        {"year-1 book, register text of one date", -693270, none, "03/25/2019", "25/03/2019"},
        {"year-1 book, register text of two dates", -693270, none, "12/11/2018", "12/11/2018"},
        {"book, register text no date", march25, none, "03/25/2019", "25/03/2019"},
        {"book, register row 0", march25, 0, "", "25/03/2019"},
    };
    sheet::Book& reg = shell::CrewBook();
    reg.SetTextSRC(1, 3, crewcol::LastName, "ADAMS");
    reg.SetTextSRC(1, 3, crewcol::CrewId, "4358400001");
    // The register must count at least one member, or row 3 would not be consulted.
    ASSERT_GE(reg.NumberSRC(1, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The serial cell is cleared on every pass so that an earlier case's serial cannot carry
        // into the next.
        reg.ClearRange(3, crewcol::SignOnSerial, 3, crewcol::SignOnSerial, 3);
        if (!std::isnan(c.registerSerial))
            reg.SetNumberSRC(1, 3, crewcol::SignOnSerial, c.registerSerial);
        reg.SetTextSRC(1, 3, crewcol::SignOnDate, c.registerText);
        sheet::Book book;
        CrewHeader h = crew("ADAMS", 3, "4358400001");
        h.signOnSerial = c.header;
        putHeader(book, h);
        sheet::Book grid;
        crew::table::SetupCrewGrid(grid, 101);
        crew::table::FillRowFromHeader(book, grid, 1);
        EXPECT_EQ(grid.TextSRC(1, 1, col::SignOnDate), c.expected);
    }
}

// Department 0 takes the Dk tag and 1 the Eng tag. Department -1 accepts a Dk file here. The tag
// is case-sensitive, and a dot in the name before the tag rejects the file.
TEST_F(Rebuild, DepartmentTagAndProgressStep) {
    struct Tag {
        const char* name;
        int dept;
        bool belongs;
    };
    const Tag tags[] = {
        {"A_Dk_1.c03", 0, true},  {"B_Eng_2.c03", 0, false}, {"A_dk_1.c03", 0, false},
        {"B_Eng_2.c03", 1, true}, {"A_Dk_1.c03", 1, false},  {"A.x_Dk_1.c03", 0, false},
        {"A_Dk_1.c03", -1, true},
    };
    for (const Tag& t : tags)
        EXPECT_EQ(crew::table::BelongsToDepartment(t.name, crew::table::DepartmentTag(t.dept)),
                  t.belongs)
            << t.name << " " << t.dept;
    // The step is 100 divided by the file count up to 100 files (3 files give 33.333) and stays at
    // 10 above that.
    const std::pair<int, float> steps[] = {{1, 100},  {4, 25},   {3, 33.333f}, {100, 1},
                                           {101, 10}, {150, 10}, {1000, 10}};
    for (const auto& [files, step] : steps)
        EXPECT_FLOAT_EQ(crew::table::ProgressStep(files), step) << files;
}

// ADAMS plus a thousand Eng files makes 1001 listed files, so files of other departments count
// toward the limit. The message asks for 1001 - 1000 = 1 deletion.
TEST_F(Rebuild, MoreThanAThousandFilesStopTheRebuild) {
    writeCrew(crew("ADAMS", 3, "4358400001"));
    auto window = openWindow();
    ASSERT_EQ(tableNames(*window), QStringList({"ADAMS"}));
    for (int i = 0; i < 1000; ++i)
        touch(calcPath() + QStringLiteral("X%1_Eng_%1.c01").arg(i));
    {
        MessageScript boxes{MessageScript::kPressEnter};
        pressButton(*window, 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Calc Files");
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "More than 1000 files listed !!|Must Delete 1  files| in order to Proceed");
        EXPECT_EQ(boxes.last().icon, lib::vbExclamation);
    }
    // After the refusal the table keeps its earlier rows and the wait label remains.
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS"}));
    EXPECT_EQ(lblMsg(*window), "Please  Wait  Processing .....");

    // Exactly a thousand are taken.
    QFile::remove(calcPath() + "X0_Eng_0.c01");
    // Removing one file leaves exactly 1000, which passes the limit. Every one of them is Eng, so
    // the table still holds only ADAMS.
    pressButton(*window, 1);
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS"}));
    EXPECT_EQ(lblMsg(*window), "");
    window->close();
}

// With no crew files the label turns red, the four command buttons and f1 are disabled, and only
// Close works. Closing must leave the register file byte for byte as it was.
TEST_F(Rebuild, WithoutCalcFilesTheWindowIsLocked) {
    auto window = openWindow();
    EXPECT_EQ(lblMsg(*window), "NO CREW FILE(s)  FOUND !!   Therefore Table is Locked ...");
    auto* label = window->findChild<QLabel*>("lblMsg");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(
            window->findChild<QPushButton*>(QStringLiteral("cmdBtns%1").arg(i))->isEnabled());
    EXPECT_FALSE(window->f1()->isEnabled());
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdExit")->isEnabled());
    const QByteArray before = fileBytes(registerPath());
    pressClose(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(registerPath()), before);
}

// A reload that finds the files gone locks the window the same way an empty folder does at
// opening.
TEST_F(Rebuild, ReloadWhenTheFilesAreGoneLocksTheWindow) {
    const QString name = writeCrew(crew("ADAMS", 3, "4358400001"));
    auto window = openWindow();
    QFile::remove(calcPath() + name);
    pressButton(*window, 1);
    EXPECT_EQ(lblMsg(*window), "NO CREW FILE(s)  FOUND !!   Therefore Table is Locked ...");
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdBtns1")->isEnabled());
    window->close();
}

// After ADAMS loses his first name and id, his row must show blanks and NO. Any leftover values,
// whether from his earlier load or from BAKER's row, would fail these checks.
TEST_F(Rebuild, EveryRebuildStartsFromAnEmptyTable) {
    const QString name = writeCrew(crew("ADAMS", 3, "4358400001"));
    writeCrew(crew("BAKER", 4, "4358400002"));
    auto window = openWindow();
    ASSERT_EQ(tableNames(*window), QStringList({"ADAMS", "BAKER"}));
    // ADAMS's book loses his first name and crew id: nothing of BAKER's row may stand in.
    writeBookAs(name, [](sheet::Book& book) {
        CrewHeader h = crew("ADAMS", 3, "");
        h.firstName.clear();
        putHeader(book, h);
    });
    pressButton(*window, 1);
    ASSERT_EQ(tableNames(*window), QStringList({"ADAMS", "BAKER"}));
    EXPECT_EQ(cell(*window, 1, col::FirstName), "");
    EXPECT_EQ(cell(*window, 1, col::TypedData), "NO");
    EXPECT_EQ(cell(*window, 1, col::CrewId), "");
    EXPECT_EQ(cell(*window, 1, col::CrewIdText), "");
    EXPECT_EQ(cell(*window, 2, col::FirstName), "JOHN");
    window->close();
}

// The first window answers Retry to the injected permission error and so gets all three rows. The
// second answers Ignore: BAKER's row is left out, and a second box names his file.
TEST_F(Rebuild, AFileErrorIsRetriedOrLeftOutByName) {
    writeCrew(crew("ADAMS", 1, "4358400001"));
    const QString baker = writeCrew(crew("BAKER", 2, "4358400002"));
    writeCrew(crew("CLARK", 3, "4358400003"));
    {
        crew::table::SetReadFailureForTests(baker, sheet::err::PermissionDenied, 1);
        MessageScript boxes{lib::vbRetry};
        auto window = openWindow();
        EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "BAKER", "CLARK"}));
        // The injected PermissionDenied is reported to the user under the number 70.
        EXPECT_EQ(boxes.last().title, "System File Error number 70 !");
        EXPECT_TRUE(window->tableComplete());
        window->close();
    }
    {
        crew::table::SetReadFailureForTests(baker, sheet::err::PermissionDenied, 1);
        MessageScript boxes{lib::vbIgnore, MessageScript::kPressEnter};
        auto window = openWindow();
        // Not filled from ADAMS's book, which the reader still held.
        EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "CLARK"}));
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(boxes.last().text.contains(baker));
        EXPECT_TRUE(window->tableComplete());
        window->close();
    }
}

// For each register size the window is built fresh. The shared CrewCount must stay at 7, because
// building the window does not write it.
TEST_F(Rebuild, RegisterSizeStaysWithTheWindow) {
    struct Case {
        int registerCrew;
        int rows;
    };
    // Registers of 0 and 99 members keep the 101-row grid, while 120 members give 170 rows.
    for (const Case c : {Case{0, 101}, Case{99, 101}, Case{120, 170}}) {
        SCOPED_TRACE(c.registerCrew);
        sheet::Book& reg = shell::CrewBook();
        reg.ClearRange(3, 1, 200, 1, 3);
        for (int i = 0; i < c.registerCrew; ++i)
            reg.SetTextSRC(1, 3 + i, 1, QStringLiteral("CREW%1").arg(i));
        shell::state().CrewCount = 7;
        MessageScript boxes;
        ReCreateDB window;
        EXPECT_EQ(window.GridMaxRow(), c.rows);
        EXPECT_EQ(window.table().MaxRow(), c.rows);
        EXPECT_EQ(shell::state().CrewCount, 7);
    }
}

// With 120 files the grid grows to exactly 120 rows. The save writes all of them: the register
// count cell reads 120 and the last member lands on row 3 + 119 = 122. CrewCount stops at 100.
TEST_F(Rebuild, TableGrowsToTheDepartmentsFiles) {
    for (int i = 0; i < 120; ++i)
        writeCrew(
            crew(QStringLiteral("CREW%1").arg(i, 3, 10, QChar(u'0')).toLatin1().constData(), 1,
                 QStringLiteral("43584%1").arg(i, 5, 10, QChar(u'0')).toLatin1().constData()));
    auto window = openWindow();
    EXPECT_EQ(window->GridMaxRow(), 120);
    EXPECT_EQ(window->table().MaxRow(), 120);
    EXPECT_EQ(tableNames(*window).size(), 120);
    EXPECT_EQ(cell(*window, 120, col::TypedData), "OK");
    EXPECT_EQ(cell(*window, 120, col::LastName), "CREW119");
    // Saved whole; the crew list takes its first hundred and the file keeps every member.
    MessageScript boxes{lib::vbYes};
    pressButton(*window, 3);
    sheet::Book reg;
    readRegister(reg);
    EXPECT_EQ(reg.NumberSRC(1, 1, 15), 120);
    EXPECT_EQ(reg.TextSRC(1, 122, shell::crewcol::LastName), "CREW119");
    EXPECT_EQ(shell::state().CrewCount, 100);
    window->close();
}

// The active cell set while the window is still loading is not remembered, so CurRow and CurCol
// stay at 1.
TEST_F(Rebuild, SelectionDuringLoadingIsNotRemembered) {
    writeCrew(crew("ADAMS", 3, "4358400001"));
    ReCreateDB window;
    window.table().SetActiveCell(5, 3);
    EXPECT_EQ(window.CurRow(), 1);
    EXPECT_EQ(window.CurCol(), 1);
}

} // namespace

// The status line names the first few clashing rows and counts the rest, so that what the user
// is to do still shows after them.
TEST(ClashingRows, NamesTheFirstRowsAndCountsTheRest) {
    using Groups = std::vector<std::vector<int>>;
    // Six row numbers are named at most. A first group larger than six is cut, and its remainder
    // is counted. A later group is named only when all of it still fits within six; otherwise it
    // and every group after it are counted, as with {1..5} then {7,8}, which gives "and 2 more".
    // The count is of rows, not of groups.
    const struct {
        Groups groups;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{2, 3}}, "Rows 2 and 3"},
        {{{2, 3}, {5, 6, 7}}, "Rows 2 and 3; rows 5, 6 and 7"},
        {{{1, 2, 3, 4, 5, 6}}, "Rows 1, 2, 3, 4, 5 and 6"},
        {{{1, 2, 3, 4, 5, 6, 7}}, "Rows 1, 2, 3, 4, 5, 6 and 1 more"},
        {{{2, 3}, {5, 6}, {8, 9}, {11, 12}},
         "Rows 2 and 3; rows 5 and 6; rows 8 and 9; and 2 more"},
        {{{1, 2, 3, 4, 5}, {7, 8}}, "Rows 1, 2, 3, 4 and 5; and 2 more"},
        {{{10, 200}, {11, 201}, {12, 202}, {13, 203}},
         "Rows 10 and 200; rows 11 and 201; rows 12 "
         "and 202; and 2 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crew::table::ClashingRowsText(c.groups), QString::fromLatin1(c.text));

    // The 150 pairs name three of them, and the other 147 pairs count as 147 × 2 = 294 more rows.
    Groups many;
    for (int row = 1; row <= 300; row += 2)
        many.push_back({row, row + 1});
    EXPECT_EQ(crew::table::ClashingRowsText(many), "Rows 1 and 2; rows 3 and 4; rows 5 and 6; and "
                                                   "294 more");
}
