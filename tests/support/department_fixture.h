#pragma once

#include "../shell/shell_fixture.h"
#include "../workhours/day_book.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <vector>

namespace depttest {

using workhours::testing::HourMarks;
using workhours::testing::RestDuring;
using workhours::testing::WorkDuring;

// What one calendar day of a crew member's book holds.
struct DayEntry {
    enum class Kind { Unrecorded, Worked, FullRest };
    Kind kind = Kind::Unrecorded;
    HourMarks marks; // for Worked: 48 marks, 'X' worked
    int dutyNo = 1;  // Duties No.
    int seaPort = 0; // 0 at sea, 1 in port
};
DayEntry Unrecorded();
DayEntry Worked(const HourMarks& marks, int seaPort = 0);
DayEntry FullRestDay();

using DayPlan = std::function<DayEntry(const QDate& day)>;

// One crew member as the register and his workbook hold him.
struct CrewSpec {
    enum class Books { Written, None, Damaged };
    QString lastName, firstName, rank, nationality, bookNo;
    QDate signOn;            // its year is the first year of the three-year book
    QTime signOnTime{12, 0}; // the time part of the crew id
    bool watchKeeper = true;
    Books books = Books::Written;
    DayPlan days; // empty: nothing recorded
    // Names the day plan: books of the same key are built once per test program.
    QString bookKey;
};

// The department every window test can start from: ship TARVO, deck, five crew members.
//  1 SMITH   MASTER     books 2019-2021, a 4-on/8-off watch from 1 January to 30 June 2019
//            with one day of each breach in March 2019 (see BreachDay)
//  2 JONES   CH.OFFICER books 2019-2021, day work 08-12 and 13-17 through March 2019
//  3 BROWN   BOSUN      in the register, no workbook
//  4 GREEN   A.B.       books 2020-2022 (signed on a year later), watches through May 2020
//  5 WHITE   OILER      a damaged workbook file
std::vector<CrewSpec> StandardCrew();

// The days of March 2019 on which SMITH breaks each rule.
namespace BreachDay {
inline const QDate Rest10{2019, 3, 5};      // 9.5 h rest: under 10 h, over 14 h worked
inline const QDate Periods{2019, 3, 12};    // 10 h rest in two periods of 5 h: non-conforming
inline const QDate Rest77{2019, 3, 20};     // ends seven days of 10.5 h rest: under 77 h
inline const QDate FullRest{2019, 3, 24};   // a full rest day
inline const QDate Unrecorded{2019, 3, 28}; // nothing recorded
} // namespace BreachDay

// A program folder with a started program, a crew register of the given crew members (crew
// ids, ranks, sign-on dates as the register's rules make them) and each member's three-year
// crew workbook in Calcs/, written from his day plan with the stored results of the input
// table's month checks. Build it in SetUp (or in a test) with buildDepartment().
class DepartmentTest : public shelltest::ShellTest {
protected:
    void buildDepartment(const std::vector<CrewSpec>& crew = StandardCrew());

    // Crew member i (from 1) as built.
    const CrewSpec& member(int i) const { return crew_.at(std::size_t(i - 1)); }
    int crewCount() const { return int(crew_.size()); }
    QString crewId(int i) const;
    QString calcFileName(int i) const; // without folder
    QString calcFile(int i) const;     // with folder
    int firstYear(int i) const { return member(i).signOn.year(); }
    // Row of a day in member i's book.
    int dayRow(int i, const QDate& day) const;
    QString registerFile() const;

private:
    std::vector<CrewSpec> crew_;
};

} // namespace depttest
