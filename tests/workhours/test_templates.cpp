// The template workbooks of the work/rest hours and the opening of a crew workbook.
#include "day_book.h"

#include "lib/locale_info.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_work_book.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"
#include "workhours/templates/templates.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

TEST(Templates, CalcBookCarriesYearMarksAndMonthTotals) {
    sheet::Book book;
    BuildWorkDatTemplate(book);
    for (int row : {1, 11, 383, 755})
        EXPECT_NE(book.NumberSRC(kSheet, row, col::YearMark), 0) << row;
    // A month's totals from stored days, as the reports read them.
    const int first = MonthBlockRow(1, 2);
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, first, col::MonthHasData), 0);
    book.SetNumberSRC(kSheet, first + 3, col::DutyNo, 1);
    book.SetNumberSRC(kSheet, first + 3, col::WorkHrs, 9);
    book.SetNumberSRC(kSheet, first + 3, col::RestHrs, 15);
    book.SetNumberSRC(kSheet, first + 4, col::WorkHrs, 16);
    book.SetNumberSRC(kSheet, first + 4, col::RestHrs, 8);
    book.SetNumberSRC(kSheet, first + 4, col::FlagRest10, 1);
    book.SetNumberSRC(kSheet, first + 4, col::FlagWork14, 1);
    book.SetNumberSRC(kSheet, first + 4, col::PeriodsNonConform, 1);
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
    EXPECT_DOUBLE_EQ(book.NumberSRC(kSheet, MonthBlockRow(1, 3), 86), 0);
}

TEST(Templates, InputGridOpensOnlyTheTypedColumns) {
    sheet::Book grid;
    BuildWrkTblTemplate(grid);
    EXPECT_TRUE(grid.EnableProtection());
    for (int c = 1; c <= 60; ++c) {
        const bool open = c == 2 || c == 3 || (c >= 5 && c <= 52) || c == 55;
        EXPECT_EQ(grid.isLocked(kSheet, 200, c), !open) << c;
        EXPECT_TRUE(grid.isLocked(kSheet, 5, c)) << c;
    }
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
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), RestDuring({{0, 5}, {18, 24}}));
    book.setDay(book.row(2019, 3, 12), HourMarks(48, 'X'));
    book.checkMonths(2019, 3, 2019, 3);
    book.ctx.CurYear = 2019;
    book.ctx.ShownMonth = 3;
    EXPECT_TRUE(MonthHasErrors(book.ctx));
    EXPECT_GT(book.num(1, col::GridErrorTotal), 0);
    book.ctx.ShownMonth = 4;
    EXPECT_FALSE(MonthHasErrors(book.ctx));
}

class OpenBook : public ::testing::Test {
protected:
    void SetUp() override {
        lib::SetLocaleInfo(lib::LocaleInfo{});
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Calcs"));
        places.calcPath = dir.path() + QStringLiteral("/Calcs/");
        places.templatePath = dir.path() + QStringLiteral("/QWorkDat.vts");
        sheet::Book form;
        BuildWorkDatTemplate(form);
        form.Write(places.templatePath, sheet::kFileTypeOwn);
    }
    int Reporter(int number) {
        errors.push_back(number);
        return 0;
    }
    QTemporaryDir dir;
    CrewBookPlaces places;
    std::vector<int> errors;
};

TEST_F(OpenBook, MissingFileStartsANewBookFromTheTemplate) {
    sheet::Book work;
    int curYear = 1999;
    EXPECT_TRUE(OpenCrewWorkBook(work, places, QStringLiteral("SMITH_Dk_1.c01"), 2019, curYear,
                                 [this](int n) { return Reporter(n); }));
    EXPECT_EQ(curYear, QDate::currentDate().year());
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 1, col::BookFirstYear), 2019);
    EXPECT_EQ(work.TextSRC(kSheet, 69, col::DayDate), "28/02/2019");
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 11, col::YearMark), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(OpenBook, ExistingFileIsTakenUnchanged) {
    sheet::Book stored;
    BuildWorkDatTemplate(stored);
    stored.SetNumberSRC(kSheet, 1, col::BookFirstYear, 2017);
    stored.SetTextSRC(kSheet, 11, col::DayDate, QStringLiteral("kept"));
    stored.Write(places.calcPath + QStringLiteral("JONES_Dk_2.c01"), sheet::kFileTypeOwn);
    sheet::Book work;
    int curYear = 2018;
    EXPECT_FALSE(OpenCrewWorkBook(work, places, QStringLiteral("JONES_Dk_2.c01"), 2019, curYear,
                                  [this](int n) { return Reporter(n); }));
    EXPECT_EQ(curYear, 2018);
    EXPECT_DOUBLE_EQ(work.NumberSRC(kSheet, 1, col::BookFirstYear), 2017);
    EXPECT_EQ(work.TextSRC(kSheet, 11, col::DayDate), "kept");
}

TEST_F(OpenBook, RefusesNamesThatLeaveTheFolder) {
    sheet::Book work;
    work.SetTextSRC(kSheet, 1, 1, QStringLiteral("untouched"));
    int curYear = 2018;
    for (const char* name : {"../QWorkDat.vts", "a/b.c01", "..", ""})
        EXPECT_FALSE(OpenCrewWorkBook(work, places, QString::fromLatin1(name), 2019, curYear,
                                      [this](int n) { return Reporter(n); }));
    EXPECT_EQ(work.TextSRC(kSheet, 1, 1), "untouched");
    EXPECT_EQ(errors, std::vector<int>(4, 52));
}

TEST_F(OpenBook, DamagedFileGoesToTheReporterAndMayBeRetried) {
    const QString name = QStringLiteral("BAD_Dk_3.c01");
    QFile file(places.calcPath + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    sheet::Book work;
    int curYear = 2018;
    int asked = 0;
    OpenCrewWorkBook(work, places, name, 2019, curYear, [&](int) { return ++asked < 3 ? 4 : 3; });
    EXPECT_EQ(asked, 3);
}

} // namespace
