/*
 * Checks how loading a ship fills the program state from the ships workbook. It covers file names
 * derived from the ship's prefix, ship number and department, the ship's own values, and flag
 * states. It also tests the print-form and crew-calc name helpers. The fixture builds the global
 * tables before each test. Ship n lives on row n + 2, so ship 1 is row 3 and ship 2 is row 4.
 */
#include "shell_fixture.h"

#include "sheet/book.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ship_load.h"
#include "shell/startup_tables.h"

namespace {

using namespace shell;

class FileNames : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Builds the month, number-format and department tables that both the StartUpTables test
        // and loading a ship read.
        InitGlobalTables();
    }
    // Ship n's row of the ship list.
    void setShip(int shipNo, const QString& prefix) {
        ShipsBook().SetTextSRC(1, shipNo + 2, ships::kFilePrefix, prefix);
    }
};

// One expected row: the inputs (ship, department, prefix) followed by every name LoadShip should
// derive from them.
struct NameCase {
    int shipNo;
    int dept;
    const char* prefix;
    const char* registerName;
    const char* ranksName;
    const char* zipName;
    const char* tag;
    const char* calcExt;
};

// The extension is "c" plus the ship number padded to two digits (1 → "c01", 12 → "c12", 100 →
// "c100"). The ranks extension swaps the "c" for "v". The tag upper-cases the prefix.
TEST_F(FileNames, DerivedFromShipPrefixAndDepartment) {
    const NameCase cases[] = {
        {1, 0, "Tarvo", "TarvoCrewDk.vts", "CrewRanksDk.v01", "TarvoRodiZudoDk.zip",
         "TARVORodiZudoDk", "c01"},
        {1, 1, "Tarvo", "TarvoCrewEng.vts", "CrewRanksEng.v01", "TarvoRodiZudoEng.zip",
         "TARVORodiZudoEng", "c01"},
        {12, 0, "Nord", "NordCrewDk.vts", "CrewRanksDk.v12", "NordRodiZudoDk.zip", "NORDRodiZudoDk",
         "c12"},
        {100, 1, "Nord", "NordCrewEng.vts", "CrewRanksEng.v100", "NordRodiZudoEng.zip",
         "NORDRodiZudoEng", "c100"},
        // An empty prefix, and one that would lead out of the data folder, give the default.
        {3, 0, "", "TarvoCrewDk.vts", "CrewRanksDk.v03", "TarvoRodiZudoDk.zip", "TARVORodiZudoDk",
         "c03"},
        {4, 0, "../evil", "TarvoCrewDk.vts", "CrewRanksDk.v04", "TarvoRodiZudoDk.zip",
         "TARVORodiZudoDk", "c04"},
        {5, 1, "a/b", "TarvoCrewEng.vts", "CrewRanksEng.v05", "TarvoRodiZudoEng.zip",
         "TARVORodiZudoEng", "c05"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.registerName);
        setShip(c.shipNo, QString::fromUtf8(c.prefix));
        state().CurDept = c.dept;
        state().CurShipNo = c.shipNo;
        // CurShipNo is set as well, because department and ship state are read alongside the
        // number passed in.
        LoadShip(c.shipNo);
        const ProgramState& s = state();
        EXPECT_EQ(s.CrewFileName, QString::fromUtf8(c.registerName));
        EXPECT_EQ(s.CrewRanksFileName, QString::fromUtf8(c.ranksName));
        EXPECT_EQ(s.CrewZipFileName, QString::fromUtf8(c.zipName));
        EXPECT_EQ(s.ShipFileTag, QString::fromUtf8(c.tag));
        EXPECT_EQ(s.CalcFileExt, QString::fromUtf8(c.calcExt));
        EXPECT_EQ(s.RanksFileExt, u'v' + QString::fromUtf8(c.calcExt).mid(1));
        EXPECT_EQ(s.LoadedShipNo, c.shipNo);
        EXPECT_EQ(s.CurDeptName, c.dept ? "ENGINE DEPARTMENT" : "DECK DEPARTMENT");
    }
}

TEST_F(FileNames, NegativeShipChangesNothing) {
    setShip(1, QStringLiteral("Nord"));
    // Loads a valid ship first so the two calls with -1 have names they could overwrite.
    LoadShip(1);
    LoadShip(-1);
    SetShipFileNames(-1);
    EXPECT_EQ(state().CrewFileName, "NordCrewDk.vts");
    EXPECT_EQ(state().LoadedShipNo, 1);
}

TEST_F(FileNames, EmptyShipRowLoadsTheDefaultShip) {
    // Row 9 is blank, so every value falls back to the default ship. The title prefix is the empty
    // vessel type followed by two spaces.
    LoadShip(7);
    const ProgramState& s = state();
    EXPECT_EQ(s.ShipName, "TARVO");
    EXPECT_EQ(s.InfoShipName, "TARVO");
    EXPECT_EQ(s.RanksShipName, "TARVO");
    EXPECT_EQ(s.ShipFilePrefix, "Tarvo");
    EXPECT_EQ(s.ShipImo, "");
    EXPECT_EQ(s.ShipImoNumber, 0);
    EXPECT_EQ(s.ShipFlag, "");
    EXPECT_EQ(s.ShipTitlePrefix, "  ");
    EXPECT_EQ(s.CompanyName, "");
    EXPECT_EQ(s.Opa90Enabled, 0);
}

TEST_F(FileNames, ShipValuesFromItsRow) {
    sheet::Book& book = ShipsBook();
    book.SetTextSRC(1, 4, ships::kName, QStringLiteral("NORDIC STAR"));
    book.SetTextSRC(1, 4, ships::kImo, QStringLiteral("9123456"));
    book.SetTextSRC(1, 4, ships::kCompany, QStringLiteral("Kestrel Lines"));
    book.SetTextSRC(1, 4, ships::kFlag, QStringLiteral("MALTA"));
    book.SetTextSRC(1, 4, ships::kVesselType, QStringLiteral("M/T"));
    book.SetNumberSRC(1, 4, ships::kOpa90Offered, 1);
    LoadShip(2);
    const ProgramState& s = state();
    EXPECT_EQ(s.ShipName, "NORDIC STAR");
    EXPECT_EQ(s.ShipImo, "9123456");
    EXPECT_EQ(s.ShipImoNumber, 9123456); // the IMO number stored as text reads as a number too
    EXPECT_EQ(s.CompanyName, "Kestrel Lines");
    EXPECT_EQ(s.ShipFlag, "MALTA");
    // The vessel type "M/T" followed by the same two spaces seen for an empty type.
    EXPECT_EQ(s.ShipTitlePrefix, "M/T  ");
    EXPECT_EQ(s.Opa90Enabled, 1);
}

TEST_F(FileNames, FlagStatesOnlyForAnEditableShip) {
    sheet::Book& book = ShipsBook();
    // Flag count 2 with names on rows 11 and 12; the resulting list starts with an empty entry
    // before the names.
    book.SetNumberSRC(1, ships::kFlagCountRow, ships::kFlagCountCol, 2);
    book.SetTextSRC(1, 11, ships::kFlagNameCol, QStringLiteral("MALTA"));
    book.SetTextSRC(1, 12, ships::kFlagNameCol, QStringLiteral("PANAMA"));
    book.SetTextSRC(1, 3, ships::kEditable, QStringLiteral("1"));
    state().CurShipNo = 1;
    LoadShip(1);
    EXPECT_EQ(state().FlagStates, (QStringList{QString(), "MALTA", "PANAMA"}));

    // A ship whose names may not be edited leaves the list as the previous ship left it.
    book.SetNumberSRC(1, ships::kFlagCountRow, ships::kFlagCountCol, 1);
    state().CurShipNo = 2;
    LoadShip(2);
    EXPECT_EQ(state().FlagStates, (QStringList{QString(), "MALTA", "PANAMA"}));
}

TEST_F(FileNames, StartUpTables) {
    const ProgramState& s = state();
    // Month and day tables are indexed from 1, leaving index 0 unused (0 for days). NumFormat[n]
    // has n decimals, up to 5.
    EXPECT_EQ(s.MonthNameUC[1], "JANUARY");
    EXPECT_EQ(s.MonthNameUC[9], "SEPTEMBER");
    EXPECT_EQ(s.MonthNameUC[12], "DECEMBER");
    EXPECT_EQ(s.NumFormat[2], "0.00");
    EXPECT_EQ(s.NumFormat[5], "0.00000");
    EXPECT_EQ(s.NumFormat[6], "");
    EXPECT_EQ(s.DaysInMonth[2], 28);
    EXPECT_EQ(s.DaysInMonth[0], 0);
    EXPECT_EQ(s.DeptName[1], "ENGINE DEPARTMENT");
}

TEST_F(FileNames, ShipPrintFormIsAPlainFileNameOrTheStandardForm) {
    // Must run before ShipPrintFormFile, which relies on the program file names it fills in.
    FillProgramFiles();
    const std::pair<const char*, const char*> cases[] = {
        {"", "QWorkRpt.vts"},
        {"qWorkPrt.vts", "QWorkRpt.vts"},
        {"NordPrt.vts", "NordPrt.vts"},
        {"../Data/NordCrewDk.vts", "QWorkRpt.vts"},
        {"/etc/passwd", "QWorkRpt.vts"},
        {"..", "QWorkRpt.vts"},
    };
    for (const auto& [cell, expected] : cases) {
        ShipsBook().SetTextSRC(1, 3, ships::kPrintForm, QString::fromUtf8(cell));
        EXPECT_EQ(ShipPrintFormFile(1), expected) << cell;
    }
}

TEST_F(FileNames, CrewCalcFileName) {
    struct Case {
        const char* dept;
        const char* lastName;
        const char* crewId;
        const char* expected;
    };
    const Case cases[] = {
        {"Dk", "AB.CD,EFGHIJK", "123", "AB CD EFGH_Dk_123.c01"},
        {"Eng", "SMITH", "4354950000", "SMITH_Eng_4354950000.c01"},
        {"Dk", "O'BRIEN", "7", "O'BRIEN_Dk_7.c01"},
        {"Dk", "A/B\\C", "7", "A B C_Dk_7.c01"},
        {"Dk", "", "7", ""},
        {"Dk", "SMITH", "../7", ""}, // a crew id is never a path
    };
    state().CalcFileExt = QStringLiteral("c01");
    for (const Case& c : cases) {
        state().DeptShort = QString::fromLatin1(c.dept);
        EXPECT_EQ(
            MakeCrewCalcFileName(QString::fromLatin1(c.lastName), QString::fromLatin1(c.crewId)),
            c.expected)
            << c.lastName;
    }
}

} // namespace
