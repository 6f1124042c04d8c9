// The department fixture read back as the windows will read it: the register, each member's
// book and the stored results of days worked out by hand.
#include "department_fixture.h"

#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/crew_work_book.h"

#include <QFile>

#include <vector>

namespace {

using namespace depttest;
using namespace workhours;

// Built in a locale that writes lists with commas and in one that writes decimals with them.
class DepartmentFixture : public DepartmentTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        lib::UseLocale(QString::fromLatin1(GetParam()));
        buildDepartment();
    }
    sheet::Book& open(int i) {
        EXPECT_EQ(OpenCrewWorkBook(calcFileName(i), firstYear(i)), CrewBookOpen::Existing);
        return shell::WorkBook();
    }
};

TEST_P(DepartmentFixture, RegisterListsEveryMemberWithHisCrewId) {
    const shell::ProgramState& s = shell::state();
    ASSERT_EQ(s.CrewCount, 5);
    EXPECT_TRUE(s.CrewBookLoaded);
    sheet::Book stored;
    readBook(stored, registerFile());
    EXPECT_EQ(stored.NumberSRC(1, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol), 5);
    for (int i = 1; i <= crewCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.CrewLastName[i], member(i).lastName);
        EXPECT_EQ(s.CrewIdText[i], crewId(i));
        EXPECT_EQ(s.CrewStartYear[i], member(i).signOn.year());
        EXPECT_EQ(stored.TextSRC(1, i + 2, shell::crewcol::Rank), member(i).rank);
    }
    // 2 January 2019 at noon: day serial 43467 and half a day.
    EXPECT_EQ(crewId(1), "4346750000");
}

TEST_P(DepartmentFixture, EachMemberHasTheBookHisCaseCallsFor) {
    EXPECT_TRUE(QFile::exists(calcFile(1)));
    EXPECT_FALSE(QFile::exists(calcFile(3))); // BROWN: none yet
    {
        lib::MessageScript boxes{lib::vbOK};
        EXPECT_EQ(OpenCrewWorkBook(calcFileName(5), firstYear(5)), CrewBookOpen::Failed);
        EXPECT_TRUE(boxes.last().text.contains(calcFileName(5)));
    }
    const sheet::Book& green = open(4);
    EXPECT_EQ(green.NumberSRC(kSheet, 1, col::BookFirstYear), 2020);
    EXPECT_EQ(green.TextSRC(kSheet, hdr::LastNameRow, hdr::LastNameCol), "GREEN");
    EXPECT_EQ(green.TextSRC(kSheet, hdr::CrewIdRow, hdr::CrewIdCol), crewId(4));
    EXPECT_EQ(green.NumberSRC(kSheet, dayRow(4, QDate(2020, 4, 1)), col::RestHrs), 16);
    // Each day row holds the first row of its 7-day window, as a saved book does.
    const int row = dayRow(4, QDate(2020, 4, 1));
    EXPECT_EQ(green.NumberSRC(kSheet, row, col::SevenDayStartRow), dayRow(4, QDate(2020, 3, 26)));
}

TEST_P(DepartmentFixture, StoredResultsOfHandWorkedDays) {
    const sheet::Book& smith = open(1);
    auto num = [&](const QDate& d, int c) { return smith.NumberSRC(kSheet, dayRow(1, d), c); };
    auto has = [&](const QDate& d, int c) {
        return smith.value(kSheet, dayRow(1, d), c).isNumber();
    };
    // 9.5 hours of rest, 14.5 worked.
    EXPECT_EQ(num(BreachDay::Rest10, col::RestHrs), 9.5);
    EXPECT_EQ(num(BreachDay::Rest10, col::WorkHrs), 14.5);
    EXPECT_EQ(num(BreachDay::Rest10, col::LeastRest24h), 9.5);
    EXPECT_TRUE(has(BreachDay::Rest10, col::FlagRest10));
    EXPECT_TRUE(has(BreachDay::Rest10, col::FlagWork14));
    // Ten hours in two periods of five, on two days running.
    EXPECT_EQ(num(BreachDay::Periods, col::RestHrs), 10);
    EXPECT_FALSE(has(BreachDay::Periods, col::FlagRest10));
    EXPECT_TRUE(has(BreachDay::Periods, col::PeriodsNonConform));
    // Days without a period of 6 hours: both of them, and the watch days after the 5th, the
    // 12th and the 20th, worked from 00:00 after a short evening's rest. All but the first
    // 5 + 5 day lack 6 hours' rest in the 24 hours before them too; the watch day before it
    // rested 16:00-24:00.
    auto daysOfMarch = [&](int flag) {
        std::vector<int> out;
        for (int d = 1; d <= 31; ++d)
            if (has(QDate(2019, 3, d), flag))
                out.push_back(d);
        return out;
    };
    EXPECT_EQ(daysOfMarch(col::FlagRest6), std::vector<int>({6, 11, 12, 13, 21}));
    EXPECT_EQ(daysOfMarch(col::FlagBack24h), std::vector<int>({6, 12, 13, 21}));
    // Seven days of 10.5 hours: 73.5 in the week, only its last day breaks the 77.
    EXPECT_EQ(num(BreachDay::Rest77, col::Rest7Days), 73.5);
    EXPECT_TRUE(has(BreachDay::Rest77, col::FlagRest77));
    // The two days before break too: their 168-hour windows reach back into 11 and 12 March
    // (ten hours each). Three days before, they do not.
    EXPECT_TRUE(has(BreachDay::Rest77.addDays(-1), col::FlagRest77));
    EXPECT_TRUE(has(BreachDay::Rest77.addDays(-2), col::FlagRest77));
    EXPECT_FALSE(has(BreachDay::Rest77.addDays(-3), col::FlagRest77));
    EXPECT_FALSE(has(BreachDay::Rest77, col::FlagRest10));
    // A full rest day and a day with nothing recorded.
    EXPECT_EQ(num(BreachDay::FullRest, col::RestHrs), 24);
    EXPECT_EQ(num(BreachDay::FullRest, col::WorkHrs), 0);
    EXPECT_FALSE(has(BreachDay::Unrecorded, col::DutyNo));
    EXPECT_FALSE(has(BreachDay::Unrecorded, col::RestHrs));
    // An ordinary watch day.
    EXPECT_EQ(num(QDate(2019, 2, 14), col::RestHrs), 16);
    EXPECT_EQ(num(QDate(2019, 2, 14), col::Rest7Days), 112);
    // The month's totals, as the summaries read them.
    const int march = MonthBlockRow(0, 3);
    EXPECT_GE(smith.NumberSRC(kSheet, march, col::MonthFlagCountFirst + 1), 1); // under 10 h
    // Each day counted under the rules it breaks.
    EXPECT_EQ(smith.NumberSRC(kSheet, march, col::MonthFlagCountFirst), 5);
    EXPECT_EQ(smith.NumberSRC(kSheet, march, col::MonthFlagCountFirst + 5), 4);
    EXPECT_GE(smith.NumberSRC(kSheet, march, col::MonthPeriodErrors), 1);
    EXPECT_EQ(smith.NumberSRC(kSheet, MonthBlockRow(0, 2), col::MonthPeriodErrors), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, DepartmentFixture, ::testing::Values("en_GB", "de_DE"));

} // namespace
