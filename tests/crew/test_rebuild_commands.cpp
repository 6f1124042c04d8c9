/*
 * Drives the Re-Create DB window. Each test writes crew workbooks with writeCrew, opens the
 * window, then presses buttons by index (0 Clear Table, 1 ReLoad Data, 2 Delete Crew, 3 Save
 * Table) or closes it. A MessageScript answers each message box in turn, and its count proves how
 * many were shown; an empty script asserts none. Results are read from the window's table and
 * status line, from the register file read back, and from the program state with
 * shell::CrewBook(), the register held in memory. Comparing the register file's bytes before and
 * after proves that a refused or declined step writes nothing.
 */
#include "rebuild_fixture.h"

#include "app/window_table.h"
#include "crew/dialogs/confirm_script.h"
#include "crew/rebuild/crew_table_delete.h"
#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/crew_table_rebuild.h"
#include "crew/rebuild/crew_table_save.h"
#include "crew/rebuild/re_create_db.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/restore_marker.h"
#include "shell/window_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

using namespace rebuildtest;
using crew::ReCreateDB;
using lib::MessageScript;
namespace col = crew::table::col;
namespace crewcol = shell::crewcol;
using Answer = RebuildTest::DeleteAnswer;

// The first name is the last name's initial plus JOHN, so ADAMS becomes AJOHN, as read back below.
// Rank, nationality, book number and sign-on serial keep CrewHeader's values.
CrewHeader crew(const QString& lastName, double rankOrder, const QString& crewId) {
    CrewHeader h;
    h.lastName = lastName;
    h.firstName = lastName.left(1) + QStringLiteral("JOHN");
    h.rankOrder = rankOrder;
    h.crewId = crewId;
    return h;
}

// files keeps workbook names in the order written, so files[1] is BAKER's and files[5] the sixth
// crew written.
class Commands : public RebuildTest {
protected:
    // Five deck crew with rank orders 1 to 5: ADAMS, BAKER, CLARK, DAVIS, EVANS.
    void writeFive() {
        // The crew ids run from 4358400000 to 4358400004, so EVANS holds 4358400004.
        const char* names[] = {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS"};
        for (int i = 0; i < 5; ++i)
            files << writeCrew(crew(names[i], i + 1, QStringLiteral("435840000%1").arg(i)));
    }
    bool calcExists(int i) const { return QFile::exists(calcPath() + files[i]); }
    static QString cell(ReCreateDB& window, int row, int c) {
        return window.table().TextSRC(1, row, c);
    }
    QStringList files;
};

TEST_F(Commands, MainWindowOpensTheRebuild) {
    // The rebuild window becomes available only once RegisterProgramWindows has run.
    EXPECT_FALSE(shell::WindowAvailable(shell::ProgramWindow::ReCreateDB));
    app::RegisterProgramWindows();
    EXPECT_TRUE(shell::WindowAvailable(shell::ProgramWindow::ReCreateDB));
}

TEST_F(Commands, ClearTableAsksAndEmptiesTheShownColumns) {
    writeFive();
    auto window = openWindow();
    {
        // No is answered first, so the question is proven to ask and the five rows stay.
        MessageScript boxes{lib::vbNo};
        pressButton(*window, 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Clear Warn Message");
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "Clear Crew Data |Crew Data will be Initialized !!||Will you Clear ? ");
        EXPECT_EQ(boxes.last().defaultButton, 2);
        EXPECT_EQ(boxes.last().icon, lib::vbExclamation);
    }
    EXPECT_EQ(tableNames(*window).size(), 5);
    {
        MessageScript boxes{lib::vbYes};
        pressButton(*window, 0);
    }
    EXPECT_TRUE(tableNames(*window).isEmpty());
    EXPECT_EQ(cell(*window, 1, col::Rank), "");
    EXPECT_EQ(cell(*window, 1, col::CrewIdKey), "");
    {
        // On an empty table neither Clear nor Save asks anything.
        MessageScript none; // an empty table: no question
        pressButton(*window, 0);
        pressButton(*window, 3);
    }
    // Clearing alone is no change: closing writes nothing.
    const QByteArray before = fileBytes(registerPath());
    EXPECT_EQ(shell::state().DataChanged, 0);
    pressClose(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(registerPath()), before);
}

TEST_F(Commands, DeleteCrewRemovesRowAndWorkbook) {
    writeFive();
    auto window = openWindow();
    // The name asked about is the last name, two spaces, then the first name.
    EXPECT_EQ(deleteRow(*window, 2, Answer::No), "BAKER  BJOHN");
    EXPECT_EQ(tableNames(*window).size(), 5);
    EXPECT_TRUE(calcExists(1));
    EXPECT_EQ(window->SkipReload(), 1);
    EXPECT_EQ(shell::state().DataChanged, 0);

    // Yes removes the row, deletes the workbook and raises DataChanged.
    deleteRow(*window, 2, Answer::Yes);
    EXPECT_FALSE(calcExists(1));
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "CLARK", "DAVIS", "EVANS"}));
    EXPECT_EQ(crew::table::CrewTableRowCount(window->table()), 4);
    EXPECT_EQ(shell::state().DataChanged, 1);
    EXPECT_EQ(window->SkipReload(), 0);
    // Coming back to the window rebuilds nothing.
    window->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(tableNames(*window).size(), 4);

    // ReLoad Data lists the folder again: the deleted workbook is not read.
    {
        MessageScript none;
        pressButton(*window, 1);
    }
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "CLARK", "DAVIS", "EVANS"}));

    // A row without a last name asks nothing.
    EXPECT_EQ(deleteRow(*window, 7, Answer::NoDialog), "");
    EXPECT_EQ(tableNames(*window).size(), 4);
    {
        // The deletion is still unsaved, so closing asks; No leaves the register file as it was.
        MessageScript boxes{lib::vbNo};
        window->close();
    }
}

TEST_F(Commands, DeletedRowsMoveUpAndTheTableKeepsItsRows) {
    writeFive();
    auto window = openWindow();
    sheet::Book& table = window->table();
    // Rows 1 and 2 move only the entry and auxiliary columns.
    table.SetTextSRC(1, 3, 18, "aux3");
    table.SetTextSRC(1, 3, 30, "chk3");
    table.SetTextSRC(1, 2, 20, "label");
    deleteRow(*window, 2, Answer::Yes);
    EXPECT_EQ(cell(*window, 2, col::LastName), "CLARK");
    EXPECT_EQ(cell(*window, 2, 18), "aux3");
    EXPECT_EQ(cell(*window, 2, 30), "chk3");
    EXPECT_EQ(cell(*window, 2, 20), "label");
    // Row 1's Count label and row 2's TypedData "OK" stay where they are after the delete.
    EXPECT_EQ(cell(*window, 1, col::CountLabel), "Count");
    EXPECT_EQ(crew::table::CrewTableRowCount(table), 4);
    EXPECT_EQ(cell(*window, 2, col::TypedData), "OK");

    deleteRow(*window, 3, Answer::Yes);
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "CLARK", "EVANS"}));
    // After two deletes the book still has the grid's number of rows.
    EXPECT_EQ(table.MaxRow(), window->GridMaxRow());
    {
        MessageScript boxes{lib::vbNo};
        window->close();
    }
}

TEST_F(Commands, SaveTableWritesTheRegister) {
    for (const char* localeName : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(localeName);
        // The fixture is torn down and set up again by hand, so each locale starts from fresh
        // files and state.
        TearDown();
        SetUp();
        lib::UseLocale(QString::fromLatin1(localeName));
        shell::SyncHolderLocale();
        const QChar sep = lib::Locale().listSep.at(0);
        // A register with more crew than the table: its rows past the table must go. They
        // stand for other crew: the crew ids the locale before saved there go.
        for (int r = 3; r <= 12; ++r) {
            // Rows 3 to 12 hold old names without crew ids, and must come out empty after a save
            // of three crew.
            shell::CrewBook().SetTextSRC(1, r, 1, QStringLiteral("OLD%1").arg(r));
            shell::CrewBook().ClearRange(r, crewcol::CrewId, r, crewcol::CrewId, 3);
        }
        writeCrew(crew("BAKER", 2, "4358400002"));
        writeCrew(crew("ADAMS", 2, "4358400001"));
        // CLARK has no crew id and a sign-on serial of 0, so his row is saved as incomplete.
        CrewHeader clark = crew("CLARK", 1, "");
        clark.signOnSerial = 0;
        writeCrew(clark);
        auto window = openWindow();
        {
            MessageScript boxes{lib::vbYes};
            pressButton(*window, 3);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, "Save Warn Message");
            EXPECT_EQ(
                shelltest::flat(boxes.last()),
                "Save Crew Table Data |All Crew Table Data will be Saved !!||Will you Save ? ");
            EXPECT_EQ(boxes.last().defaultButton, 2);
        }
        EXPECT_EQ(shell::state().DataChanged, 0);

        sheet::Book reg;
        readRegister(reg);
        // Row 1, column 15 holds the saved crew count.
        EXPECT_EQ(reg.NumberSRC(1, 1, 15), 3);
        // Rank order, then crew id key: CLARK (1), ADAMS and BAKER (2) by id.
        EXPECT_EQ(reg.TextSRC(1, 3, crewcol::LastName), "CLARK");
        EXPECT_EQ(reg.TextSRC(1, 4, crewcol::LastName), "ADAMS");
        EXPECT_EQ(reg.TextSRC(1, 5, crewcol::LastName), "BAKER");
        EXPECT_EQ(reg.TextSRC(1, 6, crewcol::LastName), "");
        EXPECT_EQ(reg.TextSRC(1, 12, crewcol::LastName), "");
        const int r = 4;
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::FirstName), "AJOHN");
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::Rank), "ABLE SEAMAN");
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::Nationality), "GREEK");
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::BookOrPassportNo), "00123");
        // ADAMS's sign-on comes from CrewHeader's serial, which reads back as 25 March 2019.
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::SignOnDate), lib::FormatDMY(25, 3, 2019));
        EXPECT_EQ(reg.NumberSRC(1, r, crewcol::WatchKeeper), 1);
        EXPECT_EQ(reg.TypeSRC(1, r, crewcol::WatchKeeper), 1);
        EXPECT_EQ(reg.NumberSRC(1, r, crewcol::RankOrder), 2);
        EXPECT_EQ(reg.TextSRC(1, r, crewcol::CrewId), "4358400001");
        // CrewId is stored as text (type 2), WatchKeeper as a number (type 1).
        EXPECT_EQ(reg.TypeSRC(1, r, crewcol::CrewId), 2);
        // CrewIdKey = 4358400001 / 100000 = 43584.00001.
        EXPECT_DOUBLE_EQ(reg.NumberSRC(1, r, crewcol::CrewIdKey), 43584.00001);
        EXPECT_EQ(reg.NumberSRC(1, r, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
        EXPECT_EQ(reg.NumberSRC(1, r, crewcol::RecordComplete), 1);
        // The first character, "=", is dropped, and both sides are upper-cased; formulas use this
        // locale's separator.
        for (const auto& [c, formula] : shell::CrewRowFormulas(r, sep))
            EXPECT_EQ(reg.FormulaLocalSRC(1, r, c).mid(1).toUpper(), formula.toUpper()) << c;
        EXPECT_EQ(reg.CellStyle(1, r, crewcol::CrewIdKey).numberFormat, "0.00000");
        // CLARK has no crew id and no sign-on date: an incomplete record.
        EXPECT_EQ(reg.TextSRC(1, 3, crewcol::CrewId), "");
        EXPECT_EQ(reg.TextSRC(1, 3, crewcol::CrewIdKey), "");
        EXPECT_EQ(reg.TextSRC(1, 3, crewcol::RecordComplete), "");
        EXPECT_EQ(reg.TextSRC(1, 3, crewcol::SignOnSerial), "");

        // The crew list follows the register.
        EXPECT_EQ(shell::state().CrewCount, 3);
        // Entry 2 of the crew list is ADAMS, the second register row.
        EXPECT_EQ(shell::state().CrewLastName[2], "ADAMS");
        window->close();
    }
}

// A register of an earlier build (sign-on texts only, written day first) rebuilt on a
// computer that writes month first: a row whose book holds a serial takes it, its text
// written from it; a register text that means one date alone stays as it stands, given its
// serial; no workbook changes.
TEST_F(Commands, ARebuildTakesTheBooksSerialsNotTheTextsGuessed) {
    // en_US writes dates month first, while the register's texts are day first.
    lib::UseLocale(QStringLiteral("en_US"));
    shell::SyncHolderLocale();
    CrewHeader novak = crew("NOVAK", 2, "4341600001");
    // NOVAK's workbook holds 12 November 2018; the saved text is written from it, month first, as
    // "11/12/2018".
    novak.signOnSerial = lib::DateSerial(2018, 11, 12);
    CrewHeader santos = crew("SANTOS", 3, "4354900001");
    const QString files[] = {writeCrew(novak), writeCrew(santos)};
    const QByteArray before[] = {fileBytes(calcPath() + files[0]),
                                 fileBytes(calcPath() + files[1])};
    sheet::Book& live = shell::CrewBook();
    // The texts go into the held register, with no serial beside them.
    const std::pair<const CrewHeader*, const char*> rows[] = {{&novak, "12/11/2018"},
                                                              {&santos, "25/03/2019"}};
    for (int i = 0; i < 2; ++i) {
        live.SetTextSRC(1, 3 + i, crewcol::LastName, rows[i].first->lastName);
        live.SetTextSRC(1, 3 + i, crewcol::CrewId, rows[i].first->crewId);
        live.SetTextSRC(1, 3 + i, crewcol::SignOnDate, QString::fromLatin1(rows[i].second));
    }
    auto window = openWindow();
    {
        MessageScript boxes{lib::vbYes};
        pressButton(*window, 3);
        ASSERT_EQ(boxes.count(), 1);
    }
    sheet::Book reg;
    readRegister(reg);
    EXPECT_EQ(reg.TextSRC(1, 3, crewcol::LastName), "NOVAK");
    EXPECT_EQ(reg.NumberSRC(1, 3, crewcol::SignOnSerial), lib::DateSerial(2018, 11, 12));
    EXPECT_EQ(reg.TextSRC(1, 3, crewcol::SignOnDate), "11/12/2018");
    EXPECT_EQ(reg.TextSRC(1, 4, crewcol::LastName), "SANTOS");
    // "25/03/2019" reads only one way, since no month is 25, so the text stays and gains its
    // serial.
    EXPECT_EQ(reg.NumberSRC(1, 4, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
    EXPECT_EQ(reg.TextSRC(1, 4, crewcol::SignOnDate), "25/03/2019");
    // The save reads the workbooks but must leave their bytes unchanged.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fileBytes(calcPath() + files[i]), before[i]) << files[i].toStdString();
    window->close();
    // The locale goes back to en_GB, so later tests do not run month first.
    lib::UseLocale(QStringLiteral("en_GB"));
    shell::SyncHolderLocale();
}

TEST_F(Commands, ClosingAfterADeletionAsksToSave) {
    writeFive();
    const QByteArray before = fileBytes(registerPath());
    {
        auto window = openWindow();
        // Deleting ADAMS with Yes deletes his workbook, and closing asks to save.
        deleteRow(*window, 1, Answer::Yes);
        MessageScript boxes{lib::vbNo};
        pressClose(*window);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Save Warn Message");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(fileBytes(registerPath()), before);
    }
    {
        auto window = openWindow();
        // The second window reads only four workbooks, so row 2 is CLARK.
        deleteRow(*window, 2, Answer::Yes); // CLARK
        MessageScript boxes{lib::vbYes};
        pressClose(*window);
        EXPECT_FALSE(window->isVisible());
    }
    sheet::Book reg;
    readRegister(reg);
    EXPECT_EQ(reg.TextSRC(1, 3, crewcol::LastName), "BAKER");
    EXPECT_EQ(reg.TextSRC(1, 4, crewcol::LastName), "DAVIS");
    // Yes saves BAKER, DAVIS and EVANS, so the count is 3.
    EXPECT_EQ(reg.NumberSRC(1, 1, 15), 3);
    EXPECT_EQ(shell::state().CrewCount, 3);
}

TEST_F(Commands, DeleteThenClearAsksBeforeWritingAnEmptyRegister) {
    writeFive();
    auto window = openWindow();
    deleteRow(*window, 1, Answer::Yes);
    {
        MessageScript boxes{lib::vbYes};
        // After the delete, Clear empties the table; the close still asks once, because the
        // deletion is pending.
        pressButton(*window, 0);
    }
    MessageScript boxes{lib::vbYes};
    pressClose(*window);
    EXPECT_EQ(boxes.count(), 1);
    sheet::Book reg;
    readRegister(reg);
    // The saved empty register shows "" as its count and holds no crew.
    EXPECT_EQ(reg.TextSRC(1, 1, 15), "");
    EXPECT_EQ(reg.TextSRC(1, 3, crewcol::LastName), "");
    EXPECT_EQ(shell::state().CrewCount, 0);
}

// Many rows of few crew ids: the status line names the first rows, counts the rest and still
// tells what to do, whole within its label.
TEST_F(Commands, ManyClashingRowsLeaveTheInstructionInView) {
    // 24 crew, CREWA to CREWX, share two crew ids (n % 2 + 10 gives 10 or 11), so every row
    // clashes.
    for (int n = 0; n < 24; ++n) {
        CrewHeader header{QStringLiteral("CREW%1").arg(QChar(u'A' + n))};
        header.crewId = QStringLiteral("43584000%1").arg(n % 2 + 10);
        writeCrew(header);
    }
    auto window = openWindow();
    const QString refused =
        " : same Crew ID !!   Therefore Save is N/A   ( Delete Crew of all but one )";
    const QString line = lblMsg(*window);
    // The line names a few rows, counts the rest as " and 18 more", and keeps the full instruction
    // at its end.
    EXPECT_TRUE(line.endsWith(" and 18 more" + refused)) << line.toStdString();
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lblMsg"));
    // The whole line must fit the label's width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
        << line.toStdString();
}

TEST_F(Commands, AnIncompleteTableIsNeverSaved) {
    writeFive();
    // CLARK's workbook fails to read; with Abort answered, the table stops after ADAMS and BAKER.
    crew::table::SetReadFailureForTests(files[2], 70, 1);
    const QByteArray before = fileBytes(registerPath());
    MessageScript abort{lib::vbAbort};
    auto window = openWindow();
    EXPECT_FALSE(window->tableComplete());
    EXPECT_EQ(tableNames(*window), QStringList({"ADAMS", "BAKER"}));
    EXPECT_TRUE(lblMsg(*window).startsWith("Table is NOT Complete !!"));

    MessageScript none;
    // An incomplete table is refused with no box, and the register file stays as it was.
    pressButton(*window, 3); // refused without a question
    EXPECT_EQ(fileBytes(registerPath()), before);
    deleteRow(*window, 1, Answer::Yes);
    // After a deletion, the first close is refused and the status line says the register was not
    // saved.
    pressClose(*window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(lblMsg(*window).contains("Crew Register NOT Saved"));
    // A second close leaves without writing.
    pressClose(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(registerPath()), before);
}

// Two workbooks whose headers carry one crew id: the window names the rows, refuses to save
// them, and Delete Crew removes the other workbook, so that the row left keeps its own.
TEST_F(Commands, RowsOfOneCrewIdAreNamedAndNeverSaved) {
    writeFive();
    // The copy carries BAKER's header, so two rows share his crew id.
    const QString copy = QStringLiteral("BAKER COPY_Dk_4358400001.c01");
    ASSERT_TRUE(QFile::copy(calcPath() + files[1], calcPath() + copy));
    files << writeCrew(crew("ZED", 6, "4358400004")); // EVANS's crew id
    const QByteArray before = fileBytes(registerPath());
    auto window = openWindow();
    EXPECT_EQ(tableNames(*window),
              QStringList({"ADAMS", "BAKER", "BAKER", "CLARK", "DAVIS", "EVANS", "ZED"}));
    const QString refused =
        " : same Crew ID !!   Therefore Save is N/A   ( Delete Crew of all but one )";
    // Sorted by name, rows 2 and 3 are the two BAKERs, and rows 6 and 7 are EVANS and ZED.
    EXPECT_EQ(lblMsg(*window), "Rows 2 and 3; rows 6 and 7" + refused);
    {
        MessageScript none; // refused without a question
        pressButton(*window, 3);
    }
    EXPECT_EQ(fileBytes(registerPath()), before);

    // Deleting row 7 removes ZED's workbook (files[5]), leaving one clash named.
    deleteRow(*window, 7, Answer::Yes);
    EXPECT_FALSE(calcExists(5));
    EXPECT_EQ(lblMsg(*window), "Rows 2 and 3" + refused);
    pressClose(*window);
    EXPECT_TRUE(window->isVisible());
    // With a clash still standing, the close is refused once with a note on how to leave.
    EXPECT_EQ(lblMsg(*window), "Rows 2 and 3 : same Crew ID !!   Crew Register NOT Saved   "
                               "( Close again to leave it as it is )");
    EXPECT_EQ(fileBytes(registerPath()), before);

    // Row 3 is the copy: its file goes, BAKER's own workbook stays, and the status line clears.
    deleteRow(*window, 3, Answer::Yes);
    EXPECT_FALSE(QFile::exists(calcPath() + copy));
    EXPECT_TRUE(calcExists(1));
    EXPECT_EQ(lblMsg(*window), "");
    MessageScript boxes{lib::vbYes};
    pressClose(*window);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Save Warn Message");
    EXPECT_FALSE(window->isVisible());
    sheet::Book reg;
    readRegister(reg);
    // The save writes five crew, with ADAMS on row 3, BAKER on row 4 and CLARK on row 5.
    EXPECT_EQ(reg.NumberSRC(1, 1, 15), 5);
    EXPECT_EQ(reg.TextSRC(1, 4, crewcol::LastName), "BAKER");
    EXPECT_EQ(reg.TextSRC(1, 5, crewcol::LastName), "CLARK");
}

TEST_F(Commands, ReloadCompletesAnIncompleteTable) {
    writeFive();
    // With Abort answered, the window opens with CLARK's read failed and the table incomplete.
    crew::table::SetReadFailureForTests(files[2], 70, 1);
    auto window = [&] {
        MessageScript abort{lib::vbAbort};
        return openWindow();
    }();
    // ReLoad Data reads the folder again, and this time all five are read, so Save is allowed.
    pressButton(*window, 1);
    EXPECT_TRUE(window->tableComplete());
    EXPECT_EQ(tableNames(*window).size(), 5);
    EXPECT_EQ(lblMsg(*window), "");
    MessageScript boxes{lib::vbYes};
    pressButton(*window, 3);
    sheet::Book reg;
    readRegister(reg);
    EXPECT_EQ(reg.NumberSRC(1, 1, 15), 5);
    window->close();
}

TEST_F(Commands, AFailedCopySavesNothing) {
    writeFive();
    const QByteArray before = fileBytes(registerPath());
    auto window = openWindow();
    // Copying the table into the register fails after two rows.
    crew::table::SetCopyFailureAfterRowsForTests(2);
    // Yes answers the save question, and Enter dismisses the failure notice.
    MessageScript boxes{lib::vbYes, MessageScript::kPressEnter};
    pressButton(*window, 3);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.contains("Nothing is saved"));
    EXPECT_EQ(fileBytes(registerPath()), before);
    // The held register is the file's again, the table stays and the change is still pending.
    EXPECT_EQ(shell::CrewBook().TextSRC(1, 3, crewcol::LastName), "");
    EXPECT_EQ(tableNames(*window).size(), 5);
    EXPECT_EQ(shell::state().DataChanged, 1);
    // The failure is switched off before closing, so the close is not hit by it.
    crew::table::SetCopyFailureAfterRowsForTests(-1);
    MessageScript close{lib::vbNo};
    pressClose(*window);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Commands, ARegisterThatCouldNotBeReadIsReplacedByTheRebuiltOne) {
    {
        QFile damaged(registerPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The file now holds bytes the register cannot be read from.
        damaged.write("damaged");
    }
    {
        MessageScript boxes{lib::vbOK};
        // Opening shows one box, answered OK, and leaves CrewBookLoaded false.
        shell::OpenCrewDataBook();
    }
    ASSERT_FALSE(shell::state().CrewBookLoaded);
    writeFive();
    auto window = openWindow();
    {
        MessageScript boxes{lib::vbYes};
        pressButton(*window, 3);
        // With no register read, the save asks only its own question.
        EXPECT_EQ(boxes.count(), 1); // only the save question: nothing refused
    }
    EXPECT_TRUE(shell::state().CrewBookLoaded);
    EXPECT_EQ(shell::state().DataChanged, 0);
    sheet::Book reg;
    readRegister(reg);
    EXPECT_EQ(reg.NumberSRC(1, 1, 15), 5);
    EXPECT_EQ(reg.TextSRC(1, 3, crewcol::LastName), "ADAMS");
    EXPECT_EQ(reg.TextSRC(1, 7, crewcol::LastName), "EVANS");
    // The rebuilt register records the current department in row 1, column 26.
    EXPECT_EQ(reg.NumberSRC(1, 1, 26), shell::state().CurDept);
    EXPECT_EQ(shell::state().CrewCount, 5);
    window->close();
}

TEST_F(Commands, AWorkbookThatCannotBeDeletedKeepsItsRow) {
    writeFive();
    auto window = openWindow();
    // BAKER's workbook has become something that cannot be deleted as a file.
    QFile::remove(calcPath() + files[1]);
    // A folder now stands at BAKER's workbook path, with something inside it, so deleting it as a
    // file fails.
    ASSERT_TRUE(QDir().mkpath(calcPath() + files[1] + "/inside"));
    clickCell(*window, 2, 1);
    {
        crew::ConfirmScript yes{crew::Confirm::Yes};
        MessageScript boxes{MessageScript::kPressEnter};
        pressButton(*window, 2);
        ASSERT_EQ(boxes.count(), 1);
        // The one box names the workbook, and the row and DataChanged stay as they were.
        EXPECT_TRUE(boxes.last().text.contains(files[1]));
    }
    EXPECT_EQ(tableNames(*window).size(), 5);
    EXPECT_EQ(shell::state().DataChanged, 0);
    window->close();
}

// While an interrupted restore of the department stands its workbooks are the restore's: the
// delete refuses at once, without its question, and says how to settle the restore.
TEST_F(Commands, AWorkbookAnInterruptedRestoreHoldsKeepsItsRow) {
    writeFive();
    const QString marker = dataPath() + "RestoreInProgress.txt";
    // A restore marker in the data folder stands for an interrupted restore of the Dk department.
    shell::WriteRestoreMarker(marker,
                              {"ZipFiles/TARVO_Backup FilesDk-01_MAY_2026_1200.zip", "", "Dk",
                               shell::state().CalcFileExt, shell::state().CrewRanksFileName,
                               shell::state().CrewFileName});
    auto window = openWindow();
    const QByteArray bytes = fileBytes(calcPath() + files[1]);
    clickCell(*window, 2, 1);
    {
        crew::ConfirmScript none; // no question is asked
        MessageScript boxes{MessageScript::kPressEnter};
        pressButton(*window, 2);
        // No delete question is asked: the refusal comes first, in one box.
        EXPECT_EQ(none.count(), 0);
        ASSERT_EQ(boxes.count(), 1);
        const QString text = shelltest::flat(boxes.last());
        EXPECT_TRUE(text.startsWith(files[1] + " is NOT deleted.||An interrupted restore is still "
                                               "to be settled"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("||Nothing was deleted.||The Crew stays in the Table."));
    }
    // The workbook's bytes and the table's rows are unchanged.
    EXPECT_EQ(fileBytes(calcPath() + files[1]), bytes);
    EXPECT_EQ(tableNames(*window).size(), 5);
    window->close();
    // The marker is removed, so later tests see no interrupted restore.
    QFile::remove(marker);
}

// A save of the table refused while an interrupted restore stands: the close asks to save,
// is refused again and keeps the window until the table is given up; given up, or the save
// question answered No, the register and crew list the program holds are the file's again,
// so that nothing unsaved is shown or written later.
TEST_F(Commands, ATableWhoseSaveIsRefusedIsLeftOnlyByGivingItUp) {
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "given up after the refused close" : "No to the save question");
        // Each pass writes the five workbooks again and sets its own marker.
        writeFive();
        const QString marker = dataPath() + "RestoreInProgress.txt";
        shell::WriteRestoreMarker(marker,
                                  {"ZipFiles/TARVO_Backup FilesDk-01_MAY_2026_1200.zip", "", "Dk",
                                   shell::state().CalcFileExt, shell::state().CrewRanksFileName,
                                   shell::state().CrewFileName});
        const QByteArray before = fileBytes(registerPath());
        auto window = openWindow();
        {
            // Yes answers the save question, then OK dismisses the refusal that the marker causes.
            MessageScript boxes{lib::vbYes, lib::vbOK};
            pressButton(*window, 3);
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_TRUE(shelltest::flat(boxes.last())
                            .startsWith(shell::state().CrewFileName + " is NOT saved."));
        }
        if (giveUp) {
            {
                // The close asks to save (Yes), is refused (OK), then asks whether to give up the
                // changes; No keeps the window and the table.
                MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbNo};
                pressClose(*window);
                ASSERT_EQ(boxes.count(), 3);
                EXPECT_EQ(shelltest::flat(boxes.last()),
                          "Your changes are NOT saved !!||Close the window all the same, and give "
                          "them up ?");
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(tableNames(*window).size(), 5);
            }
            // The same close answered Yes at the last question gives the table up and clears
            // DataChanged.
            MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbYes};
            pressClose(*window);
            EXPECT_EQ(boxes.count(), 3);
            EXPECT_EQ(shell::state().DataChanged, 0);
        } else {
            // Without giving up, answering No to the close's save question also leaves.
            MessageScript boxes{lib::vbNo};
            pressClose(*window);
            EXPECT_EQ(boxes.count(), 1);
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(fileBytes(registerPath()), before);
        // Either way the held register and crew list are the file's again: no crew on row 3, and
        // CrewCount 0.
        EXPECT_EQ(shell::CrewBook().TextSRC(1, 3, crewcol::LastName), "");
        EXPECT_EQ(shell::state().CrewCount, 0);
        QFile::remove(marker);
    }
}

TEST_F(Commands, ARowWithAnUnsafeCrewIdDeletesNothing) {
    writeFive();
    auto window = openWindow();
    // The crew id text now holds parent-folder steps.
    window->table().SetTextSRC(1, 2, col::CrewIdText, "../../Data/x");
    clickCell(*window, 2, 1);
    {
        crew::ConfirmScript yes{crew::Confirm::Yes};
        MessageScript boxes{MessageScript::kPressEnter};
        // Yes goes through, yet one box is shown and no workbook is deleted.
        pressButton(*window, 2);
        ASSERT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(tableNames(*window).size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(calcExists(i));
    // No row goes and nothing is marked changed.
    EXPECT_EQ(shell::state().DataChanged, 0);
    window->close();
}

TEST_F(Commands, SavingLeavesNoRegisterRowPastTheTable) {
    sheet::Book& reg = shell::CrewBook();
    // The old rows run from 3 to 1005: 1003 rows.
    for (int r = 3; r <= 1005; ++r)
        reg.SetTextSRC(1, r, 1, QStringLiteral("OLD%1").arg(r));
    writeCrew(crew("ADAMS", 1, "4358400001"));
    auto window = openWindow();
    // The grid has room for the 1003 old rows plus 50.
    EXPECT_EQ(window->GridMaxRow(), 1003 + 50);
    MessageScript boxes{lib::vbYes};
    pressButton(*window, 3);
    sheet::Book back;
    readRegister(back);
    EXPECT_EQ(back.NumberSRC(1, 1, 15), 1);
    // With one crew saved, rows 4, 1000, 1001 and 1005 all come back empty.
    for (int r : {4, 1000, 1001, 1005})
        EXPECT_EQ(back.TextSRC(1, r, 1), "") << r;
    window->close();
}

} // namespace
