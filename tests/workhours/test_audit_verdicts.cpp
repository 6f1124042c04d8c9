// Stored verdicts of scenarios worked out by hand from the rest-hour rules: windows that begin
// in the previous day, days after unrecorded or sleepless days, month ends, 29 February, the
// seam between the book's years, the first days of the book, 168-hour windows, exceptions and
// the rest-period split. A day without a record, and a day before the book, is full rest in
// every window that reaches into it.
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/day_rules.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

constexpr double kEmpty = -1; // the cell must hold no number
constexpr double kAny = -2;   // not judged by the case

const HourMarks kEleven = RestDuring({{0, 5}, {18, 24}});
const HourMarks kTwelve = RestDuring({{0, 6}, {18, 24}});
const HourMarks kRoundTheClock(48, 'X');
const HourMarks kTenAtMorning = RestDuring({{0, 10}}); // work 10:00-24:00
const HourMarks kFivePlusFive = RestDuring({{0, 5}, {12, 17}});
const HourMarks kTwelveWorkFromSix = WorkDuring({{6, 18}});

struct Date {
    int year, month, day;
};

struct AuditCase {
    const char* name;
    Date from, to;                                // recorded with the background marks
    HourMarks background;                         // those days' marks
    std::vector<std::pair<Date, HourMarks>> days; // then these days; empty marks: unrecorded
    Date judged;
    // Stored results of the judged day.
    // 73, 74, 75, 76, 77, 100 and 78, '1' set. Flag 78: no run of 6 hours' rest in the 24
    // hours that end with the day's first half-hour, the day's own periods holding none either.
    const char* flags;
    double least24h, rest7, longest, second, third, periods, periodTotal, opa90;
    int opa90Mode = 0;
    std::function<void(DayBook&, int)> extra = nullptr; // last touches on the judged row
};

void PrintTo(const AuditCase& c, std::ostream* os) {
    *os << c.name;
}

class AuditVerdicts : public ::testing::TestWithParam<AuditCase> {};

TEST_P(AuditVerdicts, StoredResultsFollowTheRules) {
    const AuditCase& c = GetParam();
    DayBook book;
    shell::state().Opa90Mode = c.opa90Mode;
    const auto rowOf = [&](Date d) { return book.row(d.year, d.month, d.day); };
    book.setDays(rowOf(c.from), rowOf(c.to), c.background);
    for (const auto& [date, marks] : c.days) {
        if (marks.empty())
            book.clearDay(rowOf(date));
        else
            book.setDay(rowOf(date), marks);
    }
    const int day = rowOf(c.judged);
    if (c.extra)
        c.extra(book, day);
    book.checkMonths(c.from.year, c.from.month, c.judged.year, c.judged.month);

    const int flagCols[] = {col::FlagRest6,  col::FlagRest10, col::FlagWork14,
                            col::FlagAny24h, col::FlagRest77, col::PeriodsNonConform,
                            col::FlagBack24h};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(book.has(day, flagCols[i]), c.flags[i] == '1') << "column " << flagCols[i];
    const std::pair<int, double> values[] = {
        {col::LeastRest24h, c.least24h},       {col::Rest7Days, c.rest7},
        {col::PeriodLongest, c.longest},       {col::PeriodSecond, c.second},
        {col::PeriodThird, c.third},           {col::PeriodCount, c.periods},
        {col::PeriodRestTotal, c.periodTotal}, {col::Opa90Rest, c.opa90}};
    for (const auto& [column, expected] : values) {
        if (expected == kAny)
            continue;
        if (expected == kEmpty) {
            EXPECT_FALSE(book.has(day, column)) << "column " << column;
        } else {
            EXPECT_TRUE(book.has(day, column)) << "column " << column;
            EXPECT_DOUBLE_EQ(book.num(day, column), expected) << "column " << column;
        }
    }

    // The viewer's copy, over the whole book, comes to the same results (it shows the stored
    // rest periods).
    ViewerContext viewer = ViewerOn(book, c.opa90Mode);
    ViewCheckAllDays(viewer);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(book.has(day, flagCols[i]), c.flags[i] == '1')
            << "viewer, column " << flagCols[i];
    for (const auto& [column, expected] : {values[0], values[1]}) {
        if (expected != kAny) {
            EXPECT_DOUBLE_EQ(book.num(day, column), expected) << "viewer, column " << column;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scenarios, AuditVerdicts,
    ::testing::Values(
        // The day's own 24 hours are not one of the least-rest windows: 9.5 hours of rest at
        // the start of the day after a 14-hour rest day still leaves 10 hours in every one.
        // The rest periods are judged in the 24 hours ending at each worked half-hour, and
        // the last of those, the day itself, holds one period of 9.5 hours.
        AuditCase{"DayAloneIsNotAWindow", {2019, 3, 1}, {2019, 3, 14},
                  RestDuring({{0, 4}, {14, 24}}), {{{2019, 3, 15}, RestDuring({{0, 9.5}})}},
                  {2019, 3, 15}, "0110010", 10, 6 * 14 + 9.5, 9.5, 0, 0, 1, 9.5, kAny},
        // Window 0 is the whole previous day: its 9.5 hours reach the next day's flag.
        AuditCase{"PreviousDayShortfallReachesTheNextDay", {2019, 3, 1}, {2019, 3, 31}, kTwelve,
                  {{{2019, 3, 14}, RestDuring({{0, 4}, {18.5, 24}})}},
                  {2019, 3, 15}, "0001000", 9.5, 5 * 12 + 9.5 + 12, 11.5, 0, 0, 1, 11.5, kAny},
        // A blank previous day is full rest in the windows: the 168-hour windows hold
        // 5 x 11 + 24 + 11.
        AuditCase{"DayAfterAnUnrecordedDay", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 14}, ""}},
                  {2019, 3, 15}, "0000000", 11, 90, 23.5, 0, 0, 1, 23.5, kAny},
        AuditCase{"SevenDayWindowWithItsFirstDayUnrecorded", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 9}, ""}},
                  {2019, 3, 15}, "0000000", 11, 90, kAny, kAny, kAny, kAny, kAny, kAny},
        // Blank eight days back: the windows ending late in the day hardly reach into it.
        AuditCase{"SevenDayWindowOpeningInAnUnrecordedDay", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 8}, ""}},
                  {2019, 3, 15}, "0000000", 11, 77, kAny, kAny, kAny, kAny, kAny, kAny},
        // Leftover marks of a day taken off the record are not work: 10 March was marked
        // 00:00-24:00, 11 March is worked 08:00-17:00.
        AuditCase{"LeftoverMarksOfAnUnrecordedDay", {2019, 3, 1}, {2019, 3, 11},
                  WorkDuring({{8, 17}}), {}, {2019, 3, 11}, "0000000", 15, 6 * 15 + 24,
                  23.5, 0, 0, 1, 23.5, kAny, 0,
                  [](DayBook& b, int r) { b.setUnrecordedDay(r - 1, kRoundTheClock); }},
        // 1-3 and 5-7 November worked 08:00-24:00, 4 November unrecorded: 5 x 8 + 24 + 8.
        AuditCase{"UnrecordedDayHidesNoSevenDayBreach", {2019, 11, 1}, {2019, 11, 7},
                  WorkDuring({{8, 24}}), {{{2019, 11, 4}, ""}},
                  {2019, 11, 7}, "0111110", 8, 72, 8, 0, 0, 1, 8, kAny},
        // A month's first day after an unrecorded last day: no assumed periods. The day
        // alone, the window ending 24:00, holds 5 + 5; the one ending 23:30 holds 5.5 + 5.
        // The 24 hours before the day are rest, so nothing is short before it.
        AuditCase{"MonthStartAfterAnUnrecordedDay", {2019, 2, 1}, {2019, 2, 28}, kEleven,
                  {{{2019, 2, 28}, ""}, {{2019, 3, 1}, kFivePlusFive}},
                  {2019, 3, 1}, "1000010", 10.5, 24 + 5 * 11 + 10, 5.5, 5, 0, 2, 10.5, kAny},
        AuditCase{"YearStartAfterAnUnrecordedDay", {2019, 12, 1}, {2019, 12, 31}, kEleven,
                  {{{2019, 12, 31}, ""}, {{2020, 1, 1}, kFivePlusFive}},
                  {2020, 1, 1}, "1000010", 10.5, 24 + 5 * 11 + 10, 5.5, 5, 0, 2, 10.5, kAny},
        AuditCase{"DayAfterTheBooksFirstDayUnrecorded", {2019, 1, 1}, {2019, 1, 31}, kEleven,
                  {{{2019, 1, 1}, ""}},
                  {2019, 1, 2}, "0000000", 11, 6 * 24 + 11, 23.5, 0, 0, 1, 23.5, kAny},
        // The book's first day: the days before it are full rest.
        AuditCase{"FirstDayOfTheBook", {2019, 1, 1}, {2019, 1, 31}, kEleven, {},
                  {2019, 1, 1}, "0000000", 11, 6 * 24 + 11, 23.5, 0, 0, 1, 23.5, kAny},
        // The same after a day worked round the clock: that day is recorded, so the real
        // windows count and the 5 + 5 split is marked.
        AuditCase{"MonthStartAfterADayWithoutRest", {2019, 2, 1}, {2019, 2, 28}, kEleven,
                  {{{2019, 2, 28}, kRoundTheClock}, {{2019, 3, 1}, kFivePlusFive}},
                  {2019, 3, 1}, "1001111", 0, 5 * 11 + 10, 5, 0, 0, 1, 5, kAny},
        // The windows of a month's first day begin in the month's real last day, never in a
        // spare row: 29 February, 30 April and 31 December of the year before. Their morning's
        // 9.5 hours of rest keep the 24 hours before the next day lawful.
        AuditCase{"WindowsReach29February", {2020, 2, 1}, {2020, 2, 28}, kEleven,
                  {{{2020, 2, 29}, kTenAtMorning}, {{2020, 3, 1}, kEleven}},
                  {2020, 3, 1}, "1001110", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        AuditCase{"WindowsReach30April", {2019, 4, 1}, {2019, 4, 29}, kEleven,
                  {{{2019, 4, 30}, kTenAtMorning}, {{2019, 5, 1}, kEleven}},
                  {2019, 5, 1}, "1001110", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        AuditCase{"WindowsCrossTheYearSeam", {2019, 12, 1}, {2019, 12, 30}, kEleven,
                  {{{2019, 12, 31}, kTenAtMorning}, {{2020, 1, 1}, kEleven}},
                  {2020, 1, 1}, "1001110", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        // The window ending 00:30 holds 5.5 + 4 hours: it breaks the rule first, and its
        // periods are the ones stored, although a later window holds 8 + 4. The 168-hour
        // window ending 01:00 holds 5 + 4 + 6 x 10 hours.
        AuditCase{"ShortWindowKeepsTheLongestColumn", {2019, 3, 1}, {2019, 3, 14},
                  RestDuring({{0, 6}, {20, 24}}), {{{2019, 3, 15}, RestDuring({{1, 9}, {20, 24}})}},
                  {2019, 3, 15}, "1001111", 9, 69, 5.5, 4, 0, 2, 9.5, kAny},
        // Flag 78 judges the 24 hours that end with the day's first half-hour. After a full
        // rest day they hold 24 hours of rest: the day's own 5 + 5 is flag 73's alone.
        AuditCase{"ShortDayAfterAFullRestDay", {2019, 3, 1}, {2019, 3, 31}, kTwelve,
                  {{{2019, 3, 15}, kFivePlusFive}},
                  {2019, 3, 15}, "1000010", 10.5, 5 * 12 + 24 + 10, 5.5, 5, 0, 2, 10.5, kAny, 0,
                  [](DayBook& b, int r) { b.setFullRestDay(r - 1); }},
        // The second of two 5 + 5 days: the 24 hours before it hold runs of 4.5, 5 and 0.5
        // hours, and its own periods none of 6 hours either.
        AuditCase{"SecondOfTwoShortDays", {2019, 3, 1}, {2019, 3, 31}, kTwelve,
                  {{{2019, 3, 14}, kFivePlusFive}, {{2019, 3, 15}, kFivePlusFive}},
                  {2019, 3, 15}, "1000011", 10, 5 * 12 + 10 + 10, 5, 5, 0, 2, 10, kAny},
        // A short day after an evening of 7 hours' rest: the 24 hours before it hold that run.
        AuditCase{"ShortDayAfterAnEveningOfSevenHoursRest", {2019, 3, 1}, {2019, 3, 31},
                  kTwelve,
                  {{{2019, 3, 14}, RestDuring({{0, 6}, {17, 24}})},
                   {{2019, 3, 15}, kFivePlusFive}},
                  {2019, 3, 15}, "1000010", 10.5, 5 * 12 + 13 + 10, 5.5, 5, 0, 2, 10.5, kAny},
        // The marks left on a day taken off the record are rest before the next day too.
        AuditCase{"ShortDayAfterAnUnrecordedDayWithMarksLeft", {2019, 3, 1}, {2019, 3, 31},
                  kTwelve, {{{2019, 3, 15}, kFivePlusFive}},
                  {2019, 3, 15}, "1000010", 10.5, 5 * 12 + 24 + 10, 5.5, 5, 0, 2, 10.5, kAny, 0,
                  [](DayBook& b, int r) { b.setUnrecordedDay(r - 1, kRoundTheClock); }},
        // 1-7 June worked 11:00-24:00, 8 June 00:00-13:00: the calendar week holds 77 hours,
        // the 168-hour window ending 13:00 on 8 June only 66. The 24 hours before 8 June hold
        // 10.5 hours of rest in one run.
        AuditCase{"SevenDayWindowEndingWithinTheDay", {2019, 6, 1}, {2019, 6, 7},
                  WorkDuring({{11, 24}}), {{{2019, 6, 8}, WorkDuring({{0, 13}})}},
                  {2019, 6, 8}, "1001110", 0, 66, 5.5, 0, 0, 1, 5.5, kAny},
        AuditCase{"SevenDayWindowMarkedOtherwise", {2019, 6, 1}, {2019, 6, 7},
                  MarkedWith(WorkDuring({{11, 24}}), "xW_#"),
                  {{{2019, 6, 8}, MarkedWith(WorkDuring({{0, 13}}), "#_Wx")}},
                  {2019, 6, 8}, "1001110", 0, 66, 5.5, 0, 0, 1, 5.5, kAny},
        // The window closing at 00:30 holds 66 hours, every later one more.
        AuditCase{"SevenDayWindowClosingAt0030", {2019, 6, 2}, {2019, 6, 7},
                  RestDuring({{0, 11}}),
                  {{{2019, 6, 1}, RestDuring({{0, 0.5}})},
                   {{2019, 6, 8}, RestDuring({{0.5, 11.5}})}},
                  {2019, 6, 8}, "0000100", 10.5, 66, kAny, kAny, kAny, kAny, kAny, kAny},
        // The window closing at 24:00 (the calendar week) holds 76.5, every earlier one more.
        AuditCase{"SevenDayWindowClosingAt2400", {2019, 6, 1}, {2019, 6, 7}, kEleven,
                  {{{2019, 6, 8}, RestDuring({{0, 10.5}})}},
                  {2019, 6, 8}, "0000100", 11, 76.5, kAny, kAny, kAny, kAny, kAny, kAny},
        // Three periods pass when the two longest make 10 hours.
        AuditCase{"ThreePeriodsWhoseTwoLongestMakeTen", {2019, 3, 1}, {2019, 3, 31},
                  RestDuring({{0, 7}, {12, 15}, {20, 21}}), {},
                  {2019, 3, 15}, "0000000", 11, 77, 7, 3, 1, 3, 11, kAny},
        // A 24-hour exception asks for a period of 6 hours too: 5 + 5 stays marked.
        AuditCase{"ExceptionKeepsTheShortPeriodFlag", {2019, 3, 1}, {2019, 3, 31}, kFivePlusFive,
                  {}, {2019, 3, 15}, "1000111", 10, 70, 5, 5, 0, 2, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // 1 and 2 September rest 00-06, 09-10 and 14-16, a 24-hour exception on 2 September:
        // the exception never lifts the 10 hours in 24.
        AuditCase{"ExceptionKeepsTheTenHours", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 6}, {9, 10}, {14, 16}}), {},
                  {2019, 9, 2}, "0111010", 9, 9 + 5 * 24 + 9, 6, 2, 1, 3, 9, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // 6 + 2 + 2 hours, 4 to 6 hours apart: lawful with the exception.
        AuditCase{"ExceptionDivisionWithinItsLimits", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 6}, {10, 12}, {16, 18}}), {},
                  {2019, 9, 2}, "0000000", 10, 10 + 5 * 24 + 10, 6, 2, 2, 3, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // The same with marks a book from elsewhere may hold: every one of them is work.
        AuditCase{"ExceptionDivisionMarkedOtherwise", {2019, 9, 1}, {2019, 9, 2},
                  MarkedWith(RestDuring({{0, 6}, {10, 12}, {16, 18}}), "x#W_"), {},
                  {2019, 9, 2}, "0000000", 10, 10 + 5 * 24 + 10, 6, 2, 2, 3, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        AuditCase{"SameDivisionWithoutTheException", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 6}, {10, 12}, {16, 18}}), {},
                  {2019, 9, 2}, "0000010", 10, 10 + 5 * 24 + 10, 6, 2, 2, 3, 10, kAny},
        // 9 + 0.5 + 0.5 hours: the other periods must be an hour at least.
        AuditCase{"ExceptionWithAPeriodUnderAnHour", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 9}, {12, 12.5}, {17, 17.5}}), {},
                  {2019, 9, 2}, "0000010", 10, 10 + 5 * 24 + 10, 9, 0.5, 0.5, 3, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // Surplus rest never breaks the exception's division: the required 10 hours lie in the
        // longest period and the next two of an hour or more. Every day is worked 08-12 and
        // 13-17; the 12th 00-01, 07-10, 12-17 and 19-24 (rest 6 + 2 + 2). The window ending at
        // 20:30 also holds the last 3.5 hours of the evening before: 6 + 3.5 breaks the
        // ordinary division, 6 + 3.5 + 2 keeps the exception's. The periods shown are that
        // window's.
        AuditCase{"ExceptionWithSurplusRestTheEveningBefore", {2019, 9, 1}, {2019, 9, 11},
                  WorkDuring({{8, 12}, {13, 17}}),
                  {{{2019, 9, 12}, WorkDuring({{0, 1}, {7, 10}, {12, 17}, {19, 24}})}},
                  {2019, 9, 12}, "0000000", 10.5, kAny, 6, 3.5, 2, 3, 13.5, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        AuditCase{"SameSurplusRestWithoutTheException", {2019, 9, 1}, {2019, 9, 11},
                  WorkDuring({{8, 12}, {13, 17}}),
                  {{{2019, 9, 12}, WorkDuring({{0, 1}, {7, 10}, {12, 17}, {19, 24}})}},
                  {2019, 9, 12}, "0000010", 10.5, kAny, 6, 3.5, 2, 3, 13.5, kAny},
        // 7 + 2 + 1 + 0.5 hours: 7 + 2 + 1 make the 10 hours, the half-hour is surplus.
        AuditCase{"ExceptionWithAFourthPeriodUnderAnHour", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 7}, {10, 12}, {15, 16}, {20, 20.5}}), {},
                  {2019, 9, 2}, "0000000", 10.5, 10.5 + 5 * 24 + 10.5, 7, 2, 1, 3, 10.5, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // 6 + 2 + 1.5 + 0.5 hours: 6 + 2 + 1.5 fall short of 10, and the half-hour does not
        // count.
        AuditCase{"ExceptionShortOfTenWithoutItsHalfHour", {2019, 9, 1}, {2019, 9, 2},
                  RestDuring({{0, 6}, {10, 12}, {15, 16.5}, {20, 20.5}}), {},
                  {2019, 9, 2}, "0000010", 10, 10 + 5 * 24 + 10, 6, 2, 1.5, 3, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // Full rest after full rest: every window holds 24 hours. The 168-hour window
        // ending 00:30 holds 11 + 5 x 11 + 24 + 0.5 - 0.5.
        AuditCase{"FullRestAfterFullRest", {2019, 3, 1}, {2019, 3, 31}, kEleven, {},
                  {2019, 3, 15}, "0000000", 24, 11 * 5 + 24 + 11, 24, 0, 0, 1, 24, kAny, 0,
                  [](DayBook& b, int r) {
                      b.setFullRestDay(r - 1);
                      b.setFullRestDay(r);
                  }},
        // The book's seventh day is the first one judged over 7 days.
        AuditCase{"SeventhDayOfTheBookIsJudged", {2019, 1, 1}, {2019, 1, 31}, kEleven,
                  {{{2019, 1, 4}, RestDuring({{0, 4.5}, {18, 24}})}},
                  {2019, 1, 7}, "0000100", 11, 76.5, kAny, kAny, kAny, kAny, kAny, kAny},
        // Four days without rest: every window holds nothing, and that is a breach of all.
        AuditCase{"FourDaysWithoutRest", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 12}, kRoundTheClock}, {{2019, 3, 13}, kRoundTheClock},
                   {{2019, 3, 14}, kRoundTheClock}, {{2019, 3, 15}, kRoundTheClock}},
                  {2019, 3, 15}, "1111111", 0, 33, 0, 0, 0, 0, 0, 0, 1},
        // OPA 90: nothing on the book's first three days, the fourth has its window.
        AuditCase{"Opa90NotOnTheThirdDayOfTheBook", {2019, 1, 1}, {2019, 1, 31},
                  kTwelveWorkFromSix, {},
                  {2019, 1, 3}, "0000000", 12, 4 * 24 + 24 + 12, kAny, kAny, kAny, kAny, kAny, kEmpty, 1},
        AuditCase{"Opa90OnTheFourthDayOfTheBook", {2019, 1, 1}, {2019, 1, 31},
                  kTwelveWorkFromSix, {},
                  {2019, 1, 4}, "0000000", 12, 3 * 24 + 36 + 12, kAny, kAny, kAny, kAny, kAny, 36, 1},
        AuditCase{"Opa90MarkedOtherwise", {2019, 1, 1}, {2019, 1, 31},
                  MarkedWith(kTwelveWorkFromSix, "W#x_"), {},
                  {2019, 1, 4}, "0000000", 12, 3 * 24 + 36 + 12, kAny, kAny, kAny, kAny, kAny, 36, 1},
        // OPA 90 windows over 29 February and over the seam between the years, each with
        // half an hour too much work on the day in between.
        AuditCase{"Opa90Across29February", {2020, 2, 1}, {2020, 3, 31}, kTwelveWorkFromSix,
                  {{{2020, 2, 29}, WorkDuring({{6, 18.5}})}},
                  {2020, 3, 2}, "0000000", 12, kAny, kAny, kAny, kAny, kAny, kAny, 35.5, 1},
        AuditCase{"Opa90AcrossTheYearSeam", {2019, 12, 1}, {2020, 1, 31}, kTwelveWorkFromSix,
                  {{{2019, 12, 31}, WorkDuring({{6, 18.5}})}},
                  {2020, 1, 2}, "0000000", 12, kAny, kAny, kAny, kAny, kAny, kAny, 35.5, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
