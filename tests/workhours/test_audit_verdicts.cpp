// Stored verdicts of scenarios worked out by hand from the rest-hour rules: windows that begin
// in the previous day, days after unrecorded or sleepless days, month ends, 29 February, the
// seam between the book's years, the first days of the book, exceptions and the rest-period
// split.
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/day_rules.h"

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
    const char* flags; // 73, 74, 75, 76, 77 and 100, '1' set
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
                            col::FlagAny24h, col::FlagRest77, col::PeriodsNonConform};
    for (int i = 0; i < 6; ++i)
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
                  {2019, 3, 15}, "011001", 10, 6 * 14 + 9.5, 9.5, 0, 0, 1, 9.5, kAny},
        // Window 0 is the whole previous day: its 9.5 hours reach the next day's flag.
        AuditCase{"PreviousDayShortfallReachesTheNextDay", {2019, 3, 1}, {2019, 3, 31}, kTwelve,
                  {{{2019, 3, 14}, RestDuring({{0, 4}, {18.5, 24}})}},
                  {2019, 3, 15}, "000100", 9.5, 5 * 12 + 9.5 + 12, 11.5, 0, 0, 1, 11.5, kAny},
        // A blank previous day reads as rest in the windows; a 7-day window holding it is
        // not judged.
        AuditCase{"DayAfterAnUnrecordedDay", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 14}, ""}},
                  {2019, 3, 15}, "000000", 11, kUnjudged7DayRest, 23.5, 0, 0, 1, 23.5, kAny},
        // Nor is a window whose first day is blank.
        AuditCase{"SevenDayWindowOpeningOnAnUnrecordedDay", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 9}, ""}},
                  {2019, 3, 15}, "000000", 11, kUnjudged7DayRest, kAny, kAny, kAny, kAny, kAny,
                  kAny},
        // A month's first day after an unrecorded last day: every window counts 6 + 4.
        AuditCase{"MonthStartAfterAnUnrecordedDay", {2019, 2, 1}, {2019, 2, 28}, kEleven,
                  {{{2019, 2, 28}, ""}, {{2019, 3, 1}, kFivePlusFive}},
                  {2019, 3, 1}, "000000", 10.5, kUnjudged7DayRest, 6, 4, 0, 2, 23.5, kAny},
        // The same after a day worked round the clock: that day is recorded, so the real
        // windows count and the 5 + 5 split is marked.
        AuditCase{"MonthStartAfterADayWithoutRest", {2019, 2, 1}, {2019, 2, 28}, kEleven,
                  {{{2019, 2, 28}, kRoundTheClock}, {{2019, 3, 1}, kFivePlusFive}},
                  {2019, 3, 1}, "100111", 0, 5 * 11 + 10, 5, 0, 0, 1, 5, kAny},
        // The windows of a month's first day begin in the month's real last day, never in a
        // spare row: 29 February, 30 April and 31 December of the year before.
        AuditCase{"WindowsReach29February", {2020, 2, 1}, {2020, 2, 28}, kEleven,
                  {{{2020, 2, 29}, kTenAtMorning}, {{2020, 3, 1}, kEleven}},
                  {2020, 3, 1}, "100111", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        AuditCase{"WindowsReach30April", {2019, 4, 1}, {2019, 4, 29}, kEleven,
                  {{{2019, 4, 30}, kTenAtMorning}, {{2019, 5, 1}, kEleven}},
                  {2019, 5, 1}, "100111", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        AuditCase{"WindowsCrossTheYearSeam", {2019, 12, 1}, {2019, 12, 30}, kEleven,
                  {{{2019, 12, 31}, kTenAtMorning}, {{2020, 1, 1}, kEleven}},
                  {2020, 1, 1}, "100111", 5, 5 * 11 + 10 + 11, 5, 4.5, 0, 2, 9.5, kAny},
        // The window ending 00:30 holds 5.5 + 4 hours: it breaks the rule first, and its
        // periods are the ones stored, although a later window holds 8 + 4.
        AuditCase{"ShortWindowKeepsTheLongestColumn", {2019, 3, 1}, {2019, 3, 14},
                  RestDuring({{0, 6}, {20, 24}}), {{{2019, 3, 15}, RestDuring({{1, 9}, {20, 24}})}},
                  {2019, 3, 15}, "100111", 9, 6 * 10 + 12, 5.5, 4, 0, 2, 9.5, kAny},
        // Three periods pass when the two longest make 10 hours.
        AuditCase{"ThreePeriodsWhoseTwoLongestMakeTen", {2019, 3, 1}, {2019, 3, 31},
                  RestDuring({{0, 7}, {12, 15}, {20, 21}}), {},
                  {2019, 3, 15}, "000000", 11, 77, 7, 3, 1, 3, 11, kAny},
        // A 24-hour exception lifts the period mark, not the short longest period.
        AuditCase{"ExceptionKeepsTheShortPeriodFlag", {2019, 3, 1}, {2019, 3, 31}, kFivePlusFive,
                  {}, {2019, 3, 15}, "100010", 10, 70, 5, 5, 0, 2, 10, kAny, 0,
                  [](DayBook& b, int r) { b.grid.SetNumberSRC(kSheet, r, col::Exc24Flag, 1); }},
        // Full rest after full rest: every window holds 24 hours.
        AuditCase{"FullRestAfterFullRest", {2019, 3, 1}, {2019, 3, 31}, kEleven, {},
                  {2019, 3, 15}, "000000", 24, 11 * 5 + 48, 24, 0, 0, 1, 24, kAny, 0,
                  [](DayBook& b, int r) {
                      b.setFullRestDay(r - 1);
                      b.setFullRestDay(r);
                  }},
        // The book's seventh day is the first one judged over 7 days.
        AuditCase{"SeventhDayOfTheBookIsJudged", {2019, 1, 1}, {2019, 1, 31}, kEleven,
                  {{{2019, 1, 4}, RestDuring({{0, 4.5}, {18, 24}})}},
                  {2019, 1, 7}, "000010", 11, 76.5, kAny, kAny, kAny, kAny, kAny, kAny},
        // Four days without rest: every window holds nothing, and that is a breach of all.
        AuditCase{"FourDaysWithoutRest", {2019, 3, 1}, {2019, 3, 31}, kEleven,
                  {{{2019, 3, 12}, kRoundTheClock}, {{2019, 3, 13}, kRoundTheClock},
                   {{2019, 3, 14}, kRoundTheClock}, {{2019, 3, 15}, kRoundTheClock}},
                  {2019, 3, 15}, "111111", 0, 33, 0, 0, 0, 0, 0, 0, 1},
        // OPA 90: nothing on the book's first three days, the fourth has its window.
        AuditCase{"Opa90NotOnTheThirdDayOfTheBook", {2019, 1, 1}, {2019, 1, 31},
                  kTwelveWorkFromSix, {},
                  {2019, 1, 3}, "000000", 12, kUnjudged7DayRest, kAny, kAny, kAny, kAny, kAny, kEmpty, 1},
        AuditCase{"Opa90OnTheFourthDayOfTheBook", {2019, 1, 1}, {2019, 1, 31},
                  kTwelveWorkFromSix, {},
                  {2019, 1, 4}, "000000", 12, kUnjudged7DayRest, kAny, kAny, kAny, kAny, kAny, 36, 1},
        // OPA 90 windows over 29 February and over the seam between the years, each with
        // half an hour too much work on the day in between.
        AuditCase{"Opa90Across29February", {2020, 2, 1}, {2020, 3, 31}, kTwelveWorkFromSix,
                  {{{2020, 2, 29}, WorkDuring({{6, 18.5}})}},
                  {2020, 3, 2}, "000000", 12, kAny, kAny, kAny, kAny, kAny, kAny, 35.5, 1},
        AuditCase{"Opa90AcrossTheYearSeam", {2019, 12, 1}, {2020, 1, 31}, kTwelveWorkFromSix,
                  {{{2019, 12, 31}, WorkDuring({{6, 18.5}})}},
                  {2020, 1, 2}, "000000", 12, kAny, kAny, kAny, kAny, kAny, kAny, 35.5, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
