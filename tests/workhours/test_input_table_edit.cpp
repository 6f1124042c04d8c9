/*
 * Tests how the input grid decides whether a cell may be edited and how it stores what is typed.
 * The fixture adds and loads one crew member and works on the row of 10 March. Each test drives
 * the table through its user-facing calls (StartCellEdit, typing, KeyDown, KeyPress, CellDblClick)
 * and then reads the grid cells back. MessageScript answers and records any message box raised
 * along the way. The first test installs a ui.message callback so that hints and refusals are
 * captured in lastMessage and lastColour.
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

// Fixture for the edit tests. SetUp must call reloadCrew after addCrew so that load(1) can find
// the member, and the ASSERT stops the test if the load fails. r then holds the row of 10 March.
class Editing : public InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("SMITH"), QDate(2019, 5, 2));
        reloadCrew();
        ASSERT_EQ(load(1), CrewChoice::Loaded);
        r = dayRow(3, 10);
    }
    // Asks the table to show the hint for the currently selected cell, then returns whatever the
    // message callback last stored. The result only means something after a test has pointed
    // ui.message at lastMessage.
    QString hint() {
        table->ShowCellHint(table->f1.Row(), table->f1.Col());
        return lastMessage;
    }
    // Row of 10 March; r + 1 and r + 5 are the rows of 11 and 15 March.
    int r = 0;
    QString lastMessage;
    // Colour of the last message; the tests compare it with kRefusalRed and kHintBlue.
    sheet::Bgr lastColour = 0;
};

TEST_F(Editing, CellsNeedWhatStandsToTheirLeft) {
    // Installed before any StartCellEdit call so that every hint and refusal lands in the fields
    // below. The third argument is ignored.
    table->ui.message = [this](const QString& t, sheet::Bgr c, bool) {
        lastMessage = t;
        lastColour = c;
    };
    struct Case {
        int col;
        QString refusal; // "" = allowed
    };
    // On an empty day only the duty cell opens. Sea/port, the fourth half hour and the remark all
    // give the same "no duty" refusal.
    const Case empty[] = {
        {col::DutyNo, QString()},
        {col::SeaPort, QStringLiteral("NO DUTIES No. Typed !!  Therefore Edit is N/A")},
        {col::FirstHalfHour + 3, QStringLiteral("NO DUTIES No. Typed !!  Therefore Edit is N/A")},
        {col::DayRemarks, QStringLiteral("NO DUTIES No. Typed !!  Therefore Edit is N/A")},
    };
    for (const Case& c : empty) {
        select(r, c.col);
        // StartCellEdit returns true exactly when the edit is allowed; the column number is
        // printed if the check fails.
        EXPECT_EQ(table->StartCellEdit(r, c.col), c.refusal.isEmpty()) << c.col;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(hint(), c.refusal);
            EXPECT_EQ(lastColour, kRefusalRed);
        }
    }
    // With duty written directly but no sea/port, the refusal changes to "no sea/port". The
    // nearest missing value to the left decides which refusal is shown.
    table->f1.SetNumberSRC(1, r, col::DutyNo, 1);
    select(r, col::FirstHalfHour);
    EXPECT_FALSE(table->StartCellEdit(r, col::FirstHalfHour));
    EXPECT_EQ(hint(), QStringLiteral("NO SEA / PORT  MODE No. Typed !!  Therefore Edit is N/A"));
    // Once sea/port holds 0 the half hour opens and the hint appears in blue.
    table->f1.SetNumberSRC(1, r, col::SeaPort, 0);
    EXPECT_TRUE(table->StartCellEdit(r, col::FirstHalfHour));
    EXPECT_EQ(hint(), QStringLiteral("Type ( X )  OR  any Character    OR  Double Click  to Mark "
                                     "with an ( X )  the Working Hour"));
    EXPECT_EQ(lastColour, kHintBlue);
    // A spare row of a short month (31 April does not exist) has no date to edit.
    table->ChangeMonth(4);
    // April has 30 days, so dayRow(4, 1) + 30 is the row that would hold 31 April.
    const int spare = dayRow(4, 1) + 30;
    select(spare, col::DutyNo);
    EXPECT_FALSE(table->StartCellEdit(spare, col::DutyNo));
    EXPECT_EQ(hint(), QStringLiteral("NO DATE for this Month !!  Therefore Edit is N/A"));
}

TEST_F(Editing, TypedValuesAreCheckedAndStoredWhole) {
    // A typed duty fills the group's first preset as a day in port.
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("3")));
    EXPECT_EQ(num(r, col::DutyNo), 3);
    EXPECT_EQ(num(r, col::SeaPort), 1);
    // Half hour k sits in column FirstHalfHour + k - 1. It is marked "X" only where the preset
    // (group 3, preset 1) has a positive entry.
    for (int k = 1; k <= kHalfHours; ++k) {
        const bool worked = WorkPatterns().entry(3, 1, k) > 0;
        EXPECT_EQ(text(r, col::FirstHalfHour + k - 1) == QStringLiteral("X"), worked) << k;
    }
    EXPECT_EQ(shell::state().TableModified, 1);
    EXPECT_EQ(table->MonthEdited, 1);

    // A half is taken to the even group; the cell keeps the group filled.
    ASSERT_TRUE(type(r + 1, col::DutyNo, QStringLiteral("2.5")));
    EXPECT_EQ(num(r + 1, col::DutyNo), 2);

    // Out of range and not numeric: the box, and the day stays as it was.
    {
        // Enter answers the range box. Exactly one box must appear, and the day must keep duty 3
        // and sea/port 1.
        MessageScript script{MessageScript::kPressEnter};
        EXPECT_FALSE(type(r, col::DutyNo, QStringLiteral("7")));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.last().title, QStringLiteral("Duties No.  ( 0 - 5 ) Input"));
    }
    EXPECT_EQ(num(r, col::DutyNo), 3);
    EXPECT_EQ(num(r, col::SeaPort), 1);
    {
        MessageScript script{MessageScript::kPressEnter};
        EXPECT_FALSE(type(r, col::SeaPort, QStringLiteral("A")));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.last().title, QStringLiteral("Typed Error !"));
        EXPECT_EQ(script.last().text, QStringLiteral("Cell Must be Numeric  "));
    }
    EXPECT_EQ(num(r, col::SeaPort), 1);
    // A refused value leaves the day's computed rest hours in place.
    EXPECT_FALSE(blank(r, col::RestHrs));
    {
        MessageScript script{MessageScript::kPressEnter};
        // Sea/port accepts only 0 or 1, so 2 raises the range box; 0 is then stored.
        EXPECT_FALSE(type(r, col::SeaPort, QStringLiteral("2")));
        EXPECT_EQ(script.last().title, QStringLiteral("Sea / Port No.  ( 0 - 1 ) Input"));
    }
    ASSERT_TRUE(type(r, col::SeaPort, QStringLiteral("0")));
    EXPECT_EQ(num(r, col::SeaPort), 0);
}

TEST_F(Editing, HalfHoursAndRemarks) {
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("4")));
    // Full rest is written directly. Typing any text into a half hour then stores "X" and blanks
    // the full rest.
    table->f1.SetNumberSRC(1, r, col::FullRest, 24);
    ASSERT_TRUE(type(r, col::FirstHalfHour, QStringLiteral("abc")));
    EXPECT_EQ(text(r, col::FirstHalfHour), QStringLiteral("X"));
    EXPECT_TRUE(blank(r, col::FullRest));

    ASSERT_TRUE(type(r, col::DayRemarks,
                     QStringLiteral("dry DOCK \"yard\" repairs of the main engine and more")));
    // Each word gets a leading capital, a double quote becomes two single quotes, and the result
    // is cut to its first 32 characters, ending after "The".
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("Dry Dock ''Yard'' Repairs Of The"));

    // Emptying the duty by typing keeps the rest of the day; Delete empties the whole day.
    ASSERT_TRUE(type(r, col::DutyNo, QString()));
    EXPECT_TRUE(blank(r, col::DutyNo));
    EXPECT_EQ(text(r, col::FirstHalfHour), QStringLiteral("X"));
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("4")));
    select(r, col::DutyNo);
    // Key code 46 is Delete. Unlike typing an empty duty, it blanks duty, sea/port and every half
    // hour.
    EXPECT_FALSE(table->KeyDown(46));
    EXPECT_TRUE(blank(r, col::DutyNo));
    EXPECT_TRUE(blank(r, col::SeaPort));
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        EXPECT_TRUE(blank(r, c)) << c;
}

TEST_F(Editing, DoubleClickTogglesAHalfHourOfADayWithDuty) {
    const int c = col::FirstHalfHour + 20;
    // The 21st half hour. Double-clicking it on a day without duty leaves it blank.
    table->CellDblClick(r, c);
    EXPECT_TRUE(blank(r, c));
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("4")));
    // Whether duty 4's preset marks this half hour decides the starting state. Each double click
    // then flips it, so two clicks restore it.
    const bool wasMarked = !blank(r, c);
    table->CellDblClick(r, c);
    EXPECT_EQ(blank(r, c), wasMarked);
    table->CellDblClick(r, c);
    EXPECT_EQ(blank(r, c), !wasMarked);
}

TEST_F(Editing, RemarkKeysAndExceptionRemarks) {
    ASSERT_TRUE(type(r, col::DutyNo, QStringLiteral("1")));
    ASSERT_TRUE(type(r, col::DayRemarks, QStringLiteral("boat drill")));
    select(r, col::DayRemarks);
    EXPECT_FALSE(table->KeyDown(115)); // F4 remembers
    ASSERT_TRUE(type(r + 1, col::DutyNo, QStringLiteral("1")));
    select(r + 1, col::DayRemarks);
    EXPECT_FALSE(table->KeyDown(116)); // F5 pastes
    EXPECT_EQ(text(r + 1, col::DayRemarks), QStringLiteral("Boat Drill"));

    // F4 on a day without rest forgets; F5 then pastes nothing.
    select(r + 5, col::DayRemarks);
    // Row r + 5 has no entries. F4 returns true there and empties CopiedRemark, so a later F5 has
    // nothing to paste.
    EXPECT_TRUE(table->KeyDown(115));
    EXPECT_TRUE(table->CopiedRemark.isEmpty());

    // A remark standing for an exception cannot be typed over or deleted.
    table->f1.SetNumberSRC(1, r, col::Exc7DFlag, 1);
    select(r, col::DayRemarks);
    EXPECT_FALSE(table->StartCellEdit(r, col::DayRemarks));
    table->KeyPress(8);
    EXPECT_EQ(text(r, col::DayRemarks), QStringLiteral("Boat Drill"));
}

} // namespace
