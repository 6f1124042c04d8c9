/*
 * Fills the errors table from one month of day results and reads back what it shows. The fixture
 * builds a 2020 calendar grid, a header strip with the crew's name and two further entries, and an
 * empty table template. day() then writes the results the checks would leave on a day. fill() runs
 * FillErrorsTable over grid and header from base, and at() and verdict() read the filled table.
 * The window tests build TblWrkErrors on the same three books, and they route printing through a
 * hook that TearDown clears.
 */
#include "../shell/shell_fixture.h"

#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/print_book.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/errors_table/errors_table_sheet.h"
#include "workhours/errors_table/tbl_wrk_errors.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace workhours;
namespace et = workhours::errtable;

// A grid holding one month (May 2020) of the input table, and its header strip.
class ErrorsTable : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        BuildWorkBookCalendar(grid, 2020);
        // With base one row before May's block, base + d is the row of 1 May for d = 1 and of 31
        // May for d = 31.
        base = MonthBlockRow(0, 5) - 1;
        header.SetTextSRC(1, 1, 5, QStringLiteral("SMITH"));
        header.SetTextSRC(1, 1, 29, QStringLiteral("John"));
        header.SetTextSRC(1, 1, 55, QStringLiteral("AB"));
        header.SetTextSRC(1, 2, 55, QStringLiteral("YES"));
        et::BuildErrorsTableTemplate(table);
    }
    // A recorded day with the results the checks leave: the N/C mark when its periods break
    // the rule and no 24-hour exception allows them (under the exception, the longest of 6
    // hours and the next two of an hour or more must make 10).
    void day(int d, double work, double p1, double p2 = 0, double p3 = 0,
             bool exception24 = false) {
        // Rest, least rest in 24 hours and the 7-day rest all follow from the work hours, the last
        // as if every day of the week were alike. For example, work 10 gives rest 14 and a 7-day
        // rest of 98.
        const int s = base + d;
        grid.SetNumberSRC(1, s, col::WorkHrs, work);
        grid.SetNumberSRC(1, s, col::RestHrs, 24 - work);
        grid.SetNumberSRC(1, s, col::LeastRest24h, 24 - work);
        grid.SetNumberSRC(1, s, col::Rest7Days, 7 * (24 - work));
        // The count comes from the non-zero periods only: 7 + 3 + 0 counts 2, and a day with no
        // rest at all (p1 = 0) still counts 1.
        grid.SetNumberSRC(1, s, col::PeriodCount, p3 > 0 ? 3 : (p2 > 0 ? 2 : 1));
        grid.SetNumberSRC(1, s, col::PeriodLongest, p1);
        grid.SetNumberSRC(1, s, col::PeriodSecond, p2);
        grid.SetNumberSRC(1, s, col::PeriodThird, p3);
        if (exception24)
            grid.SetNumberSRC(1, s, col::Exc24Flag, 1);
        // Periods under an hour add nothing to the exception's 10. For 6 + 2 + 1.5 under the
        // exception the sum is 9.5, so it is not kept and N/C is set. For 6 + 2 + 2 the sum is 10,
        // so it is kept. A p1 of 24 is a full rest day and is never marked.
        const auto counted = [](double p) { return p >= 1 ? p : 0; };
        const bool exceptionKept = p1 >= 6 && p1 + counted(p2) + counted(p3) >= 10;
        if (p1 != 24 && (p1 < 6 || p1 + p2 < 10) && !(exception24 && exceptionKept))
            grid.SetNumberSRC(1, s, col::PeriodsNonConform, 1);
    }
    void fill(int opa90Mode = 0) { et::FillErrorsTable(table, grid, header, base, opa90Mode); }
    // Day d sits on table row 11 + d. displayText gives the cell as shown, so numbers come back
    // with their one decimal.
    QString at(int d, int c) const { return table.displayText(1, 11 + d, c); }
    QString verdict() const { return et::ErrorsTableVerdict(table); }

    sheet::Book grid, header, table;
    int base = 0;
};

// Row 42 is day 31: column 1 holds its day number and column 2 its date text.
TEST_F(ErrorsTable, CrewLinesAndDates) {
    fill();
    EXPECT_EQ(table.TextSRC(1, 2, 3), QStringLiteral("SMITH"));
    EXPECT_EQ(table.TextSRC(1, 3, 3), QStringLiteral("John"));
    EXPECT_EQ(table.TextSRC(1, 2, 12), QStringLiteral("AB"));
    EXPECT_EQ(table.TextSRC(1, 3, 13), QStringLiteral("YES"));
    EXPECT_EQ(at(31, 2), QStringLiteral("31/05/2020"));
    EXPECT_EQ(table.NumberSRC(1, 42, 1), 31);
    // Dates but no numbers.
    EXPECT_EQ(verdict(), QStringLiteral("NO AVAILABLE WORK/REST DATA !!"));
}

TEST_F(ErrorsTable, PeriodMarks) {
    struct Case {
        double p1, p2, p3;
        QString n, o, p;
        bool exception24 = false;
    };
    const Case cases[] = {
        {24, 0, 0, QStringLiteral("24.0"), QString(), QString()},
        {7, 3, 0, QStringLiteral("7.0"), QStringLiteral("3.0"), QString()},
        {7, 2.5, 0, QStringLiteral("7.0"), QStringLiteral("2.5 N/C"), QString()},
        {5, 4, 1, QStringLiteral("5.0 N/C"), QStringLiteral("4.0"), QStringLiteral("1.0 N/C")},
        {6, 2, 2, QStringLiteral("6.0"), QStringLiteral("2.0 N/C"), QStringLiteral("2.0 N/C")},
        {8, 2, 1, QStringLiteral("8.0"), QStringLiteral("2.0"), QStringLiteral("1.0")},
        // A 24-hour exception within its limits: no mark.
        {6, 2, 2, QStringLiteral("6.0"), QStringLiteral("2.0"), QStringLiteral("2.0"), true},
        {6, 3.5, 2, QStringLiteral("6.0"), QStringLiteral("3.5"), QStringLiteral("2.0"), true},
        // An exception short of its division: the longest marked under 6 hours, the others
        // only while the three make under 10 ...
        {6, 2, 1.5, QStringLiteral("6.0"), QStringLiteral("2.0 N/C"), QStringLiteral("1.5 N/C"),
         true},
        {5, 3, 3, QStringLiteral("5.0 N/C"), QStringLiteral("3.0"), QStringLiteral("3.0"), true},
        // ... and never marks a period the ordinary division leaves unmarked.
        {5, 4.5, 0.5, QStringLiteral("5.0 N/C"), QStringLiteral("4.5"), QStringLiteral("0.5 N/C"),
         true},
    };
    int d = 1;
    // The cases fill days 1 to 11 in order, each with work hours of 24 less its periods, so that
    // its rest equals them.
    for (const Case& c : cases)
        day(d++, 24 - c.p1 - c.p2 - c.p3, c.p1, c.p2, c.p3, c.exception24);
    fill();
    d = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(at(d, 14), c.n) << d;
        EXPECT_EQ(at(d, 15), c.o) << d;
        EXPECT_EQ(at(d, 16), c.p) << d;
        // The expected summary is worked out from the longest and second period columns only.
        EXPECT_EQ(at(d, 17),
                  c.n.endsWith(QStringLiteral("N/C")) || c.o.endsWith(QStringLiteral("N/C"))
                      ? QStringLiteral("N/C")
                      : QStringLiteral("OK"))
            << d;
        ++d;
    }
    // Day 7 is the 6 + 2 + 2 day kept under the exception, and column 18 marks its applied 24-hour
    // exception.
    EXPECT_EQ(at(7, 18), QStringLiteral("X"));
    // Three periods break the ordinary division, not the exception's.
    EXPECT_EQ(at(5, 13), QStringLiteral("3 N/C"));
    // Day 9 is 6 + 2 + 1.5 under the exception: its periods are marked, but its count of three is
    // not.
    EXPECT_EQ(at(9, 13), QStringLiteral("3"));
    EXPECT_EQ(verdict(), QStringLiteral("ERRORS FOUND !!"));
}

// A month whose only event is a 6 + 2 + 2 day with a 24-hour exception applied, or a 7-day
// rest of 72 hours with a 7-day exception: no error.
TEST_F(ErrorsTable, LawfulExceptionsAreNoErrors) {
    day(3, 14, 6, 2, 2, true);
    day(4, 12, 12);
    // day() has already stored 7 × 12 = 84, and this overwrites it with the 72 that the 7-day
    // exception allows.
    grid.SetNumberSRC(1, base + 4, col::Rest7Days, 72);
    grid.SetNumberSRC(1, base + 4, col::Exc7DFlag, 1);
    fill();
    EXPECT_EQ(at(3, 15), QStringLiteral("2.0"));
    EXPECT_EQ(at(3, 16), QStringLiteral("2.0"));
    EXPECT_EQ(at(3, 13), QStringLiteral("3"));
    EXPECT_EQ(at(3, 17), QStringLiteral("OK"));
    EXPECT_EQ(at(3, 18), QStringLiteral("X"));
    EXPECT_EQ(at(4, 11), QString());
    EXPECT_EQ(at(4, 19), QStringLiteral("X"));
    EXPECT_EQ(verdict(), QStringLiteral("NO ERRORS FOUND !!"));
}

// Each flag lands in its own column. The 6-hour flag shows N/C in column 7 and the 7-day flag N/C
// in column 11, with column 19 marking the exception. Work over 14 shows ERROR in column 9, which
// stays empty on day 3, where no work flag is set.
TEST_F(ErrorsTable, BreachMarksAndVerdict) {
    day(3, 10, 14);
    grid.SetNumberSRC(1, base + 3, col::FlagRest6, 1);
    day(4, 10, 14);
    grid.SetNumberSRC(1, base + 4, col::FlagRest77, 1);
    grid.SetNumberSRC(1, base + 4, col::Exc7DFlag, 1);
    day(31, 15, 9);
    grid.SetNumberSRC(1, base + 31, col::FlagWork14, 1);
    fill();
    EXPECT_EQ(at(3, 7), QStringLiteral("N/C"));
    // A 7-day flag on a day with the 7-day exception: under 70 hours, a breach still.
    EXPECT_EQ(at(4, 11), QStringLiteral("N/C"));
    EXPECT_EQ(at(4, 19), QStringLiteral("X"));
    EXPECT_EQ(at(31, 9), QStringLiteral("ERROR"));
    EXPECT_EQ(at(3, 9), QString());
    EXPECT_EQ(verdict(), QStringLiteral("ERRORS FOUND !!"));
}

TEST_F(ErrorsTable, ADayWorkedRoundTheClockIsShown) {
    day(5, 24, 0);
    grid.SetNumberSRC(1, base + 5, col::FlagRest10, 1);
    fill();
    // Day 5 is table row 16. Its rest of 0 is kept as a stored number of type 1, not left as an
    // empty cell of type 0.
    EXPECT_EQ(table.NumberSRC(1, 16, 4), 0);
    EXPECT_EQ(table.TypeSRC(1, 16, 4), 1);
    EXPECT_EQ(at(5, 8), QStringLiteral("N/C"));
    EXPECT_EQ(verdict(), QStringLiteral("ERRORS FOUND !!"));
}

TEST_F(ErrorsTable, Opa90Column) {
    day(6, 8, 16);
    grid.SetNumberSRC(1, base + 6, col::Opa90Rest, 35.5);
    day(7, 8, 16);
    grid.SetNumberSRC(1, base + 7, col::Opa90Rest, 36);
    // The same table is filled twice. Under mode 0 the OPA 90 column stays empty and the month has
    // no errors. Under mode 1, 35.5 hours is marked N/C while 36 passes.
    fill(0);
    EXPECT_EQ(at(6, 20), QString());
    EXPECT_EQ(verdict(), QStringLiteral("NO ERRORS FOUND !!"));
    fill(1);
    EXPECT_EQ(at(6, 20), QStringLiteral("35.5 N/C"));
    EXPECT_EQ(at(7, 20), QStringLiteral("OK"));
    // While the mode is chosen an OPA 90 breach is an error of the month.
    EXPECT_EQ(verdict(), QStringLiteral("ERRORS FOUND !!"));
}

class ErrorsWindow : public ErrorsTable {
protected:
    // Hooks set in these tests capture locals by reference, so the hook is cleared before the
    // fixture ends.
    void TearDown() override {
        sheet::setPrintHookForTests({});
        ErrorsTable::TearDown();
    }
};

TEST_F(ErrorsWindow, Opa90LabelFollowsTheMode) {
    struct Case {
        int enabled, mode;
        bool visible;
        QString text;
    };
    const Case cases[] = {
        {1, 0, true, QStringLiteral(" NO  OPA-90 has been Applied")},
        {1, 1, true, QStringLiteral(" OPA 90\u2013in US Waters  has been Applied ...")},
        {0, 0, false, QStringLiteral(" NO  OPA-90 has been Applied")},
    };
    for (const Case& c : cases) {
        // The shared program state is set before each window is built, and the label is checked on
        // the new window. With OPA 90 disabled, the label keeps the mode-0 text but is hidden.
        shell::state().Opa90Enabled = c.enabled;
        shell::state().Opa90Mode = c.mode;
        TblWrkErrors w(grid, header, base);
        EXPECT_EQ(w.opa90Label()->text(), c.text);
        EXPECT_EQ(w.opa90Label()->isVisibleTo(&w), c.visible);
    }
}

TEST_F(ErrorsWindow, PrintsTheTableToTheChosenPrinter) {
    day(3, 10, 14);
    grid.SetNumberSRC(1, base + 3, col::FlagRest6, 1);
    TblWrkErrors w(grid, header, base);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("errors.pdf"));
    // The hook turns the print into a PDF file in the temporary folder, and its true return lets
    // printing go on. pdftotext then extracts the printed words.
    sheet::setPrintHookForTests([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    // The print area stops at column T (20), the OPA 90 column, and at row 44.
    EXPECT_EQ(w.table().PrintArea(), QStringLiteral("Sheet1!$A$1:$T$44"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("ERRORS FOUND !!"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("N/C")));
    EXPECT_TRUE(out.contains(QStringLiteral("SMITH")));
    EXPECT_FALSE(out.contains(QStringLiteral("Rest<6"))); // raw columns are never printed
}

TEST_F(ErrorsWindow, ACancelledPrintIsSilentAndAFailedOneIsTold) {
    TblWrkErrors w(grid, header, base);
    // A hook returning false stands for a cancelled dialog: the click must raise no message at
    // all.
    sheet::setPrintHookForTests([](QPrinter&) { return false; });
    {
        lib::MessageScript script;
        QTest::mouseClick(w.printButton(), Qt::LeftButton);
        EXPECT_EQ(script.count(), 0);
    }
    // An output path under a folder that does not exist makes the print fail. The script answers
    // the one message with Enter, and its text is checked.
    sheet::setPrintHookForTests([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/x/errors.pdf"));
        return true;
    });
    lib::MessageScript script{lib::MessageScript::kPressEnter};
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("The Table could not be printed")));
}

} // namespace
