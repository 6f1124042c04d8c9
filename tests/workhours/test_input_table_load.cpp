#include "input_table_fixture.h"

#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/cell_access.h"
#include "workhours/errors_table/errors_table_sheet.h"
#include "workhours/exceptions/exception_sheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace workhours;
using inputtest::InputTableTest;
using lib::MessageScript;

class CrewLoad : public InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("SMITH"), QDate(2019, 5, 2));
        addCrew(2, QStringLiteral("JONES"), QDate(2020, 1, 20), /*complete=*/false);
        addCrew(3, QStringLiteral("BROWN"), QDate(2016, 7, 1));
        reloadCrew();
    }
};

TEST_F(CrewLoad, AnIncompleteRecordIsRefusedWithItsBox) {
    MessageScript script{MessageScript::kPressEnter};
    EXPECT_EQ(load(2), CrewChoice::Refused);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().title, QStringLiteral("Crew Data not Completed"));
    EXPECT_EQ(shelltest::flat(script.last()),
              QStringLiteral("JONES  Crew Data|NOT Completed !!||Therefore, Edit Crew Data is "
                             "N/A|in order to proceed you have to check|and retype missing data "
                             "info||"));
    EXPECT_FALSE(table->loaded());
}

TEST_F(CrewLoad, OnlyEnterOrLoadStartsALoad) {
    shell::ProgramState& s = shell::state();
    s.CalcFileName = QStringLiteral("kept");
    s.CurYear = 2001;
    EXPECT_EQ(table->ChooseCrew(1, /*enterOrLoad=*/false), CrewChoice::Ignored);
    EXPECT_EQ(s.CalcFileName, QStringLiteral("kept"));
    EXPECT_EQ(s.CurYear, 2001);
    // An empty list row loads nothing either.
    EXPECT_EQ(table->ChooseCrew(7, true), CrewChoice::Ignored);
    EXPECT_FALSE(table->loaded());
}

TEST_F(CrewLoad, ANewMemberStartsFromHisCalendarAndIsWrittenAtCrewMenu) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    const shell::ProgramState& s = shell::state();
    EXPECT_EQ(table->FirstYear(), 2019);
    EXPECT_EQ(table->LastYear, 2021);
    EXPECT_EQ(s.CurYear, 2020);
    EXPECT_EQ(s.ShownMonth, 3);
    EXPECT_EQ(s.CalcFileName, calcFile(1));
    EXPECT_EQ(s.MonthBaseRow, dayRow(3, 1) - 1);
    EXPECT_EQ(text(dayRow(3, 15), col::DayDate), QStringLiteral("15/03/2020"));
    EXPECT_EQ(table->f2.TextSRC(1, 1, 5), QStringLiteral("SMITH"));
    EXPECT_EQ(table->f2.TextSRC(1, 2, 55), QStringLiteral("YES"));

    // Crew Menu without an edit writes nothing.
    table->CrewMenu();
    EXPECT_FALSE(QFile::exists(calcFile(1)));

    ASSERT_EQ(load(1), CrewChoice::Loaded);
    ASSERT_TRUE(type(dayRow(3, 2), col::DutyNo, QStringLiteral("1")));
    EXPECT_EQ(num(dayRow(3, 2), col::SeaPort), 1);
    EXPECT_EQ(text(dayRow(3, 2), col::FirstHalfHour), QStringLiteral("X"));
    EXPECT_EQ(num(dayRow(3, 2), col::RestHrs), 16);
    table->CrewMenu();
    ASSERT_TRUE(QFile::exists(calcFile(1)));
    EXPECT_EQ(s.CalcDirty, 0);

    // Read back: the day, its results and the header as entered.
    sheet::Book saved;
    readBook(saved, calcFile(1));
    const int r = dayRow(3, 2);
    EXPECT_EQ(NumberAt(saved, r, col::DutyNo), 1);
    EXPECT_EQ(saved.TextSRC(1, r, col::FirstHalfHour), QStringLiteral("X"));
    EXPECT_EQ(NumberAt(saved, r, col::RestHrs), 16);
    EXPECT_EQ(NumberAt(saved, r, col::LeastRest24h), NumberAt(table->f1, r, col::LeastRest24h));
    EXPECT_EQ(saved.TextSRC(1, hdr::LastNameRow, hdr::LastNameCol), QStringLiteral("SMITH"));
    EXPECT_EQ(saved.TextSRC(1, hdr::CrewIdRow, hdr::CrewIdCol), s.CrewIdText[1]);
    EXPECT_EQ(NumberAt(saved, 1, col::BookFirstYear), 2019);

    // Reloaded, the grid holds the day again.
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    EXPECT_EQ(num(r, col::DutyNo), 1);
    EXPECT_EQ(num(r, col::RestHrs), 16);
}

TEST_F(CrewLoad, TodayAfterTheBookYearsShowsItsLastYearAndSavesIt) {
    lib::SetClockForTests(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    EXPECT_EQ(shell::state().CurYear, 2021);
    const int r = dayRow(6, 3);
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("4")));
    table->CrewMenu();
    sheet::Book saved;
    readBook(saved, calcFile(1));
    EXPECT_EQ(NumberAt(saved, r, col::DutyNo), 4);
    EXPECT_EQ(saved.TextSRC(1, r, col::DayDate), QStringLiteral("03/06/2021"));
}

TEST_F(CrewLoad, ADamagedBookLoadsNothingAndKeepsTheOpenOne) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    ASSERT_TRUE(type(dayRow(3, 2), col::DutyNo, QStringLiteral("1")));
    table->CrewMenu();
    const QString firstFile = shell::state().CalcFileName;
    const double held = NumberAt(shell::WorkBook(), dayRow(3, 2), col::DutyNo);

    QFile bad(calcFile(3));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a workbook at all");
    bad.close();
    {
        MessageScript script{MessageScript::kPressEnter};
        EXPECT_EQ(load(3), CrewChoice::Failed);
        EXPECT_EQ(script.count(), 1); // the user is told
    }
    EXPECT_EQ(shell::state().CalcFileName, firstFile);
    EXPECT_EQ(NumberAt(shell::WorkBook(), dayRow(3, 2), col::DutyNo), held);
    EXPECT_EQ(table->CrewIndex, 1);
}

TEST_F(CrewLoad, AnUnsavedBookIsSavedOrGivenUpBeforeAnotherMemberReplacesIt) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    shell::state().CalcDirty = -1;
    {
        MessageScript script{lib::vbNo};
        EXPECT_EQ(load(3), CrewChoice::Loaded);
        EXPECT_EQ(script.last().title, QStringLiteral("Ruru Vure Dada Devuz"));
    }
    EXPECT_EQ(table->CrewIndex, 3);
    EXPECT_EQ(shell::state().CalcDirty, 0);
}

TEST_F(CrewLoad, EachLoadWritesTheMembersOwnCalendar) {
    // SMITH's book starts in 2019 (28 February); BROWN's in 2016 (29 February on the same row).
    ASSERT_EQ(load(3), CrewChoice::Loaded);
    const int feb29 = DayRowOf(2016, 2016, 2, 29);
    EXPECT_EQ(text(feb29, col::DayDate), QStringLiteral("29/02/2016"));
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    EXPECT_TRUE(blank(feb29, col::DayDate));
    EXPECT_TRUE(blank(feb29, col::DayNo));
}

TEST_F(CrewLoad, ABookLaidOutFromAnotherYearKeepsItsOwnYears) {
    // A book first written when the member's sign-on year was 2018.
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    ASSERT_TRUE(type(dayRow(3, 2), col::DutyNo, QStringLiteral("1")));
    table->CrewMenu();
    sheet::Book book;
    readBook(book, calcFile(1));
    book.SetNumberSRC(1, 1, col::BookFirstYear, 2018);
    writeBook(book, calcFile(1));
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    EXPECT_EQ(table->FirstYear(), 2018);
    EXPECT_EQ(table->LastYear, 2020);
}

TEST_F(CrewLoad, MonthChangesWriteBackOnlyAnEditedMonth) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    sheet::Book& book = shell::WorkBook();
    table->ChangeMonth(4);
    table->ChangeMonth(3);
    EXPECT_TRUE(IsBlank(book, dayRow(3, 1), col::DutyNo));
    EXPECT_EQ(shell::state().TableModified, 0);

    ASSERT_TRUE(type(dayRow(3, 1), col::DutyNo, QStringLiteral("2")));
    table->ChangeMonth(4);
    EXPECT_EQ(NumberAt(book, dayRow(3, 1), col::DutyNo), 2);
    EXPECT_EQ(book.TextSRC(1, dayRow(3, 1), col::DayDate), QStringLiteral("01/03/2020"));
    EXPECT_EQ(table->MonthEdited, 0);
}

TEST_F(CrewLoad, LeavingAnEditedMonthBringsTheFollowingDaysUpToDate) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    // Two weeks of watches across the end of March, checked and written back.
    table->ChangeMonth(4);
    for (int d = 1; d <= 7; ++d)
        ASSERT_TRUE(type(dayRow(4, d), col::DutyNo, QStringLiteral("1")));
    table->ChangeMonth(3);
    for (int d = 24; d <= 31; ++d)
        ASSERT_TRUE(type(dayRow(3, d), col::DutyNo, QStringLiteral("1")));
    table->ChangeMonth(4);
    const double before = NumberAt(shell::WorkBook(), dayRow(4, 3), col::Rest7Days);
    EXPECT_EQ(before, 7 * 16);

    // 31 March worked round the clock: the 7-day rest of 3 April, and of 7 April whose 168-hour
    // windows still reach into 31 March, drops by 16 hours, in the grid and in the book,
    // without April being edited.
    table->ChangeMonth(3);
    markDay(dayRow(3, 31), std::string(48, 'X'));
    ASSERT_TRUE(type(dayRow(3, 31), col::FirstHalfHour, QStringLiteral("X")));
    table->ChangeMonth(4);
    EXPECT_EQ(num(dayRow(4, 3), col::Rest7Days), 6 * 16);
    EXPECT_EQ(NumberAt(shell::WorkBook(), dayRow(4, 3), col::Rest7Days), 6 * 16);
    EXPECT_EQ(NumberAt(shell::WorkBook(), dayRow(4, 7), col::Rest7Days), 6 * 16);
}

TEST_F(CrewLoad, AFailedSaveKeepsTheBookMarkedUnsaved) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    ASSERT_TRUE(type(dayRow(3, 2), col::DutyNo, QStringLiteral("1")));
    // A folder stands where the file would go, so the write fails whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(calcFile(1)));
    MessageScript script{lib::vbAbort};
    table->CrewMenu();
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(shell::state().CalcDirty, -1);
    EXPECT_TRUE(QFileInfo(calcFile(1)).isDir());
}

} // namespace

namespace {
TEST_F(CrewLoad, CrewMenuReportsAMonthWithNonConformances) {
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    const int r = dayRow(3, 3);
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("1")));
    markDay(r, std::string(48, 'X'));
    ASSERT_TRUE(type(r, col::FirstHalfHour, QStringLiteral("X")));
    EXPECT_TRUE(table->CrewMenu());
    // The stored day keeps its breaches for the reports.
    sheet::Book saved;
    readBook(saved, calcFile(1));
    EXPECT_EQ(NumberAt(saved, r, col::FlagRest10), 1);
    EXPECT_EQ(NumberAt(saved, r, col::RestHrs), 0);
}

// A register and its members' books written under one locale, then loaded and saved under
// another: each book keeps the sign-on serial the register holds, and a member whose register
// row holds only a text that is no date there keeps the date his book holds, never a 0.
struct LocaleMove {
    const char* writer;
    const char* reader;
};

// A test that moves between locales and leaves en_GB behind.
class AcrossLocales : public InputTableTest, public ::testing::WithParamInterface<LocaleMove> {
protected:
    void TearDown() override {
        InputTableTest::TearDown();
        lib::UseLocale(QStringLiteral("en_GB"));
        shell::SyncHolderLocale();
    }
};

class SignOnAfterALocaleMove : public AcrossLocales {
protected:
    void useLocale(const char* name) {
        lib::UseLocale(QString::fromLatin1(name));
        shell::SyncHolderLocale();
        reloadCrew();
    }
    // Loads member n, records a day of the shown month and saves his book.
    double saveAndReadSignOn(int n, int day) {
        EXPECT_EQ(load(n), CrewChoice::Loaded) << n;
        EXPECT_TRUE(type(dayRow(3, day), col::DutyNo, QStringLiteral("1"))) << n;
        table->CrewMenu();
        sheet::Book saved;
        readBook(saved, calcFile(n));
        return NumberAt(saved, hdr::SignOnRow, hdr::SignOnCol);
    }
};

TEST_P(SignOnAfterALocaleMove, EveryBookKeepsItsSignOnSerial) {
    const LocaleMove& move = GetParam();
    const QDate signOn[] = {QDate(2019, 4, 5), QDate(2019, 3, 25), QDate(2018, 11, 12),
                            QDate(2019, 3, 25)};
    const auto serialOf = [&](int n) {
        const QDate& d = signOn[n - 1];
        return double(lib::DateSerial(d.year(), d.month(), d.day()));
    };
    lib::UseLocale(QString::fromLatin1(move.writer));
    shell::SyncHolderLocale();
    addCrew(1, QStringLiteral("MILLER"), signOn[0]);
    addCrew(2, QStringLiteral("SANTOS"), signOn[1]);
    addCrew(3, QStringLiteral("OLDER"), signOn[2]);
    addCrew(4, QStringLiteral("SILVA"), signOn[3]);
    reloadCrew();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(saveAndReadSignOn(n, 2), serialOf(n)) << n;
    // Rows as an earlier build left them: the sign-on text alone, one that could mean two
    // dates and one that can mean one only.
    for (const int row : {5, 6})
        shell::CrewBook().ClearRange(row, shell::crewcol::SignOnSerial, row,
                                     shell::crewcol::SignOnSerial, 3);

    useLocale(move.reader);
    EXPECT_EQ(shell::state().CrewSignOnSerial[3], 0) << "never a guess";
    EXPECT_EQ(shell::state().CrewSignOnSerial[4], serialOf(4));
    EXPECT_EQ(saveAndReadSignOn(3, 3), serialOf(3));
    // The start-up's upgrade takes the serial of the member's own book.
    shell::UpgradeCrewDataBook();
    EXPECT_EQ(shell::CrewBook().NumberSRC(1, 5, shell::crewcol::SignOnSerial), serialOf(3));
    EXPECT_EQ(shell::CrewBook().NumberSRC(1, 6, shell::crewcol::SignOnSerial), serialOf(4));
    reloadCrew();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(saveAndReadSignOn(n, 4), serialOf(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(CrewLoad, SignOnAfterALocaleMove,
                         ::testing::Values(LocaleMove{"en_GB", "en_US"},
                                           LocaleMove{"en_US", "en_GB"}));

} // namespace

namespace {

// A book written on a computer that writes dates day first, opened on computers of other
// orders: the input grid, its errors table and the exception sheet show every day in this
// computer's order, and a save leaves the book's own date texts as they were.
using DaysInThisComputersOrder = AcrossLocales;

TEST_P(DaysInThisComputersOrder, TheGridAndItsSheetsShowTheDaysHere) {
    const char* march15 = GetParam().writer; // the date as this computer writes it
    lib::UseLocale(QStringLiteral("en_GB"));
    shell::SyncHolderLocale();
    addCrew(1, QStringLiteral("MILLER"), QDate(2019, 4, 5));
    reloadCrew();
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    ASSERT_TRUE(type(dayRow(3, 15), col::DutyNo, QStringLiteral("1")));
    table->CrewMenu();

    // The program started on the other computer.
    lib::UseLocale(QString::fromLatin1(GetParam().reader));
    shell::SyncHolderLocale();
    table = std::make_unique<InputTable>();
    ASSERT_TRUE(table->Load());
    table->f1Menu = &menu;
    reloadCrew();
    ASSERT_EQ(load(1), CrewChoice::Loaded);
    const int row = dayRow(3, 15);
    EXPECT_EQ(text(row, col::DayDate), QString::fromUtf8(march15));

    sheet::Book errors;
    errtable::BuildErrorsTableTemplate(errors);
    errtable::FillErrorsTable(errors, table->f1, table->f2, shell::state().MonthBaseRow, 0);
    EXPECT_EQ(errors.TextSRC(1, 11 + 15, 2), QString::fromUtf8(march15));

    sheet::Book exceptions;
    BuildExceptionSheet(exceptions, ExceptionKind::Day24);
    FillExceptionSheet(exceptions, table->f1, row, ExceptionKind::Day24);
    EXPECT_EQ(exceptions.TextSRC(1, 4, 4), QString::fromUtf8(march15));

    ASSERT_TRUE(type(dayRow(3, 16), col::DutyNo, QStringLiteral("1")));
    table->CrewMenu();
    sheet::Book saved;
    readBook(saved, calcFile(1));
    EXPECT_EQ(NumberAt(saved, dayRow(3, 16), col::DutyNo), 1);
    for (const int day : {15, 16, 17})
        EXPECT_EQ(saved.TextSRC(1, dayRow(3, day), col::DayDate),
                  QStringLiteral("%1/03/2020").arg(day));
}

// writer: how the reader's locale writes 15 March 2020.
INSTANTIATE_TEST_SUITE_P(CrewLoad, DaysInThisComputersOrder,
                         ::testing::Values(LocaleMove{"03/15/2020", "en_US"},
                                           LocaleMove{"15.03.2020", "de_DE"},
                                           LocaleMove{"2020/03/15", "ja_JP"}));

} // namespace
