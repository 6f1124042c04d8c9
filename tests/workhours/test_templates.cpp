// The template workbooks of the work/rest hours and the opening of a crew workbook.
#include "day_book.h"

#include "lib/clock.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_work_book.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"
#include "workhours/templates/templates.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

// The workbook template is built once, and then one month block is read back after some day rows
// are written into it. Row 11 is the first day row, and rows 1, 11, 383 and 755 must each carry a
// non-zero year mark.
TEST(Templates, CalcBookCarriesYearMarksAndMonthTotals) {
    sheet::Book book;
    BuildWorkDatTemplate(book);
    for (int row : {1, 11, 383, 755})
        EXPECT_NE(book.NumberSRC(kSheet, row, col::YearMark), 0) << row;
    // A month's totals from stored days, as the reports read them.
    const int first = MonthBlockRow(1, 2);
    // Before any day is stored, the block reports no data. The positive value checked later can
    // therefore only come from the days written below.
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthHasData), 0);
    // Two days are stored at offsets 3 and 4 of the block. Rest adds up to 15 + 8 = 23 and work to
    // 9 + 16 = 25.
    book.SetNumberSRC(kSheet, first + 3, col::DutyNo, 1);
    book.SetNumberSRC(kSheet, first + 3, col::WorkHrs, 9);
    book.SetNumberSRC(kSheet, first + 3, col::RestHrs, 15);
    book.SetNumberSRC(kSheet, first + 4, col::WorkHrs, 16);
    book.SetNumberSRC(kSheet, first + 4, col::RestHrs, 8);
    book.SetNumberSRC(kSheet, first + 4, col::FlagRest10, 1);
    book.SetNumberSRC(kSheet, first + 4, col::FlagWork14, 1);
    book.SetNumberSRC(kSheet, first + 4, col::PeriodsNonConform, 1);
    // Only the day with 35.5 is expected to count as a breach. The other day holds 36, so the
    // breach total comes out as 1.
    book.SetNumberSRC(kSheet, first + 4, col::Opa90Rest, 35.5);
    book.SetNumberSRC(kSheet, first + 3, col::Opa90Rest, 36);
    EXPECT_GT(book.NumberSRC(kSheet, first, col::MonthHasData), 0);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthRestTotal), 23);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthWorkTotal), 25);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, 85), 0);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, 86), 1);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, 87), 1);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthPeriodErrors), 1);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthOpa90Breaches), 1);
    // The block of the following month stays at 0, so the totals read only their own month's days.
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, MonthBlockRow(1, 3), 86), 0);
}

// With protection on, row 200 is open in columns 2, 3, 5 to 52 and 55 and locked in every other
// column up to 60. Row 5 is locked throughout.
TEST(Templates, InputGridOpensOnlyTheTypedColumns) {
    sheet::Book grid;
    BuildWrkTblTemplate(grid);
    EXPECT_TRUE(grid.EnableProtection());
    for (int c = 1; c <= 60; ++c) {
        const bool open = c == 2 || c == 3 || (c >= 5 && c <= 52) || c == 55;
        EXPECT_EQ(grid.isLocked(kSheet, 200, c), !open) << c;
        EXPECT_TRUE(grid.isLocked(kSheet, 5, c)) << c;
    }
    // The object texts are compared exactly, leading spaces included. The input grid carries two
    // objects and the viewer carries one.
    ASSERT_EQ(grid.ObjectCount(), 2);
    EXPECT_EQ(grid.ObjectText(1), " menu->");
    EXPECT_EQ(grid.ObjectText(2), "ex-->");
    sheet::Book viewer;
    BuildViewWrkTblTemplate(viewer);
    ASSERT_EQ(viewer.ObjectCount(), 1);
    EXPECT_EQ(viewer.ObjectText(1), " ---->");
}

// The month error counts of the input grid, fed by the day check's flags, answer whether the
// month holds errors and add up to the grand total of row 1.
TEST(Templates, InputGridCountsTheMonthsErrors) {
    DayBook book(2019, true);
    // As the window loads a crew member: its template, then his calendar and day formulas.
    BuildWrkTblTemplate(book.grid);
    BuildWorkBookCalendar(book.grid, 2019);
    SetDayFormulas(book.grid, 2019, QStringLiteral(","));
    SetTotalFormulas(book.grid, QStringLiteral(","));
    // Every day of March gets 11 hours of rest. Day 12 is then marked in all 48 half-hours, which
    // leaves it without rest, so March must come out with errors.
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), RestDuring({{0, 5}, {18, 24}}));
    book.setDay(book.row(2019, 3, 12), HourMarks(48, 'X'));
    book.checkMonths(2019, 3, 2019, 3);
    // The error check takes its year and month from the shared program state rather than from the
    // book. Pointing that state at April, which holds no marked day, must answer no errors.
    shell::state().CurYear = 2019;
    shell::state().ShownMonth = 3;
    EXPECT_TRUE(MonthHasErrors(book.ctx));
    EXPECT_GT(book.num(1, col::GridErrorTotal), 0);
    shell::state().ShownMonth = 4;
    EXPECT_FALSE(MonthHasErrors(book.ctx));
}

// Each test gets a temporary folder with Calcs and Forms subfolders, and the state paths point
// there. The work template is written into Forms so that a missing crew book can be laid out from
// it. The state is reset on both setup and teardown, so no test sees another test's paths or year.
class OpenBook : public ::testing::Test {
protected:
    void SetUp() override {
        shell::resetState();
        lib::SetLocaleInfo(lib::LocaleInfo{});
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Calcs"));
        QDir(dir.path()).mkpath(QStringLiteral("Forms"));
        shell::ProgramState& s = shell::state();
        s.CalcPath = dir.path() + QStringLiteral("/Calcs/");
        s.FormsPath = dir.path() + QStringLiteral("/Forms/");
        shell::FillProgramFiles();
        sheet::Book form;
        BuildWorkDatTemplate(form);
        form.Write(s.FormsPath + s.ProgramFiles[shell::kWorkDatTemplate], sheet::kFileTypeOwn);
    }
    void TearDown() override { shell::resetState(); }
    // The callback records every reported error number and answers 0. Tests can then compare
    // exactly which errors were reported and how many times.
    CrewBookOpen Open(const QString& name) {
        return OpenCrewWorkBook(name, 2019, [this](int n) {
            errors.push_back(n);
            return 0;
        });
    }
    QString calcFile(const QString& name) const { return shell::state().CalcPath + name; }
    // Because the ASSERT sits inside a void helper, a failed open only returns from the helper.
    // The calling test carries on without the file.
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(calcFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Marks the holder so that a test sees whether a failed open left it alone.
    void holdSomething() {
        work.SetTextSRC(kSheet, 1, 1, QStringLiteral("held before"));
        work.SetFileName(QStringLiteral("held.c01"));
        shell::state().CurYear = 2020;
    }
    void expectHolderKept() const {
        EXPECT_EQ(work.TextSRC(kSheet, 1, 1), "held before");
        EXPECT_EQ(work.FileName(), "held.c01");
        EXPECT_EQ(shell::state().CurYear, 2020);
    }
    QTemporaryDir dir;
    // This is the shared holder that a successful open fills and a failed open must leave as it
    // was.
    sheet::Book& work = shell::WorkBook();
    std::vector<int> errors;
};

TEST_F(OpenBook, MissingFileStartsANewBookFromTheTemplate) {
    // The clock is fixed and then reset right after the open, so nothing later reads the fixed
    // time. The new book takes its current year from the clock (1999 becomes 2024), while the
    // book's first year is the 2019 passed in.
    lib::SetClockForTests(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    shell::state().CurYear = 1999;
    EXPECT_EQ(Open(QStringLiteral("SMITH_Dk_1.c01")), CrewBookOpen::New);
    lib::ResetClockForTests();
    EXPECT_EQ(shell::state().CurYear, 2024);
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 1, col::BookFirstYear), 2019);
    // Row 11 is 1 January 2019, and 58 rows further down, row 69 holds 28 February.
    EXPECT_EQ(work.TextSRC(kSheet, 69, col::DayDate), "28/02/2019");
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 11, col::YearMark), 1);
    EXPECT_TRUE(errors.empty());
}

// A workbook made where a new one is being laid out (a restore, another copy of the program)
// is never saved over by the book laid out: its save is refused and the file stays as made.
TEST_F(OpenBook, AWorkbookMadeWhileANewOneIsLaidOutIsNeverSavedOver) {
    const QString name = QStringLiteral("SMITH_Dk_1.c01");
    const QByteArray made("his months, restored meanwhile");
    // The watch runs on each read the open makes. The first read that finds no file creates one,
    // so a workbook appears after the open has decided to lay out a new one.
    const sheet::ReadWatch watch = [&](const QString&) {
        if (!QFile::exists(calcFile(name)))
            writeFile(name, made);
    };
    sheet::SetReadWatchForTests(&watch);
    const CrewBookOpen opened = Open(name);
    sheet::SetReadWatchForTests(nullptr);
    ASSERT_EQ(opened, CrewBookOpen::New);
    // The save has to throw ReplacedSince. If it returns normally, the test fails, and the file
    // contents are checked either way.
    try {
        work.Write(calcFile(name), sheet::kFileTypeOwn);
        ADD_FAILURE() << "the new book was saved over the workbook made meanwhile";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::ReplacedSince);
    }
    QFile file(calcFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), made);
}

TEST_F(OpenBook, ExistingFileIsTakenUnchanged) {
    sheet::Book stored;
    BuildWorkDatTemplate(stored);
    stored.SetNumberSRC(kSheet, 1, col::BookFirstYear, 2017);
    stored.SetTextSRC(kSheet, 11, col::DayDate, QStringLiteral("kept"));
    stored.Write(calcFile(QStringLiteral("JONES_Dk_2.c01")), sheet::kFileTypeOwn);
    // Unlike the new-book path, opening an existing book leaves the current year untouched. The
    // stored values and the full path come through as written.
    shell::state().CurYear = 2018;
    EXPECT_EQ(Open(QStringLiteral("JONES_Dk_2.c01")), CrewBookOpen::Existing);
    EXPECT_EQ(shell::state().CurYear, 2018);
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 1, col::BookFirstYear), 2017);
    EXPECT_EQ(work.TextSRC(kSheet, 11, col::DayDate), "kept");
    EXPECT_EQ(work.FileName(), calcFile(QStringLiteral("JONES_Dk_2.c01")));
}

TEST_F(OpenBook, RefusesNamesThatLeaveTheFolder) {
    holdSomething();
    // Names with a folder part, a parent reference or no text at all must each fail. Four names
    // give four reports of 52.
    for (const char* name : {"../Forms/QWorkDat.vts", "a/b.c01", "..", ""})
        EXPECT_EQ(Open(QString::fromLatin1(name)), CrewBookOpen::Failed);
    expectHolderKept();
    EXPECT_EQ(errors, std::vector<int>(4, 52));
}

TEST_F(OpenBook, DamagedFileIsShownByNameAndChangesNothing) {
    const QString name = QStringLiteral("BAD_Dk_3.c01");
    writeFile(name, "not a workbook");
    holdSomething();
    // Without a callback, the failure goes to a message box. The script answers OK to it, and
    // exactly one box must name the file and the error.
    lib::MessageScript boxes{lib::vbOK};
    EXPECT_EQ(OpenCrewWorkBook(name, 2019), CrewBookOpen::Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(name)) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Error 20004")));
    expectHolderKept();
}

TEST_F(OpenBook, UnreadableFileOffersRetryThenIgnoreAndFails) {
    const QString name = QStringLiteral("LOCKED_Dk_4.c01");
    writeFile(name, "whatever");
    // Clearing every permission bit is meant to make the file unreadable. If it can still be
    // opened, the process has rights that bypass the bits and the test is skipped.
    QFile::setPermissions(calcFile(name), QFileDevice::Permissions());
    if (QFile(calcFile(name)).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    holdSomething();
    // Retry runs the failing read again, and the second box answers Ignore, which ends the open
    // with Failed. That gives exactly two boxes.
    lib::MessageScript boxes{lib::vbRetry, lib::vbIgnore};
    EXPECT_EQ(OpenCrewWorkBook(name, 2019), CrewBookOpen::Failed);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].buttons, lib::vbAbortRetryIgnore);
    expectHolderKept();
}

// A stored book that may be written but not read is no new member's book: the open fails with
// the system's reason and nothing is laid out to be saved over it. Where the tests run with
// rights that read any file, the open runs in a child process as a user without them.
TEST_F(OpenBook, ABookThatMayBeWrittenButNotReadIsNeverTakenForANewOne) {
    const QString name = QStringLiteral("LOCKED_Dk_6.c01");
    writeFile(name, "a crew member's whole record");
    ASSERT_TRUE(
        QFile::setPermissions(calcFile(name), QFileDevice::WriteOwner | QFileDevice::WriteOther));
    // The folder stays searchable and readable for others so that a child running as another user
    // can reach the file, whose own bits still deny reading.
    const auto searchable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), searchable));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A root child drops its group before its user, since a process that has already given up
        // root can no longer change its group. If either call fails, the child exits with 9.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(9);
        int reported = 0;
        // The callback keeps the last reported number and answers abort, so no retry loop runs in
        // the child.
        const CrewBookOpen opened = OpenCrewWorkBook(name, 2019, [&](int n) {
            reported = n;
            return int(lib::kErrAbort);
        });
        ::_exit(opened == CrewBookOpen::New                ? 1
                : opened != CrewBookOpen::Failed           ? 2
                : reported != sheet::err::PermissionDenied ? 3
                                                           : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 1: taken for a new book; 2: opened; 3: another reason reported; 9: no other user to be.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read rights are given back only to confirm that the record was not overwritten.
    QFile::setPermissions(calcFile(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile stored(calcFile(name));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "a crew member's whole record");
}

TEST_F(OpenBook, RetriedStepRunsAgain) {
    const QString name = QStringLiteral("BAD_Dk_5.c01");
    writeFile(name, "not a workbook");
    // The callback answers 4 twice and then 3. A count of 3 shows that each 4 ran the failing step
    // again and that the 3 ended the open as Failed.
    int asked = 0;
    EXPECT_EQ(OpenCrewWorkBook(name, 2019, [&](int) { return ++asked < 3 ? 4 : 3; }),
              CrewBookOpen::Failed);
    EXPECT_EQ(asked, 3);
}

} // namespace
