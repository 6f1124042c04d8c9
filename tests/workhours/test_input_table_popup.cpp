/*
 * Tests the input grid's popup menu: its item numbering and captions, whole-month and single-day
 * fills from WorkPatterns presets, copying, pasting and clearing day rows, which day items are
 * enabled, and the 24-hour and 7-day exception rules. The fixture loads one member, shows April,
 * and keeps r0 as the row of 1 April. Every menu action goes through click, which selects the row
 * first, because PopupItemClicked acts on the selected row. The Exceptions fixture writes rest
 * periods and flags straight into the grid, so Check24HException and Check7DException can be
 * driven without running the full checks. MessageScript supplies answers to message boxes and
 * records each box.
 */
#include "input_table_fixture.h"

#include "lib/messages.h"
#include "shell/program_state.h"
#include "workhours/cell_access.h"
#include "workhours/work_patterns.h"

namespace {

using namespace workhours;
using inputtest::InputTableTest;
using lib::MessageScript;

// Fixture for the popup tests. ChangeMonth(4) must run before dayRow(4, 1) is read, so that r0
// points into the month being shown.
class Popup : public InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("SMITH"), QDate(2019, 5, 2));
        reloadCrew();
        ASSERT_EQ(load(1), CrewChoice::Loaded);
        table->ChangeMonth(4); // 30 days
        r0 = dayRow(4, 1);
    }
    // The popup item of a group's preset: whole month from 1, one day from 39.
    static int item(bool wholeMonth, int group, int preset) {
        for (const PopupItem& p : PopupItems())
            if (p.group == group && p.preset == preset && (p.index <= 37) == wholeMonth)
                return p.index;
        return -1;
    }
    // Selects the row's sea/port cell before clicking, because the menu acts on the selected row.
    void click(int row, int popupItem) {
        select(row, col::SeaPort);
        table->PopupItemClicked(popupItem);
    }
    int r0 = 0;
};

TEST_F(Popup, ItemsFollowTheMenuNumbering) {
    struct Case {
        int index;
        QString caption;
    };
    // Day items repeat the whole-month captions 38 places further on, for example 9 and 47, or 37
    // and 75.
    const Case cases[] = {
        {0, QStringLiteral("Fill &Whole Month")},
        {1, QStringLiteral("0- Master/Engineer")},
        {4, QStringLiteral("3 - 24 Hours Rest")},
        {9, QStringLiteral("4 - Dayman Hrs  ( 8-12 / 13-17 )")},
        {34, QStringLiteral("5 - Cabinn Hours")},
        {37, QStringLiteral("3 - 24 Hours Rest")},
        {38, QStringLiteral("Fill Current Day")},
        {47, QStringLiteral("4 - Dayman Hrs  ( 8-12 / 13-17 )")},
        {75, QStringLiteral("3 - 24 Hours Rest")},
        {79, QStringLiteral("Paste Copy Day Row")},
        {84, QStringLiteral("View Before/After 24Hour Exeptions")},
        {88, QStringLiteral("View Before/After 7Day Exeptions")},
    };
    for (const Case& c : cases) {
        auto it = std::find_if(PopupItems().begin(), PopupItems().end(),
                               [&](const PopupItem& p) { return p.index == c.index; });
        // ASSERT stops the loop at the first missing index, so the caption check never
        // dereferences end().
        ASSERT_NE(it, PopupItems().end()) << c.index;
        EXPECT_EQ(it->caption, c.caption) << c.index;
    }
}

TEST_F(Popup, WholeMonthFillOfAnEmptyMonthAsksNothing) {
    // A whole-month fill covers all 30 days whatever row is clicked. Dayman hours 8-12 and 13-17
    // give 4 + 4 = 8 working hours.
    click(r0 + 5, item(true, 1, 4)); // "4 - Dayman Hrs  ( 8-12 / 13-17 )"
    for (int d = 0; d < 30; ++d) {
        EXPECT_EQ(num(r0 + d, col::DutyNo), 1) << d;
        EXPECT_EQ(num(r0 + d, col::SeaPort), 0) << d;
        EXPECT_EQ(num(r0 + d, col::WorkHrs), 8) << d;
    }
    // The spare row for 31 April stays empty.
    EXPECT_TRUE(blank(r0 + 30, col::DutyNo));

    // A month with data asks first; No leaves it.
    {
        // Answering No keeps the month exactly as it was. The box's default button is its second.
        MessageScript script{lib::vbNo};
        click(r0, item(true, 4, 2));
        EXPECT_EQ(script.last().title, QStringLiteral("Fill Data Warn Message"));
        EXPECT_EQ(shelltest::flat(script.last()),
                  QStringLiteral("Fill Current Month Duty !!||All Duty Days will be filled  |with "
                                 "the Duty No. selected   || Will you Proceed ? "));
        EXPECT_EQ(script.last().defaultButton, 2);
    }
    EXPECT_EQ(num(r0 + 3, col::DutyNo), 1);
}

TEST_F(Popup, DayFillOfTheLastPresetIsAFullRestDay) {
    const int r = r0 + 9;
    // The last preset of group 2 is the one whose index equals WorkPatterns().count(2).
    click(r, item(false, 2, WorkPatterns().count(2)));
    EXPECT_EQ(num(r, col::DutyNo), 2);
    EXPECT_EQ(num(r, col::SeaPort), 1);
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("24 Hours Rest"));
    EXPECT_EQ(num(r, col::FullRest), 24);
    EXPECT_EQ(num(r, col::RestHrs), 24);
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        EXPECT_TRUE(blank(r, c));
}

// The flags are zeroed and RecheckPending is set to 1, so any change made by a header click would
// show up below.
TEST_F(Popup, OpeningASubmenuChangesNothing) {
    shell::state().TableModified = 0;
    shell::state().DataChanged = 0;
    table->MonthEdited = 0;
    table->RecheckPending = 1;
    // These indices are treated as submenu headers. Clicking any of them must leave every flag and
    // the grid untouched.
    for (int header : {0, 1, 5, 38, 43, 72, 81, 85}) {
        click(r0, header);
        EXPECT_EQ(shell::state().TableModified, 0) << header;
        EXPECT_EQ(shell::state().DataChanged, 0) << header;
        EXPECT_EQ(table->MonthEdited, 0) << header;
        EXPECT_EQ(table->RecheckPending, 1) << header;
        EXPECT_TRUE(blank(r0, col::DutyNo)) << header;
    }
}

TEST_F(Popup, CopyPasteAndClearDayRows) {
    // a and b are the rows of 2 and 3 April. Item 78 copies a row and 79 pastes it onto the
    // selected row.
    const int a = r0 + 1, b = r0 + 2;
    click(a, item(false, 1, 1));
    click(a, 78);
    click(b, 79);
    EXPECT_EQ(num(b, col::DutyNo), 1);
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        EXPECT_EQ(text(b, c), text(a, c)) << c;
    // The paste leaves b's own date in place.
    EXPECT_TRUE(blank(b, col::DayDate) == false);

    // Pasting a row onto itself keeps its hours.
    click(a, 78);
    click(a, 79);
    EXPECT_EQ(num(a, col::WorkHrs), 8);

    // Marks of a book from elsewhere are work, a number too: the pasted day keeps each one.
    int rest = col::FirstHalfHour;
    // Finds the first pair of neighbouring half hours that are both blank (rest), so the two marks
    // below add work.
    while (!blank(a, rest) || !blank(a, rest + 1))
        ++rest;
    table->f1.SetTextSRC(1, a, rest, QStringLiteral("w"));
    table->f1.SetNumberSRC(1, a, rest + 1, 1);
    // A text "w" and a number 1 both count as work, so 8 + 2 half hours = 9 working hours. The
    // paste then gives b 9 working hours and 24 - 9 = 15 rest hours.
    ASSERT_EQ(num(a, col::WorkHrs), 9);
    click(a, 78);
    click(b, 79);
    EXPECT_EQ(text(b, rest), QStringLiteral("w"));
    EXPECT_EQ(num(b, rest + 1), 1);
    EXPECT_EQ(num(b, col::WorkHrs), 9);
    EXPECT_EQ(num(b, col::RestHrs), 15);

    // A fill forgets the copied row.
    click(a, 78);
    // Any fill forgets the copied row, so the later paste onto b + 2 writes nothing.
    click(b + 1, item(false, 4, 1));
    click(b + 2, 79);
    EXPECT_TRUE(blank(b + 2, col::DutyNo));

    // Clearing a day keeps its duty and sea/port.
    table->f1.SetTextSRC(1, a, col::DayRemarks, QStringLiteral("Drill"));
    // Item 77 blanks the remark and every half hour but keeps duty and sea/port.
    click(a, 77);
    EXPECT_EQ(num(a, col::DutyNo), 1);
    EXPECT_EQ(num(a, col::SeaPort), 1);
    EXPECT_TRUE(blank(a, col::DayRemarks));
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        EXPECT_TRUE(blank(a, c));
}

TEST_F(Popup, DayItemsFollowTheRowAndTheMonth) {
    // On an empty April, items 77-79, 81 and 85 are disabled while item 2 stays enabled.
    table->EnableDayMenu(r0);
    for (int i : {77, 78, 79, 81, 85})
        EXPECT_FALSE(table->MenuEnabled[i]) << i;
    EXPECT_TRUE(table->MenuEnabled[2]);
    // Once 5 April holds a fill, items 77-79 are enabled even on the still-empty 1 April row. Item
    // 81 is enabled only on the filled row itself.
    click(r0 + 4, item(false, 1, 1));
    table->EnableDayMenu(r0);
    for (int i : {77, 78, 79})
        EXPECT_TRUE(table->MenuEnabled[i]) << i;
    EXPECT_FALSE(table->MenuEnabled[81]);
    table->EnableDayMenu(r0 + 4);
    EXPECT_TRUE(table->MenuEnabled[81]);
}

// Exceptions: the day's rest periods are written as the checks would leave them.
class Exceptions : public Popup {
protected:
    // Writes the day's three rest periods directly, longest first. The 24-hour check reads them
    // from these columns.
    void periods(int row, double p1, double p2, double p3) {
        table->f1.SetNumberSRC(1, row, col::PeriodLongest, p1);
        table->f1.SetNumberSRC(1, row, col::PeriodSecond, p2);
        table->f1.SetNumberSRC(1, row, col::PeriodThird, p3);
    }
    void flag24(int row) { table->f1.SetNumberSRC(1, row, col::Exc24Flag, 1); }
    // Clears every 7-day exception flag across all day rows, so that each case below starts from
    // only its own stored flags.
    void ClearRangeOfFlags() {
        table->f1.ClearRange(kFirstDayRow, col::Exc7DFlag, kLastDayRow, col::Exc7DFlag, 3);
    }
};

TEST_F(Exceptions, TwentyFourHourCriteria) {
    struct Case {
        double p1, p2, p3;
        QString refusal; // "" = allowed
    };
    const QString tail = QStringLiteral("|therefore, Exception can NOT be Applied   ");
    // Allowed: 6/2/2 (sum 10) and 10/0/0. Refused: a third period over 2 hours, a three-period sum
    // other than 10, or a first period outside 6 to 10 hours. 6/4/0 is refused because its first
    // two periods sum to 10 or more, yet 10/0/0 passes.
    const Case cases[] = {
        {6, 2, 2, QString()},
        {10, 0, 0, QString()},
        {6, 4, 0, QStringLiteral("The sum of (1st / 2nd ) Periods is ( >=10 Hours ) !!")},
        {7, 2, 2.5, QStringLiteral("The 3rd Period is More than ( 2 Hours ) !!")},
        {7, 1, 1, QStringLiteral("The sum of (1st / 2nd / 3rd) Periods Must be ( 10 Hours ) !!")},
        {5.5, 3, 2, QStringLiteral("1st Period is less than 6 Hours !!")},
        {10.5, 0, 0, QStringLiteral("1st Period is More than 10 Hours !!")},
    };
    const int r = r0 + 10;
    for (const Case& c : cases) {
        periods(r, c.p1, c.p2, c.p3);
        // Enter is scripted only when a refusal box is expected. An allowed case must raise no box
        // at all.
        MessageScript script;
        if (!c.refusal.isEmpty())
            script.answer(MessageScript::kPressEnter);
        EXPECT_EQ(table->Check24HException(r), c.refusal.isEmpty()) << c.p1;
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.last().title, QStringLiteral("Message !"));
            EXPECT_EQ(shelltest::flat(script.last()), c.refusal + tail);
        }
    }
    // The book's first week: refused without a word.
    periods(17, 6, 2, 2);
    EXPECT_FALSE(table->Check24HException(17));
}

TEST_F(Exceptions, NoMoreThanTwoInSevenDays) {
    const int r = r0 + 14;
    // r is 15 April. Flags on 12 April (3 days back) and 17 April (2 days on) fall inside the
    // seven-day windows. One existing exception still allows a new one, but two are refused.
    periods(r, 6, 2, 2);
    flag24(r - 3);
    EXPECT_TRUE(table->Check24HException(r));
    flag24(r + 2);
    MessageScript script{MessageScript::kPressEnter};
    EXPECT_FALSE(table->Check24HException(r));
    EXPECT_EQ(shelltest::flat(script.last()),
              QStringLiteral("2 Exceptions Already Exists !!|from the selected Day |and 7 Days "
                             "back OR 7 Days forward||therefore, Exception can NOT be Applied   "));
}

TEST_F(Exceptions, TheForwardCountFollowsTheCalendarOverSpareRows) {
    // 27 February 2019: seven days on reach 6 March, beyond the three spare rows of February.
    shell::state().CurYear = 2019;
    table->ChangeMonth(2);
    const int r = dayRow(2, 27);
    periods(r, 6, 2, 2);
    // 2019 is not a leap year, so 4 and 5 March are 5 and 6 days after 27 February. Counting seven
    // rows instead would pass the spare rows for 29 to 31 February and stop at 3 March, missing
    // both flags.
    flag24(dayRow(3, 4));
    flag24(dayRow(3, 5));
    MessageScript script{MessageScript::kPressEnter};
    EXPECT_FALSE(table->Check24HException(r));
}

TEST_F(Exceptions, SevenDayCriteria) {
    struct Case {
        double rest7;
        double p1;
        bool allowed;
    };
    // With a longest period of 8 hours, a 7-day rest from 70 to 76.5 hours is allowed, while 69.5
    // and 77 are refused. A longest period of 5 hours is refused even at 72 hours.
    const Case cases[] = {
        {69.5, 8, false}, {70, 8, true}, {76.5, 8, true}, {77, 8, false}, {72, 5, false}};
    const int r = r0 + 10;
    for (const Case& c : cases) {
        table->f1.SetNumberSRC(1, r, col::Rest7Days, c.rest7);
        periods(r, c.p1, 0, 0);
        MessageScript script;
        if (!c.allowed)
            script.answer(MessageScript::kPressEnter);
        EXPECT_EQ(table->Check7DException(r), c.allowed) << c.rest7;
    }
}

// How long and how often the 7-day exception runs: each day's exception covers the week that
// ends with it; touching weeks make one period of at most 14 days, and the next period may
// start only after twice that period's length.
TEST_F(Exceptions, SevenDayExceptionsKeepToTheirPeriodsAndIntervals) {
    struct Date {
        int year, month, day;
    };
    struct Case {
        const char* what;
        std::vector<Date> stored;
        Date set;
        QString limit; // the box's first line; "" = allowed
    };
    const QString tooLong =
        QStringLiteral("7Day Exceptions may NOT run for more than 2 consecutive Weeks !!");
    const QString interval = QStringLiteral("The interval after a period of 7Day Exceptions");
    // Worked example: exceptions on 7 and 14 March form the period 1-14 March (14 days). It must
    // be followed by 28 clear days, 15 March to 11 April, so a set on 18 April (week 12-18 April)
    // is allowed and one on 17 April is refused. A single week 1-7 March needs 14 clear days, so
    // 28 March is the first allowed set.
    const Case cases[] = {
        {"a first week", {}, {2020, 3, 7}, QString()},
        {"two consecutive weeks", {{2020, 3, 7}}, {2020, 3, 14}, QString()},
        {"a third consecutive week", {{2020, 3, 7}, {2020, 3, 14}}, {2020, 3, 21}, tooLong},
        {"a day inside two weeks", {{2020, 3, 7}, {2020, 3, 14}}, {2020, 3, 10}, QString()},
        {"two weeks a day apart", {{2020, 3, 7}}, {2020, 3, 15}, interval},
        {"inside the 28 days after two weeks",
         {{2020, 3, 7}, {2020, 3, 14}},
         {2020, 4, 17},
         interval},
        {"the first day after them", {{2020, 3, 7}, {2020, 3, 14}}, {2020, 4, 18}, QString()},
        {"inside the 14 days after one week", {{2020, 3, 7}}, {2020, 3, 27}, interval},
        {"the first day after it", {{2020, 3, 7}}, {2020, 3, 28}, QString()},
        {"a week too close before a stored one", {{2020, 3, 28}}, {2020, 3, 14}, interval},
        {"a week far enough before it", {{2020, 3, 28}}, {2020, 3, 7}, QString()},
        {"a second week that brings the next period too close",
         {{2020, 3, 7}, {2020, 4, 4}},
         {2020, 3, 14},
         interval},
        {"between two periods, far enough from both",
         {{2020, 3, 7}, {2020, 4, 25}},
         {2020, 4, 1},
         QString()},
        {"between two periods, too close to the next",
         {{2020, 3, 7}, {2020, 4, 25}},
         {2020, 4, 5},
         interval},
        {"across the year's end", {{2019, 12, 24}, {2019, 12, 31}}, {2020, 1, 7}, tooLong},
        {"after a period over the year's end", {{2019, 12, 31}}, {2020, 1, 14}, interval},
        {"across February's spare rows", {{2020, 2, 29}}, {2020, 3, 7}, QString()},
        {"a third week across them", {{2020, 2, 29}, {2020, 3, 7}}, {2020, 3, 8}, tooLong},
    };
    // Rows are found from the book's first year, so dates in 2019 and 2020 both map onto the same
    // grid.
    const auto rowOf = [&](const Date& d) {
        return DayRowOf(table->FirstYear(), d.year, d.month, d.day);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRangeOfFlags();
        for (const Date& d : c.stored)
            table->f1.SetNumberSRC(1, rowOf(d), col::Exc7DFlag, 1);
        const int r = rowOf(c.set);
        // A 7-day rest of 72 hours and a longest period of 8 hours pass the basic criteria, so
        // only the period and interval rules decide each case.
        table->f1.SetNumberSRC(1, r, col::Rest7Days, 72);
        periods(r, 8, 0, 0);
        MessageScript script;
        if (!c.limit.isEmpty())
            script.answer(MessageScript::kPressEnter);
        EXPECT_EQ(table->Check7DException(r), c.limit.isEmpty());
        // A refused case raises exactly one box, and an allowed case raises none.
        ASSERT_EQ(script.count(), c.limit.isEmpty() ? 0 : 1);
        if (!c.limit.isEmpty()) {
            EXPECT_EQ(script.last().title, QStringLiteral("Message !"));
            EXPECT_TRUE(shelltest::flat(script.last()).startsWith(c.limit + "|"))
                << shelltest::flat(script.last()).toStdString();
            EXPECT_TRUE(shelltest::flat(script.last())
                            .endsWith("||therefore, Exception can NOT be Applied   "));
        }
    }
}

// The week of 7 and 14 March carries the exception; 21 and 28 March keep their breaches.
TEST_F(Exceptions, AThirdWeekAndAWeekInsideTheIntervalKeepTheirBreaches) {
    shell::state().CurYear = 2020;
    table->ChangeMonth(3);
    // 10.5 hours of rest a day, the longest period 6 hours: 73.5 hours in every 7 days.
    const std::string day =
        std::string(12, '.') + std::string(12, 'X') + std::string(9, '.') + std::string(15, 'X');
    for (int d = 1; d <= 31; ++d) {
        // Each day is filled first so that it has duty and sea/port, then its half hours are
        // overwritten with the pattern.
        click(dayRow(3, d), item(false, 1, 1));
        markDay(dayRow(3, d), day);
    }
    // Computes the 7-day rest and its flags for the whole month, which the ASSERTs below depend
    // on.
    table->ErrorCheck();
    for (int d : {7, 14, 21, 28}) {
        ASSERT_EQ(num(dayRow(3, d), col::Rest7Days), 73.5) << d;
        ASSERT_EQ(num(dayRow(3, d), col::FlagRest77), 1) << d;
    }
    const struct {
        int day;
        QString box; // "" = set
    } steps[] = {
        {7, QString()},
        {14, QString()},
        {21, QStringLiteral("7Day Exceptions may NOT run for more than 2 consecutive Weeks !!|"
                            "The period would run from 01/03/2020 to 21/03/2020 ( 21 Days )||"
                            "therefore, Exception can NOT be Applied   ")},
        {28, QStringLiteral("The interval after a period of 7Day Exceptions|must be at least "
                            "twice the period's length !!|The period from 01/03/2020 to "
                            "14/03/2020 ( 14 Days )|allows the next 7Day Exception from "
                            "18/04/2020||therefore, Exception can NOT be Applied   ")},
    };
    for (const auto& step : steps) {
        const int r = dayRow(3, step.day);
        MessageScript script;
        if (!step.box.isEmpty())
            script.answer(MessageScript::kPressEnter);
        // Item 86 sets a 7-day exception on the selected day.
        click(r, 86);
        ASSERT_EQ(script.count(), step.box.isEmpty() ? 0 : 1) << step.day;
        if (!step.box.isEmpty()) {
            EXPECT_EQ(shelltest::flat(script.last()), step.box);
        }
        // An accepted set writes the mark and clears the day's FlagRest77. A refused set leaves
        // both as they were.
        EXPECT_EQ(blank(r, col::Exc7DMark), !step.box.isEmpty()) << step.day;
        EXPECT_EQ(num(r, col::FlagRest77), step.box.isEmpty() ? 0 : 1) << step.day;
    }
    // The month's check keeps them so.
    table->ErrorCheck();
    EXPECT_EQ(num(dayRow(3, 14), col::FlagRest77), 0);
    EXPECT_EQ(num(dayRow(3, 21), col::FlagRest77), 1);
    EXPECT_EQ(num(dayRow(3, 28), col::FlagRest77), 1);
}

// A set on a week touching a stored period that already runs over 14 days is refused too: the
// stored exceptions stay, none is added to them.
TEST_F(Exceptions, AStoredOverlongPeriodStandsButTakesNoMoreDays) {
    // Stored flags on 7, 14 and 21 March make one period of 1-21 March (21 days). A set on 17
    // March falls inside it and is refused.
    for (int d : {7, 14, 21})
        table->f1.SetNumberSRC(1, dayRow(3, d), col::Exc7DFlag, 1);
    const int r = dayRow(3, 17);
    table->f1.SetNumberSRC(1, r, col::Rest7Days, 72);
    periods(r, 8, 0, 0);
    MessageScript script{MessageScript::kPressEnter};
    EXPECT_FALSE(table->Check7DException(r));
    for (int d : {7, 14, 21})
        EXPECT_EQ(num(dayRow(3, d), col::Exc7DFlag), 1) << d;
}

TEST_F(Exceptions, SetAndDeleteWriteTheirRemarksAndMarkTheMonthEdited) {
    const int r = r0 + 12;
    click(r, item(false, 1, 1));
    table->MonthEdited = 0;
    periods(r, 6, 2, 2);
    // Sets the non-conformance flag so the test can see that setting the exception clears it.
    table->f1.SetNumberSRC(1, r, col::PeriodsNonConform, 1);
    // The set command rechecks the day, which recomputes the periods; set them again each time.
    table->ActiveRow = r;
    // Item 82 sets the 24-hour exception: mark, flag and remark are written, the month is marked
    // edited, and ExceptionRow records the row.
    table->SetException(r, 82);
    EXPECT_EQ(text(r, col::Exc24Mark), QStringLiteral("X"));
    EXPECT_EQ(num(r, col::Exc24Flag), 1);
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("24H Exeption Applied"));
    EXPECT_TRUE(blank(r, col::PeriodsNonConform));
    EXPECT_EQ(table->MonthEdited, 1);
    EXPECT_EQ(table->ExceptionRow, r);

    table->f1.SetNumberSRC(1, r, col::Rest7Days, 72);
    periods(r, 8, 0, 0);
    // Item 86 adds the 7-day exception on the same day, and the remark switches to the combined
    // text.
    table->SetException(r, 86);
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("24H/7D Exeption Applied"));
    EXPECT_EQ(num(r, col::Exc7DFlag), 1);

    table->MonthEdited = 0;
    // Item 83 deletes the 24-hour exception. The remark falls back to the 7-day text, and the
    // recheck is made to show progress.
    table->SetException(r, 83);
    EXPECT_TRUE(blank(r, col::Exc24Mark));
    EXPECT_TRUE(blank(r, col::Exc24Flag));
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("7Day Exeption Applied"));
    EXPECT_EQ(table->MonthEdited, 1);
    EXPECT_EQ(table->ctx.CheckShowsProgress, 1);

    // Item 87 deletes the 7-day exception and blanks both its mark and the remark.
    table->SetException(r, 87);
    EXPECT_TRUE(blank(r, col::DayRemarks));
    EXPECT_TRUE(blank(r, col::Exc7DMark));

    // Nothing to delete: nothing changes.
    shell::state().TableModified = 0;
    // A second delete with nothing left to remove must not mark the table modified.
    table->SetException(r, 87);
    EXPECT_EQ(shell::state().TableModified, 0);
}

TEST_F(Exceptions, TheSevenDayRemarkOnADayWithTheOtherMark) {
    const int r = r0 + 12;
    click(r, item(false, 1, 1));
    // Only the 7-day mark is written, not its flag, and that is enough for the 24-hour set to
    // write the combined remark.
    table->f1.SetTextSRC(1, r, col::Exc7DMark, QStringLiteral("X"));
    periods(r, 6, 2, 2);
    table->SetException(r, 82);
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("24H/7D Eexption Applied"));
}

} // namespace
