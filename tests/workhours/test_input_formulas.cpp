// The formulas and window rows the input table writes into its grid and the crew workbook.
#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/input_formulas.h"

#include <gtest/gtest.h>

using namespace workhours;

namespace {

class FormulaTexts : public ::testing::TestWithParam<const char*> {};

// The expected texts are written with commas, and every comma is then replaced by the separator
// under test. The work formula is blank unless B and C both hold numbers. It gives 0 when BT is
// positive, and otherwise half the marks counted in E to AZ. The rest formula gives 48 less the
// marks, halved, or 24 when nothing is marked and BT holds a number.
TEST_P(FormulaTexts, UseTheLocalesListSeparator) {
    const QString s = QString::fromLatin1(GetParam());
    QString work = QStringLiteral(
        "If(Count(B12,C12)>1,If(BT12>0,0,If(Counta(E12:AZ12)>0,CountA(E12:AZ12)/2,\"\")),\"\")");
    QString rest = QStringLiteral("If(Count(B12,C12)>1,IF(COUNTA(E12:AZ12)>0,(48-Counta(E12:AZ12)"
                                  ")/2,IF(COUNT(BT12)>0,24,\"\")),\"\")");
    QString total = QStringLiteral("If(Count(CG1:CM1)>0,SUM(CG1:CM1),\"\")");
    QString cg = QStringLiteral("If(Count(CG11:CG1126)>0,SUM(CG11:CG1126),\"\")");
    QString cl = QStringLiteral("If(Count(CL11:CL1126)>0,SUM(CL11:CL1126),\"\")");
    QString cm = QStringLiteral("If(Count(DA11:DA1126)>0,SUM(DA11:DA1126),\"\")");
    for (QString* text : {&work, &rest, &total, &cg, &cl, &cm})
        text->replace(QLatin1Char(','), s);
    EXPECT_EQ(WorkHrsFormula(12, s), work);
    EXPECT_EQ(RestHrsFormula(12, s), rest);
    // Column 84 sums row 1 from CG to CM. Columns 85 and 90 sum their own column over the day rows
    // 11 to 1126.
    EXPECT_EQ(ErrorTotalFormula(84, s), total);
    EXPECT_EQ(ErrorTotalFormula(85, s), cg);
    EXPECT_EQ(ErrorTotalFormula(90, s), cl);
    EXPECT_EQ(ErrorTotalFormula(91, s), cm);
}

INSTANTIATE_TEST_SUITE_P(Separators, FormulaTexts, ::testing::Values(",", ";"));

TEST(FormulaTexts, WrittenIntoTheGridWithTheSeparator) {
    sheet::Book grid;
    sheet::LocaleRecord semicolon;
    semicolon.listSeparator = u';';
    semicolon.decimalSeparator = u',';
    // The grid's locale uses ';' between arguments, and the formulas read back in that form.
    grid.setLocale(semicolon);
    SetDayFormulas(grid, 2019, QStringLiteral(";"));
    SetTotalFormulas(grid, QStringLiteral(";"));
    EXPECT_TRUE(grid.FormulaLocalSRC(kSheet, 11, col::RestHrs).contains(QLatin1String("B11;C11")));
    EXPECT_TRUE(grid.FormulaLocalSRC(kSheet, 1, 84).contains(QLatin1String(";SUM(CG1:CM1);")));
}

struct WindowRowCase {
    int month, day;
    int sevenDayBack, opa90Back, weekBack; // rows back from the day's row
};

TEST(WindowRows, SkipTheSpareRowsOfShortMonths) {
    sheet::Book grid;
    SetDayFormulas(grid, 2019, QStringLiteral(","));
    // Returns how many rows back the window row stored in column c lies from the day's own row.
    const auto at = [&](int year, int month, int day, int c) {
        const int row = DayRowOf(2019, year, month, day);
        return row - int(grid.NumberSRC(kSheet, row, c));
    };
    // Each window starts a fixed count of days back (6 for seven days, 3 for OPA 90, 7 for the
    // week back), plus any spare rows crossed. For example, 1 March 2019 reaches back across
    // February's three spare rows, giving 6 + 3 = 9, 3 + 3 = 6 and 7 + 3 = 10. 1 May crosses
    // April's one spare row, giving 7, 4 and 8.
    const WindowRowCase cases[] = {
        {3, 1, 9, 6, 10}, {3, 4, 9, 3, 10}, {3, 7, 6, 3, 10},
        {3, 8, 6, 3, 7},  {5, 1, 7, 4, 8},  {6, 1, 6, 3, 7},
    };
    for (const WindowRowCase& c : cases) {
        EXPECT_EQ(at(2019, c.month, c.day, col::SevenDayStartRow), c.sevenDayBack) << c.month;
        EXPECT_EQ(at(2019, c.month, c.day, col::Opa90StartRow), c.opa90Back) << c.month;
        EXPECT_EQ(at(2019, c.month, c.day, col::WeekBackRow), c.weekBack) << c.month;
    }
    // In a year divisible by 4 February leaves two spare rows.
    EXPECT_EQ(at(2020, 3, 1, col::SevenDayStartRow), 8);
    // The seam between the years has no spare rows.
    EXPECT_EQ(at(2020, 1, 1, col::SevenDayStartRow), 6);
}

TEST(WindowRows, TheBooksFirstDays) {
    sheet::Book grid;
    SetDayFormulas(grid, 2019, QStringLiteral(","));
    // Row 11 is the book's first day, so windows reaching before it start at 11. For example, row
    // 14's OPA 90 window starts at 14 − 3 = 11, as does row 13's.
    for (int row = 11; row <= 17; ++row) {
        EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, row, col::WeekBackRow), 11) << row;
        EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, row, col::SevenDayStartRow), 11) << row;
        EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, row, col::Opa90StartRow), row <= 13 ? 11 : row - 3);
    }
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 18, col::WeekBackRow), 11);
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 18, col::SevenDayStartRow), 12);
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 18, col::Opa90StartRow), 15);
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 17, col::WeekNo), 1);
    // The week count runs on through the years: day 371 of the book is week 53.
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, DayRowOf(2019, 2020, 1, 6), col::WeekNo), 53);
    // Spare rows get nothing.
    for (int c : {col::WorkHrs, col::RestHrs, col::OwnRow, col::SevenDayStartRow})
        EXPECT_EQ(grid.TypeSRC(kSheet, 70, c), 0) << c;
    EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 42, col::MonthDays), 28);
}

TEST(WindowRows, BookGetsTheSameRowsButNoWeekNumbers) {
    sheet::Book grid, book;
    SetDayFormulas(grid, 2020, QStringLiteral(","));
    book.SetNumberSRC(kSheet, 17, col::WeekNo, 1);
    book.SetNumberSRC(kSheet, 17, col::WeekBackRow, 5);
    // SetBookWindowRows writes the same window rows as the grid over all 36 blocks of 31 rows. It
    // clears the week number that was set before and leaves WeekBackRow as it was.
    SetBookWindowRows(book, 2020);
    for (int row = 11; row <= 1126; ++row)
        for (int c : {col::Opa90StartRow, col::OwnRow, col::SevenDayStartRow})
            ASSERT_EQ(book.NumberSRC(kSheet, row, c), grid.NumberSRC(kSheet, row, c)) << row;
    EXPECT_EQ(book.TypeSRC(kSheet, 17, col::WeekNo), 0);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, 17, col::WeekBackRow), 5);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, 42, col::MonthDays), 29);
}

} // namespace

namespace {

struct HoursCase {
    const char* name;
    bool duty, seaPort;
    int marks;
    bool fullRest;
    const char* work; // "" for the empty text
    const char* rest;
};

TEST(DayFormulas, ComputeTheDaysHours) {
    const HoursCase cases[] = {
        {"NoDuty", false, true, 20, false, "", ""},
        {"NoSeaPort", true, false, 20, false, "", ""},
        {"NothingMarked", true, true, 0, false, "", ""},
        {"FullRest", true, true, 0, true, "0", "24"},
        {"TwentyMarks", true, true, 20, false, "10", "14"},
        {"AllMarked", true, true, 48, false, "24", "0"},
        {"MarksAndFullRest", true, true, 4, true, "0", "22"},
    };
    for (const char* sep : {",", ";"}) {
        sheet::Book grid;
        sheet::LocaleRecord locale;
        locale.listSeparator = QChar::fromLatin1(sep[0]);
        locale.decimalSeparator = sep[0] == ';' ? u',' : u'.';
        grid.setLocale(locale);
        SetDayFormulas(grid, 2019, QString::fromLatin1(sep));
        int row = 11;
        // Each case takes its own row from 11 on. Text is compared, so blank results read as the
        // empty text. Full rest zeroes the work but not the marks' rest: 4 marks give (48 − 4) / 2
        // = 22.
        for (const HoursCase& c : cases) {
            if (c.duty)
                grid.SetNumberSRC(kSheet, row, col::DutyNo, 1);
            if (c.seaPort)
                grid.SetNumberSRC(kSheet, row, col::SeaPort, 0);
            for (int k = 0; k < c.marks; ++k)
                grid.SetTextSRC(kSheet, row, col::FirstHalfHour + k, QStringLiteral("X"));
            if (c.fullRest)
                grid.SetNumberSRC(kSheet, row, col::FullRest, 24);
            EXPECT_EQ(grid.TextSRC(kSheet, row, col::WorkHrs), QLatin1String(c.work)) << c.name;
            EXPECT_EQ(grid.TextSRC(kSheet, row, col::RestHrs), QLatin1String(c.rest)) << c.name;
            ++row;
        }
        // Editing one half-hour updates the day's hours.
        grid.SetTextSRC(kSheet, 15, col::FirstHalfHour + 30, QStringLiteral("X"));
        EXPECT_DOUBLE_EQ(grid.NumberSRC(kSheet, 15, col::RestHrs), 13.5);
    }
}

} // namespace
