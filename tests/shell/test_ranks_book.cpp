/*
 * Tests how the ranks workbook, held in memory behind RanksBook(), moves between program state and
 * the ranks file in the calc folder. ReadRanksHeader copies header cells into state and clears
 * InfoChanged. WriteRanksHeader puts state back into the held book and, when passed true for an
 * editable current ship, into both ship list files as well. SaveRanksBook writes the held book to
 * the file, and OpenRanksBook reads it or writes a new one where none exists. In every case shown,
 * InfoChanged stays set whenever the file was not written.
 */
#include "shell_fixture.h"

#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ranks_book_template.h"
#include "shell/ship_load.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>

namespace {

using namespace shell;
using namespace shell::rankscell;

class RanksBookTest : public shelltest::ShellTest {
protected:
    // Builds the program paths on the fixture folder and makes the calc folder, so ranks files can
    // be written there; ship 1 counts as loaded and the deck file is chosen, which ranksFile()
    // points at.
    void SetUp() override {
        ShellTest::SetUp();
        BuildProgramPaths(programFolder());
        QDir().mkpath(calcPath());
        FillProgramFiles();
        ProgramState& s = state();
        s.LoadedShipNo = 1;
        s.CrewRanksFileName = QStringLiteral("CrewRanksDk.v01");
    }
    QString ranksFile() const { return calcPath() + QStringLiteral("CrewRanksDk.v01"); }
};

TEST_F(RanksBookTest, SignatoryIndexAndTitle) {
    struct Case {
        double k2;
        int index;
        const char* title;
    };
    // Indexes 0 and 2 both give CH. OFFICER; 2.4 lands on 2, and any value outside 0 to 6, 1e12
    // included, falls back to index 0.
    const Case cases[] = {
        {0, 0, "CH. OFFICER"},
        {1, 1, "MASTER"},
        {2, 2, "CH. OFFICER"},
        {5, 5, "CH. ENGINEER"},
        {6, 6, "2ND ENGINEER"},
        {2.4, 2, "CH. OFFICER"},
        // Outside 0 to 6: taken as 0.
        {7, 0, "CH. OFFICER"},
        {-1, 0, "CH. OFFICER"},
        {1e12, 0, "CH. OFFICER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k2);
        // Writes the index cell straight into sheet 1 of the held workbook, then reads the header
        // back from it.
        RanksBook().SetNumberSRC(1, SignOfficerNoRow, SignOfficerNoCol, c.k2);
        ReadRanksHeader();
        EXPECT_EQ(state().SignOfficerNo, c.index);
        EXPECT_EQ(state().SignOfficerTitle, c.title);
    }
}

TEST_F(RanksBookTest, HeaderFieldsReadAndWrittenBack) {
    sheet::Book& book = RanksBook();
    book.SetTextSRC(1, SignOfficerNameRow, SignOfficerNameCol, QStringLiteral("A. PERSON"));
    book.SetTextSRC(1, MasterNameRow, MasterNameCol, QStringLiteral("M. MASTER"));
    book.SetTextSRC(1, ChiefEngineerNameRow, ChiefEngineerNameCol, QStringLiteral("C. ENGINE"));
    // Set beforehand to show that reading the header clears it.
    state().InfoChanged = 1;
    ReadRanksHeader();
    const ProgramState& s = state();
    // The index cell was left empty here, so the default index is read.
    EXPECT_EQ(s.SignOfficerNo, DefaultSignOfficerNo);
    EXPECT_EQ(s.SignOfficerName, "A. PERSON");
    EXPECT_EQ(s.MasterName, "M. MASTER");
    EXPECT_EQ(s.ChiefEngineerName, "C. ENGINE");
    EXPECT_EQ(s.InfoChanged, 0);

    state().SignOfficerNo = 5;
    state().MasterName = QStringLiteral("NEW MASTER");
    // false writes only into the held book; nothing reaches the disk until SaveRanksBook.
    WriteRanksHeader(false);
    EXPECT_EQ(book.NumberSRC(1, SignOfficerNoRow, SignOfficerNoCol), 5);
    EXPECT_EQ(book.TextSRC(1, MasterNameRow, MasterNameCol), "NEW MASTER");
    // The file itself waits for SaveRanksBook.
    EXPECT_FALSE(QFile::exists(ranksFile()));
    SaveRanksBook();
    sheet::Book back;
    readBook(back, ranksFile());
    EXPECT_EQ(back.TextSRC(1, MasterNameRow, MasterNameCol), "NEW MASTER");
}

TEST_F(RanksBookTest, NewFileGetsTheShipsCellsOnly) {
    ProgramState& s = state();
    s.RanksShipName = QStringLiteral("NORDIC STAR");
    s.ShipFilePrefix = QStringLiteral("Nord");
    s.ShipFlag = QStringLiteral("MALTA");
    s.ShipImo = QStringLiteral("9123456");
    s.InfoChanged = 1;
    // No file exists yet, so opening writes one from the held workbook: ship number 1 from
    // LoadedShipNo, the ship cells from state, the default signatory index, and InfoChanged
    // cleared.
    OpenRanksBook(); // missing: written from the held workbook
    EXPECT_EQ(s.InfoChanged, 0);
    sheet::Book back;
    readBook(back, ranksFile());
    EXPECT_EQ(back.NumberSRC(1, ShipNoRow, ShipNoCol), 1);
    EXPECT_EQ(back.TextSRC(1, ShipNameRow, ShipNameCol), "NORDIC STAR");
    EXPECT_EQ(back.TextSRC(1, ShipPrefixRow, ShipPrefixCol), "Nord");
    EXPECT_EQ(back.TextSRC(1, ShipFlagRow, ShipFlagCol), "MALTA");
    EXPECT_EQ(back.TextSRC(1, ShipImoRow, ShipImoCol), "9123456");
    EXPECT_EQ(back.NumberSRC(1, SignOfficerNoRow, SignOfficerNoCol), DefaultSignOfficerNo);

    // An existing file keeps its ship cells.
    s.RanksShipName = QStringLiteral("OTHER");
    // The save keeps the file's ship name, NORDIC STAR, and ignores the changed RanksShipName.
    SaveRanksBook();
    readBook(back, ranksFile());
    EXPECT_EQ(back.TextSRC(1, ShipNameRow, ShipNameCol), "NORDIC STAR");

    // No ship loaded: nothing happens.
    ASSERT_TRUE(QFile::remove(ranksFile()));
    // A LoadedShipNo of -1 means no ship, so neither the save nor the open makes a file.
    s.LoadedShipNo = -1;
    SaveRanksBook();
    OpenRanksBook();
    EXPECT_FALSE(QFile::exists(ranksFile()));
}

TEST_F(RanksBookTest, FailedWriteKeepsTheChangeMarkedWhateverTheAnswer) {
    ProgramState& s = state();
    s.LoadedShipNo = 1;
    const QString folder = s.CalcPath;
    for (int answer : {lib::vbAbort, lib::vbIgnore}) {
        SCOPED_TRACE(answer);
        s.InfoChanged = 1;
        // A calc path into a folder that does not exist makes the write fail; Abort and Ignore
        // each get one box and leave InfoChanged at 1, and only the later save on the real path
        // clears it.
        s.CalcPath = folder + QStringLiteral("gone/");
        lib::MessageScript boxes{answer};
        SaveRanksBook();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(s.InfoChanged, 1);
    }
    s.CalcPath = folder;
    SaveRanksBook();
    EXPECT_EQ(s.InfoChanged, 0);
}

TEST_F(RanksBookTest, AWorkbookThatCouldNotBeReadIsNeverSavedOver) {
    ProgramState& s = state();
    const QByteArray damaged("not a workbook at all");
    const auto damage = [&] {
        QFile f(ranksFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
    };
    const auto expectUntouched = [&] {
        QFile f(ranksFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), damaged);
    };
    // At start the holder has read nothing; after a department change it holds the other
    // department's workbook.
    for (bool heldAnother : {false, true}) {
        // false: the holder has read nothing yet; true: it holds the engine department's workbook,
        // written when OpenRanksBook found CrewRanksEg.v01 missing.
        SCOPED_TRACE(heldAnother);
        if (heldAnother) {
            s.CrewRanksFileName = QStringLiteral("CrewRanksEg.v01");
            OpenRanksBook(); // missing: laid out and written for the engine department
            s.CrewRanksFileName = QStringLiteral("CrewRanksDk.v01");
        }
        damage();
        {
            lib::MessageScript boxes{lib::vbOK};
            // Reading the damaged file raises one box, answered OK.
            OpenRanksBook();
            EXPECT_EQ(boxes.count(), 1);
        }
        s.InfoChanged = 1;
        lib::MessageScript boxes;
        // After that failed read, the save shows no box, leaves the damaged bytes as they were and
        // keeps InfoChanged set.
        SaveRanksBook();
        EXPECT_EQ(boxes.count(), 0);
        expectUntouched();
        EXPECT_EQ(s.InfoChanged, 1);
    }
}

class ShipNameWriteBack : public RanksBookTest {
protected:
    void SetUp() override {
        RanksBookTest::SetUp();
        // Three ships; the selection list holds them out of order.
        for (int n = 1; n <= 3; ++n)
            addShip(n, QStringLiteral("SHIP %1").arg(n), QStringLiteral("S%1").arg(n), n == 3);
        sheet::Book list;
        list.SetNumberSRC(1, 1, 1, 3);
        // Rows 3, 4 and 5 of the selection list hold ships 2, 3 and 1; cell (1,1) holds the count
        // 3, columns 2 and 4 the name, column 5 the prefix and column 6 the ship number.
        const int order[] = {2, 3, 1};
        for (int i = 0; i < 3; ++i) {
            const int row = i + 3;
            list.SetTextSRC(1, row, 2, QStringLiteral("SHIP %1").arg(order[i]));
            list.SetTextSRC(1, row, 4, QStringLiteral("SHIP %1").arg(order[i]));
            list.SetTextSRC(1, row, 5, QStringLiteral("S%1").arg(order[i]));
            list.SetNumberSRC(1, row, 6, order[i]);
        }
        writeBook(list, formsPath() + "QShipList.vts");
        // The ships template is loaded and ship 3 made current before its name and flag are
        // changed, in state only.
        LoadFormTemplate(ShipsBook(), kShipsBookFile, TemplateUse::Startup);
        state().CurShipNo = 3;
        LoadShip(3);
        state().ShipName = QStringLiteral("NEW NAME");
        state().ShipFlag = QStringLiteral("PANAMA");
    }
};

TEST_F(ShipNameWriteBack, ConfirmedChangeReachesBothShipLists) {
    // In QCrewShips.vts ship n stands on row n + 2, so ship 3 is row 5, with the name in column 2
    // and the flag in column 10; in QShipList.vts ship 3 is changed on row 4, where the list put
    // it, and rows 3 and 5 stay as they were.
    WriteRanksHeader(true);
    sheet::Book ships;
    readBook(ships, formsPath() + "QCrewShips.vts");
    EXPECT_EQ(ships.TextSRC(1, 5, 2), "NEW NAME");
    EXPECT_EQ(ships.TextSRC(1, 5, 10), "PANAMA");
    EXPECT_EQ(ships.TextSRC(1, 4, 2), "SHIP 2");
    sheet::Book list;
    readBook(list, formsPath() + "QShipList.vts");
    EXPECT_EQ(list.TextSRC(1, 4, 2), "NEW NAME"); // ship 3 stands on row 4
    EXPECT_EQ(list.TextSRC(1, 4, 4), "NEW NAME");
    EXPECT_EQ(list.TextSRC(1, 4, 5), "S3");
    EXPECT_EQ(list.TextSRC(1, 3, 2), "SHIP 2");
    EXPECT_EQ(list.TextSRC(1, 5, 2), "SHIP 1");
}

TEST_F(ShipNameWriteBack, UnconfirmedOrNotEditableLeavesTheListsAlone) {
    const QByteArray ships = fileBytes(formsPath() + "QCrewShips.vts");
    const QByteArray list = fileBytes(formsPath() + "QShipList.vts");
    // Neither call may change a byte of either list: false does not write them, and true does
    // nothing while ship 2 is current.
    WriteRanksHeader(false);
    state().CurShipNo = 2; // not editable
    WriteRanksHeader(true);
    EXPECT_EQ(fileBytes(formsPath() + "QCrewShips.vts"), ships);
    EXPECT_EQ(fileBytes(formsPath() + "QShipList.vts"), list);
}

} // namespace
