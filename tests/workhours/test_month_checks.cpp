// The input table's month recheck and the questions asked when leaving a month or a crew
// member.
#include "day_book.h"

#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_month_checks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

// Eleven hours' rest a day, in two periods of 5 and 6 hours.
const HourMarks kElevenHours = RestDuring({{0, 5}, {18, 24}});

TEST(MonthRecheck, ColoursBreachesAndReportsProgress) {
    DayBook book;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), kElevenHours);
    const int bad = book.row(2019, 3, 10);
    // All 48 half-hours are marked 'X', so the day is worked round the clock and breaches its
    // rest, work and 24-hour rules.
    book.setDay(bad, HourMarks(48, 'X'));
    std::vector<int> progress;
    // Each progress percentage is recorded; setting CheckShowsProgress asks the recheck to report,
    // and it is back at 0 once the recheck ends.
    book.ctx.showWaitProgress = [&](int p) { progress.push_back(p); };
    book.ctx.CheckShowsProgress = 1;
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_EQ(CellFontColor(book.grid, bad, col::RestHrs), kVerdictRed);
    EXPECT_EQ(CellFontColor(book.grid, bad, col::WorkHrs), kVerdictRed);
    EXPECT_EQ(CellFontColor(book.grid, bad, col::LeastRest24h), kVerdictRed);
    // The colour stays on the breaching row: the day before it keeps black results.
    EXPECT_EQ(CellFontColor(book.grid, bad - 1, col::RestHrs), kResultBlack);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 20);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(book.ctx.CheckShowsProgress, 0);
    EXPECT_FALSE(book.ctx.TableBusy);
    // After the recheck the table must be free for editing again.
    EXPECT_TRUE(book.grid.FillModeSwitch(1));
    // The day is fixed: the recheck turns its cells black again.
    book.setDay(bad, kElevenHours);
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_EQ(CellFontColor(book.grid, bad, col::RestHrs), kResultBlack);
    // Fixing the day removes its under-10-hours flag as well as the red colour.
    EXPECT_FALSE(book.has(bad, col::FlagRest10));
}

TEST(MonthRecheck, NothingBeforeTheBookOrWithoutTheYearMark) {
    DayBook book;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), kElevenHours);
    // With the year mark in row 11 cleared, the recheck writes no weekly rest at all.
    book.workBook.SetNumberSRC(kSheet, 11, col::YearMark, 0);
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_FALSE(book.has(book.row(2019, 3, 15), col::Rest7Days));
    // A current year of 2018 lies before the book, so CheckCrewMonth writes nothing either.
    book.ctx.CurYear = 2018;
    CheckCrewMonth(book.ctx, 1);
    EXPECT_FALSE(book.has(book.row(2019, 3, 15), col::Rest7Days));
}

TEST(MonthErrors, CountedErrorsOfTheShownMonth) {
    DayBook book;
    book.ctx.CurYear = 2020;
    book.ctx.ShownMonth = 4;
    const int first = book.row(2020, 4, 1);
    EXPECT_FALSE(MonthHasErrors(book.ctx));
    // Each of these columns counts as an error of the shown month on its own; each is set and then
    // cleared, so only one is nonzero at a time.
    for (int c : {85, 86, 87, 88, 89, 90, 105}) {
        book.grid.SetNumberSRC(kSheet, first, c, 1);
        EXPECT_TRUE(MonthHasErrors(book.ctx)) << c;
        book.grid.SetNumberSRC(kSheet, first, c, 0);
    }
    // OPA 90 breaches count while that mode is chosen.
    book.grid.SetNumberSRC(kSheet, first, col::MonthOpa90Breaches, 2);
    // While Opa90Mode is off, the OPA 90 breach count is ignored.
    EXPECT_FALSE(MonthHasErrors(book.ctx));
    book.ctx.Opa90Mode = 1;
    EXPECT_TRUE(MonthHasErrors(book.ctx));
    // 2018 is outside the book, so it reports no errors even with the count set.
    book.ctx.CurYear = 2018;
    EXPECT_FALSE(MonthHasErrors(book.ctx));
}

TEST(MonthErrors, NoteTotalsChanged) {
    DayBook book;
    book.grid.SetNumberSRC(kSheet, 1, col::GridErrorTotal, 3);
    book.ctx.TotalErrorsAtLoad = 3;
    NoteTotalsChanged(book.ctx);
    // An error total equal to the one at load leaves the table unmodified.
    EXPECT_EQ(book.ctx.TableModified, 0);
    book.grid.SetNumberSRC(kSheet, 1, col::GridErrorTotal, 4);
    NoteTotalsChanged(book.ctx);
    EXPECT_EQ(book.ctx.TableModified, 1);
    // The total goes back to 3 and the flag is reset, so only LoadChangedResults can set it here.
    book.ctx.TableModified = 0;
    book.grid.SetNumberSRC(kSheet, 1, col::GridErrorTotal, 3);
    book.ctx.LoadChangedResults = true;
    NoteTotalsChanged(book.ctx);
    EXPECT_EQ(book.ctx.TableModified, 1);
}

TEST(RecheckAfterLoad, SumsMissingWeeksAndClearsUnrecordedDays) {
    DayBook book;
    book.setDays(book.row(2019, 1, 1), book.row(2019, 12, 31), kElevenHours);
    const int summed = book.row(2019, 5, 10);
    const int stale = book.row(2019, 5, 11);
    // The day is cleared but its old flags are kept: stale results that the recheck must remove.
    book.clearDay(stale);
    book.grid.SetNumberSRC(kSheet, stale, col::FlagRest10, 1);
    book.grid.SetNumberSRC(kSheet, stale, col::PeriodsNonConform, 1);
    book.ctx.CurYear = 2019;
    // The flag says weekly sums are missing; RecheckAfterLoad fills them and then clears it.
    book.ctx.SevenDayGapFound = true;
    RecheckAfterLoad(book.ctx);
    // Seven days of 11 hours each: 7 × 11 = 77.
    EXPECT_DOUBLE_EQ(book.num(summed, col::Rest7Days), 77);
    EXPECT_FALSE(book.has(stale, col::FlagRest10));
    EXPECT_FALSE(book.has(stale, col::PeriodsNonConform));
    EXPECT_TRUE(book.ctx.LoadChangedResults);
    EXPECT_FALSE(book.ctx.SevenDayGapFound);
    EXPECT_FALSE(book.has(book.row(2020, 5, 10), col::Rest7Days)); // another year
}

TEST(DayCheck, StripAndNothingElseOnExcludedColumnsAndEmptyDuty) {
    DayBook book;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), kElevenHours);
    const int day = book.row(2019, 3, 15);
    book.checkMonths(2019, 3, 2019, 3);
    const double week = book.num(day, col::Rest7Days);
    book.setDay(day, HourMarks(48, 'X'));
    // Column 55 holds no half-hour. The check writes the day number 15 and nothing else, even
    // though the day is now all work.
    book.checkDay(day, 55);
    EXPECT_DOUBLE_EQ(book.statusStrip.NumberSRC(kSheet, 1, 2), 15);
    for (int c = 2; c <= 13; ++c)
        EXPECT_TRUE(book.strip(c).isEmpty()) << c;
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), week);
    EXPECT_FALSE(book.has(day, col::FlagRest10));
    // No crew member loaded: nothing at all.
    book.ctx.FirstYear = 0;
    book.checkDay(day, 10);
    EXPECT_FALSE(book.has(day, col::FlagRest10));
    EXPECT_EQ(PrevMonthLastRow(book.ctx, day, 3), 11); // a month outside any book
}

TEST(DayCheck, PrevMonthLastRow) {
    DayBook book;
    book.ctx.CurYear = 2019;
    book.ctx.ShownMonth = 3;
    // 2019 is not a leap year, so 1 March follows 28 February.
    EXPECT_EQ(PrevMonthLastRow(book.ctx, book.row(2019, 3, 1), 3), book.row(2019, 2, 28));
    book.ctx.ShownMonth = 2;
    // Row 42 is 1 February when 1 January is row 11, so row 41 is 31 January.
    EXPECT_EQ(PrevMonthLastRow(book.ctx, 42, 2), 41);
    book.ctx.ShownMonth = 1;
    // January has no earlier month in the book, so the result is row 11.
    EXPECT_EQ(PrevMonthLastRow(book.ctx, 20, 1), 11);
}

} // namespace
