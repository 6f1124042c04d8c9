/*
 * Tests opening, upgrading and saving the crew register workbook, loading the crew list from it,
 * and reading sign-on dates from its rows. The CrewRegister fixture builds the program paths, data
 * folder, program files and global tables on a fresh program folder and names the register file.
 * Its helpers make an older register from the CrewData template and fill crew rows. Most tests
 * write a register with writeBook, call OpenCrewDataBook, then check both the holder CrewBook and
 * the file on disk. RegisterUpgrade adds a calc folder of per-member workbooks, from which an
 * upgrade can take each row's sign-on serial.
 */
#include "shell_fixture.h"

#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/paths.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/register_sign_on.h"
#include "shell/startup.h"
#include "shell/startup_tables.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <optional>

namespace {

using namespace shell;
using lib::MessageScript;

class CrewRegister : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        BuildProgramPaths(programFolder());
        QDir().mkpath(dataPath());
        FillProgramFiles();
        InitGlobalTables();
        state().CrewFileName = QStringLiteral("TarvoCrewDk.vts");
    }
    QString registerFile() const { return dataPath() + QStringLiteral("TarvoCrewDk.vts"); }

    // A register as an older version left it: no first-year and earliest-key formulas.
    void oldRegister(sheet::Book& book, int count) {
        // Emptying the first-year and earliest-key cells gives the shape of an older register; the
        // count cell sets how many crew rows are taken as filled.
        readBook(book, formsPath() + "CrewData.vts");
        book.SetTextSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol, QString());
        book.SetTextSRC(1, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol, QString());
        book.SetNumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol, count);
    }
    static void addCrew(sheet::Book& book, int i, const QString& lastName, const QString& signOn,
                        double key) {
        // Crew member i sits on row i + 2, below the two heading rows.
        const int row = i + 2;
        book.SetTextSRC(1, row, crewcol::LastName, lastName);
        book.SetTextSRC(1, row, crewcol::FirstName, QStringLiteral("JOHN"));
        book.SetTextSRC(1, row, crewcol::SignOnDate, signOn);
        book.SetNumberSRC(1, row, crewcol::WatchKeeper, 1);
        // A key of 0 leaves the key cell empty. The id text is the key times 100000 as a whole
        // number, so 43549.5 gives "4354950000".
        if (key > 0)
            book.SetNumberSRC(1, row, crewcol::CrewIdKey, key);
        book.SetTextSRC(1, row, crewcol::CrewId, QString::number(qint64(key * 100000)));
    }
};

TEST_F(CrewRegister, OldRegisterIsUpgradedAndWritten) {
    sheet::Book book;
    oldRegister(book, 4);
    // Rows 3 to 6 get SMITH, JONES, BROWN and GREEN. Rows 4 and 5 also get serials 11 and 12,
    // which must survive even though their texts give no date.
    addCrew(book, 1, "SMITH", "25/03/2019", 43549.5);
    addCrew(book, 4, "GREEN", "15/3/2019", 0);  // a one-digit month: still a date
    addCrew(book, 2, "JONES", "1/2/19", 0);     // too short to be read as a date
    addCrew(book, 3, "BROWN", "not a date", 0); // no date at all
    book.SetNumberSRC(1, 4, crewcol::SignOnSerial, 11);
    book.SetNumberSRC(1, 5, crewcol::SignOnSerial, 12);
    writeBook(book, registerFile());
    const QByteArray before = fileBytes(registerFile());
    // DataChanged is set beforehand so that the upgrade's own write can be seen to clear it.
    state().DataChanged = 1;

    OpenCrewDataBook();
    EXPECT_EQ(state().DataChanged, 0);
    EXPECT_NE(fileBytes(registerFile()), before);

    sheet::Book back;
    readBook(back, registerFile());
    // The upgrade writes the heading rows of the serial column and fills the two formulas. It
    // turns readable texts into serials (row 3 from 25/03/2019, row 6 from 15/3/2019) and formats
    // the key and serial cells as 0.00000.
    EXPECT_EQ(back.TextSRC(1, 1, crewcol::SignOnSerial), "SIGN ON");
    EXPECT_EQ(back.TextSRC(1, 2, crewcol::SignOnSerial), "SERIAL");
    EXPECT_FALSE(
        back.FormulaSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol).isEmpty());
    EXPECT_FALSE(back.FormulaSRC(1, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol).isEmpty());
    EXPECT_EQ(back.NumberSRC(1, 3, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
    EXPECT_EQ(back.NumberSRC(1, 4, crewcol::SignOnSerial), 11);
    EXPECT_EQ(back.NumberSRC(1, 5, crewcol::SignOnSerial), 12);
    EXPECT_EQ(back.NumberSRC(1, 6, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 15));
    EXPECT_EQ(back.CellStyle(1, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol).numberFormat,
              "0.00000");
    EXPECT_EQ(back.CellStyle(1, 5, crewcol::SignOnSerial).numberFormat, "0.00000");
}

TEST_F(CrewRegister, UpgradeFormulasFollowTheLocale) {
    for (const char* localeName : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(localeName);
        // TearDown and SetUp run by hand so each locale starts from a fresh program folder and
        // state.
        TearDown();
        SetUp();
        lib::UseLocale(QString::fromLatin1(localeName));
        SyncHolderLocale();
        sheet::Book book;
        oldRegister(book, 1);
        addCrew(book, 1, "SMITH", lib::FormatDMY(25, 3, 2019), 43549.5);
        writeBook(book, registerFile());
        OpenCrewDataBook();
        const sheet::Book& crew = CrewBook();
        // The formulas evaluate to the first year 2019 and the earliest key 43549.5, and their
        // local form uses the current locale's list separator.
        EXPECT_EQ(crew.NumberSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol), 2019);
        EXPECT_EQ(crew.NumberSRC(1, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol), 43549.5);
        EXPECT_EQ(crew.NumberSRC(1, 3, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
        EXPECT_TRUE(crew.FormulaLocalSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol)
                        .contains(lib::Locale().listSep));
    }
}

TEST_F(CrewRegister, UpgradedRegisterIsLeftOnDisk) {
    sheet::Book book;
    oldRegister(book, 1);
    addCrew(book, 1, "SMITH", "25/03/2019", 43549.5);
    writeBook(book, registerFile());
    OpenCrewDataBook(); // upgrades and writes
    const QByteArray upgraded = fileBytes(registerFile());
    const QDateTime stamp = QFileInfo(registerFile()).lastModified();

    // A second open finds nothing to upgrade and leaves both the file's bytes and its modification
    // time as they were.
    OpenCrewDataBook();
    EXPECT_EQ(fileBytes(registerFile()), upgraded);
    EXPECT_EQ(QFileInfo(registerFile()).lastModified(), stamp);
    EXPECT_EQ(CrewBook().NumberSRC(1, 3, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
}

TEST_F(CrewRegister, EmptyRegisterIsOpenedUnchanged) {
    sheet::Book book;
    // A count of 0 means no rows: the file stays byte for byte the same and the formulas are not
    // added.
    oldRegister(book, 0);
    writeBook(book, registerFile());
    const QByteArray before = fileBytes(registerFile());
    OpenCrewDataBook();
    EXPECT_EQ(fileBytes(registerFile()), before);
    EXPECT_TRUE(
        CrewBook().FormulaSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol).isEmpty());
}

TEST_F(CrewRegister, MissingRegisterIsMadeFromTheTemplate) {
    // With no register file present, opening copies the template byte for byte.
    OpenCrewDataBook();
    EXPECT_EQ(fileBytes(registerFile()), fileBytes(formsPath() + "CrewData.vts"));
}

TEST_F(CrewRegister, UnreadableRegisterLeavesNoOtherDepartmentInTheHolder) {
    // A leftover row from another department is put in the holder first; after the failed open,
    // the holder must no longer show it.
    CrewBook().SetTextSRC(1, 3, 1, QStringLiteral("OTHER DEPT"));
    QFile file(registerFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("garbage");
    file.close();
    MessageScript boxes{lib::vbOK};
    OpenCrewDataBook();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(CrewBook().TextSRC(1, 3, 1), "");
    // The damaged file itself is left as it was.
    EXPECT_EQ(fileBytes(registerFile()), "garbage");
}

TEST_F(CrewRegister, SaveTouchesOnlyItsOwnFlag) {
    OpenCrewDataBook();
    ASSERT_TRUE(QFile::remove(registerFile()));
    state().CalcDirty = -1;
    state().TableModified = 1;
    state().DataChanged = 1;
    // The register file was removed, so this save is the one that writes it, and only DataChanged
    // is cleared.
    SaveCrewDataBook();
    EXPECT_TRUE(QFile::exists(registerFile()));
    EXPECT_EQ(state().DataChanged, 0);
    EXPECT_EQ(state().CalcDirty, -1);
    EXPECT_EQ(state().TableModified, 1);

    // A failed save leaves the register marked as changed.
    state().DataChanged = 1;
    // A DataPath whose folder does not exist makes the save fail; after Abort the flag stays at 1
    // and CalcDirty is untouched.
    state().DataPath = dataPath() + QStringLiteral("gone/");
    MessageScript boxes{lib::vbAbort};
    SaveCrewDataBook();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_EQ(state().CalcDirty, -1);

    // With no file name, the save has nothing to write to and the flag stays set.
    state().CrewFileName.clear();
    SaveCrewDataBook(); // nothing to write to
    EXPECT_EQ(state().DataChanged, 1);
}

TEST_F(CrewRegister, RegisterThatCouldNotBeOpenedIsNeverSavedOverItsFile) {
    QFile file(registerFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("damaged but maybe recoverable");
    file.close();
    {
        MessageScript boxes{lib::vbOK};
        OpenCrewDataBook();
    }
    // The open failed, so the book is marked as not loaded. A later save must refuse, name the
    // file in its box and leave the damaged bytes alone.
    EXPECT_FALSE(state().CrewBookLoaded);
    state().DataChanged = 1;
    MessageScript boxes{lib::vbOK};
    EXPECT_FALSE(SaveCrewDataBook());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("TarvoCrewDk.vts")));
    EXPECT_EQ(fileBytes(registerFile()), "damaged but maybe recoverable");
    EXPECT_EQ(state().DataChanged, 1);
}

TEST_F(CrewRegister, CrewListSizes) {
    struct Case {
        int count;
        int listed;
        int size; // entries from 1
    };
    // In these cases the arrays hold the listed count plus 50 entries, never more than 100. The
    // list stops at 100 members even when the register counts 150.
    for (const Case& c :
         {Case{0, 0, 50}, Case{3, 3, 53}, Case{100, 100, 100}, Case{150, 100, 100}}) {
        SCOPED_TRACE(c.count);
        sheet::Book& book = CrewBook();
        book.clearAll();
        book.SetNumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol, c.count);
        // Keys differ by a thousandth per member, so each member gets its own id.
        for (int i = 1; i <= c.count; ++i)
            addCrew(book, i, QStringLiteral("CREW%1").arg(i), "25/03/2019", 43549.5 + i / 1000.0);
        LoadCrewList();
        const ProgramState& s = state();
        EXPECT_EQ(s.CrewCount, c.listed);
        // Entries count from 1, so each array has one more slot than its size.
        EXPECT_EQ(s.CrewLastName.size(), c.size + 1);
        EXPECT_EQ(s.CrewYearHigh.size(), c.size + 1);
        if (c.listed > 0) {
            EXPECT_EQ(s.CrewLastName[c.listed], QStringLiteral("CREW%1").arg(c.listed));
        }
        if (c.size > c.listed) {
            // Slots past the listed members stay empty.
            EXPECT_EQ(s.CrewLastName[c.listed + 1], "");
        }
        // The members past the list stay in the register.
        EXPECT_EQ(book.NumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol), c.count);
    }
}

TEST_F(CrewRegister, CrewListFields) {
    sheet::Book& book = CrewBook();
    book.SetNumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol, 2);
    addCrew(book, 1, "SMITH", "25/03/2019", 43549.5);
    book.SetTextSRC(1, 3, crewcol::Rank, QStringLiteral("MASTER"));
    // A rank order of 1.4 is expected to come through the list as 1.
    book.SetNumberSRC(1, 3, crewcol::RankOrder, 1.4);
    addCrew(book, 2, "JONES", "no date", 0);
    // Department 1 is expected to give the short name "Eng".
    state().CurDept = 1;
    LoadCrewList();
    const ProgramState& s = state();
    EXPECT_EQ(s.CrewLastName[1], "SMITH");
    EXPECT_EQ(s.CrewFirstName[1], "JOHN");
    EXPECT_EQ(s.CrewRank[1], "MASTER");
    EXPECT_EQ(s.CrewRankOrder[1], 1);
    EXPECT_EQ(s.CrewWatchKeeper[1], 1);
    EXPECT_EQ(s.CrewSignOnSerial[1], lib::DateSerial(2019, 3, 25));
    EXPECT_EQ(s.CrewIdSerial[1], 43549.5);
    EXPECT_EQ(s.CrewIdText[1], "4354950000");
    EXPECT_EQ(s.CrewStartYear[1], 2019);
    EXPECT_EQ(s.CrewYearLow[1], 2019);
    // A sign-on in 2019 gives a year range of 2019 to 2021. JONES has no date, so his serial,
    // start year and upper year are all 0.
    EXPECT_EQ(s.CrewYearHigh[1], 2021);
    EXPECT_EQ(s.CrewSignOnSerial[2], 0);
    EXPECT_EQ(s.CrewStartYear[2], 0);
    EXPECT_EQ(s.CrewYearHigh[2], 0);
    EXPECT_EQ(s.DeptShort, "Eng");
}

} // namespace

// The register's sign-on serial is the date whatever locale wrote the text beside it; a text
// is read only where no serial stands, and only when it can mean one date alone.
TEST(RegisterSignOnDate, SerialFirstThenTheTextReadHere) {
    const double march25 = lib::DateSerial(2019, 3, 25);
    const double april5 = lib::DateSerial(2019, 4, 5);
    const struct {
        const char* name;
        const char* locale;
        const char* text;
        // NaN marks a case with no serial cell. As the cases show, 0 and the year-1 serial -693270
        // are treated like no serial.
        double serial; // NaN: no serial cell
        std::optional<QDate> date;
    } cases[] = {
        {"en_GB text, en_US computer", "en_US", "05/04/2019", april5, QDate(2019, 4, 5)},
        {"ja_JP text, en_GB computer", "en_GB", "2019/03/25", march25, QDate(2019, 3, 25)},
        {"ar_EG text, en_US computer", "en_US", "25\u200f/3\u200f/2019", march25,
         QDate(2019, 3, 25)},
        {"serial with a time of day", "en_GB", "25/03/2019", march25 + 0.75, QDate(2019, 3, 25)},
        {"no serial: the text here", "en_GB", "25/03/2019", NAN, QDate(2019, 3, 25)},
        {"no serial: de_DE text here", "en_GB", "25.03.2019", NAN, QDate(2019, 3, 25)},
        {"no serial: Arabic-Indic digits", "ar_EG",
         "\u0662\u0665/\u0660\u0663/\u0662\u0660\u0661\u0669", NAN, QDate(2019, 3, 25)},
        {"serial 0: the text here", "en_GB", "25/03/2019", 0, QDate(2019, 3, 25)},
        {"year-1 serial: the text here", "en_GB", "25/03/2019", -693270, QDate(2019, 3, 25)},
        // A day above 12 tells day from month whatever order wrote the text.
        {"no serial, en_GB text, en_US computer", "en_US", "25/03/2019", NAN, QDate(2019, 3, 25)},
        {"serial 0, en_US text, en_GB computer", "en_GB", "03/25/2019", 0, QDate(2019, 3, 25)},
        // Day and month up to 12: either order could have written it.
        {"no serial, could be two dates", "en_US", "12/11/2018", NAN, std::nullopt},
        {"no serial, could be two dates here too", "en_GB", "05/04/2019", NAN, std::nullopt},
        {"serial 0, could be two dates", "en_GB", "01/02/2021", 0, std::nullopt},
        {"no serial, no date at all", "en_GB", "31/02/2019", NAN, std::nullopt},
        // A text that opens with its four-digit year names one date in every locale.
        {"serial 0, ja_JP text here", "en_GB", "2019/03/25", 0, QDate(2019, 3, 25)},
        {"year-1 serial, no text", "en_GB", "", -693270, std::nullopt},
        {"nothing", "en_GB", "", NAN, std::nullopt},
    };
    // Each case sets the locale and puts the text and any serial on row 3. It then checks both the
    // date and the whole-day serial, which is 0 when no date results; march25 + 0.75 gives March
    // 25 and drops the 0.75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::UseLocale(QString::fromLatin1(c.locale));
        sheet::Book book;
        book.SetTextSRC(1, 3, crewcol::SignOnDate, QString::fromUtf8(c.text));
        if (!std::isnan(c.serial))
            book.SetNumberSRC(1, 3, crewcol::SignOnSerial, c.serial);
        // No date is expected when neither the serial nor the text settles one, as for
        // "12/11/2018" read without a serial.
        EXPECT_EQ(RegisterSignOnDate(book, 3), c.date);
        const qint32 serial =
            c.date ? lib::DateSerial(c.date->year(), c.date->month(), c.date->day()) : 0;
        EXPECT_EQ(RegisterSignOnSerial(book, 3), serial);
    }
    // UseLocale is program-wide, and this plain TEST has no fixture teardown, so the locale is put
    // back for later tests.
    lib::UseLocale(QStringLiteral("en_GB"));
}

// A register written under en_GB and opened under en_US: no serial changes, each crew list
// date is the stored one, and a text that is no date here never becomes a serial.
TEST_F(CrewRegister, OpenedInAnotherLocaleKeepsEverySerial) {
    sheet::Book book;
    oldRegister(book, 4);
    book.SetNumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol, 4);
    addCrew(book, 1, "MILLER", "05/04/2019", 43560.5);
    addCrew(book, 2, "SANTOS", "25/03/2019", 43549.5);
    // Row 5 has a text only, and 12/11/2018 could mean two dates; row 6 holds a serial of 0.
    addCrew(book, 3, "OLDER", "12/11/2018", 43416.25);  // an earlier build's: text only
    addCrew(book, 4, "BROKEN", "05/04/2019", 43560.75); // an earlier build wrote a 0
    book.SetNumberSRC(1, 3, crewcol::SignOnSerial, lib::DateSerial(2019, 4, 5));
    book.SetNumberSRC(1, 4, crewcol::SignOnSerial, lib::DateSerial(2019, 3, 25));
    book.SetNumberSRC(1, 6, crewcol::SignOnSerial, 0);
    writeBook(book, registerFile());

    lib::UseLocale(QStringLiteral("en_US"));
    SyncHolderLocale();
    OpenCrewDataBook();
    const sheet::Book& crew = CrewBook();
    // The serials stored on rows 3 and 4 survive. Row 5 stays empty (type 0), row 6 keeps its 0,
    // and row 5's text is unchanged.
    EXPECT_EQ(crew.NumberSRC(1, 3, crewcol::SignOnSerial), lib::DateSerial(2019, 4, 5));
    EXPECT_EQ(crew.NumberSRC(1, 4, crewcol::SignOnSerial), lib::DateSerial(2019, 3, 25));
    EXPECT_EQ(crew.TypeSRC(1, 5, crewcol::SignOnSerial), 0);
    EXPECT_EQ(crew.NumberSRC(1, 6, crewcol::SignOnSerial), 0);
    EXPECT_EQ(crew.TextSRC(1, 5, crewcol::SignOnDate), "12/11/2018");
    LoadCrewList();
    // The crew list takes each date from the serial and gives 0 for both rows without a usable
    // one.
    EXPECT_EQ(state().CrewSignOnSerial[1], lib::DateSerial(2019, 4, 5));
    EXPECT_EQ(state().CrewSignOnSerial[2], lib::DateSerial(2019, 3, 25));
    EXPECT_EQ(state().CrewSignOnSerial[3], 0);
    EXPECT_EQ(state().CrewSignOnSerial[4], 0);
    // Puts both the locale and the holder's locale back, since the fixture's teardown does
    // neither.
    lib::UseLocale(QStringLiteral("en_GB"));
    SyncHolderLocale();
}

namespace {

class RegisterUpgrade : public CrewRegister {
protected:
    void SetUp() override {
        CrewRegister::SetUp();
        // These match the "Dk" and "c01" that writeWorkbook puts into the workbook file names.
        state().DeptShort = QStringLiteral("Dk");
        state().CalcFileExt = QStringLiteral("c01");
        QDir().mkpath(calcPath());
    }
    void TearDown() override {
        lib::UseLocale(QStringLiteral("en_GB"));
        SyncHolderLocale();
        CrewRegister::TearDown();
    }
    // A crew member's workbook whose header holds the sign-on serial (or a text).
    void writeWorkbook(const QString& lastName, double key, const sheet::Value& signOn) {
        sheet::Book workbook;
        // The header cell at row 2, column 53 of sheet 1 holds the sign-on as a number or, for the
        // TEXTBOOK case, as text.
        if (signOn.isNumber())
            workbook.SetNumberSRC(1, 2, 53, signOn.number);
        else
            workbook.SetTextSRC(1, 2, 53, signOn.text);
        // The id part is the key times 100000, as addCrew writes it. The second NOVAK row, keyed
        // 43416.25, therefore finds no workbook although its last name matches.
        writeBook(workbook, calcPath() + lib::MakeCrewCalcFileName(
                                             lastName, QString::number(qint64(key * 100000)),
                                             QStringLiteral("Dk"), QStringLiteral("c01")));
    }
};

} // namespace

// Rows of an earlier build hold the sign-on date as text only. Opened in either order, a row
// takes the serial its member's workbook holds; without one, only a text that can mean one
// date alone gives a serial, and a text that could mean two gives none. A serial that stands
// is never replaced.
TEST_F(RegisterUpgrade, TextOnlyRowsTakeTheWorkbooksSerialAndNothingGuessed) {
    const double nov12 = lib::DateSerial(2018, 11, 12), mar25 = lib::DateSerial(2019, 3, 25),
                 apr5 = lib::DateSerial(2019, 4, 5), feb1 = lib::DateSerial(2021, 2, 1);
    // Three workbooks: NOVAK and SANTOS hold serials, while TEXTBOOK holds only a text, which
    // gives its row no serial.
    writeWorkbook("NOVAK", 43416.5, sheet::Value::fromNumber(nov12));
    writeWorkbook("SANTOS", 43549.5, sheet::Value::fromNumber(mar25));
    writeWorkbook("TEXTBOOK", 44228.5, sheet::Value::fromText(QStringLiteral("01/02/2021")));
    const struct {
        const char* name;
        const char* text;
        double key;
        double serial;   // NaN: none in the register
        double expected; // NaN: still none
    } rows[] = {
        {"NOVAK", "12/11/2018", 43416.5, NAN, nov12},  // the workbook's, not a guess
        {"SANTOS", "25/03/2019", 43549.5, NAN, mar25}, // the workbook's
        {"KOVAC", "05/04/2019", 43560.5, NAN, NAN},    // no workbook, two dates
        {"SILVA", "25/03/2019", 43549.25, NAN, mar25}, // no workbook, one date
        {"TEXTBOOK", "01/02/2021", 44228.5, NAN, NAN}, // a workbook without a serial
        {"KEPT", "05/04/2019", 43560.75, apr5, apr5},  // a serial stands
        {"NOVAK", "12/11/2018", 43416.25, NAN, NAN},   // another NOVAK without a workbook
        {"YEARFIRST", "2021-02-01", 44228.25, NAN, feb1},
    };
    // Both locales must give the same results: the workbook serial comes first, and a text yields
    // a serial only when it can mean one date, as 25/03/2019 and 2021-02-01 do.
    for (const char* localeName : {"en_GB", "en_US"}) {
        SCOPED_TRACE(localeName);
        lib::UseLocale(QString::fromLatin1(localeName));
        SyncHolderLocale();
        sheet::Book book;
        // The count covers all eight rows, which are placed on rows 3 to 10.
        oldRegister(book, int(std::size(rows)));
        for (int i = 0; i < int(std::size(rows)); ++i) {
            addCrew(book, i + 1, QString::fromLatin1(rows[i].name),
                    QString::fromLatin1(rows[i].text), rows[i].key);
            if (!std::isnan(rows[i].serial))
                book.SetNumberSRC(1, i + 3, crewcol::SignOnSerial, rows[i].serial);
        }
        writeBook(book, registerFile());
        // Opening upgrades the text-only rows and writes the register back, which the reread below
        // checks.
        OpenCrewDataBook();
        sheet::Book saved;
        readBook(saved, registerFile());
        for (int i = 0; i < int(std::size(rows)); ++i) {
            SCOPED_TRACE(rows[i].name);
            // Each row is checked both in the holder and in the file written back, and its date
            // text must be left as written.
            for (const sheet::Book* b : std::array<const sheet::Book*, 2>{&CrewBook(), &saved}) {
                if (std::isnan(rows[i].expected))
                    EXPECT_EQ(b->TypeSRC(1, i + 3, crewcol::SignOnSerial), 0);
                else
                    EXPECT_EQ(b->NumberSRC(1, i + 3, crewcol::SignOnSerial), rows[i].expected);
                EXPECT_EQ(b->TextSRC(1, i + 3, crewcol::SignOnDate), rows[i].text);
            }
        }
    }
}
