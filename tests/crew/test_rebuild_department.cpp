#include "../support/department_fixture.h"

#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/re_create_db.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"
#include "shell/program_state.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

using lib::MessageScript;
namespace col = crew::table::col;
namespace crewcol = shell::crewcol;

class RebuildDepartment : public depttest::DepartmentTest {};

// The register is rebuilt from the books the input table wrote: the members with a readable
// book come back with their data, the damaged book is named, the member without one is gone.
TEST_F(RebuildDepartment, RegisterComesBackFromTheCrewBooks) {
    buildDepartment();
    sheet::Book before;
    readBook(before, registerFile());

    MessageScript boxes{MessageScript::kPressEnter, lib::vbYes};
    crew::ReCreateDB window;
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(calcFileName(5)));

    QTest::mouseClick(window.findChild<QPushButton*>("cmdBtns3"), Qt::LeftButton);
    sheet::Book after;
    readBook(after, registerFile());
    EXPECT_EQ(after.NumberSRC(1, 1, 15), 3);
    // SMITH, JONES and GREEN keep their register rows whole (the register orders them alike).
    for (int m : {1, 2, 4}) {
        SCOPED_TRACE(m);
        int oldRow = 0, newRow = 0;
        for (int r = 3; r <= 7; ++r) {
            if (before.TextSRC(1, r, crewcol::LastName) == member(m).lastName)
                oldRow = r;
            if (after.TextSRC(1, r, crewcol::LastName) == member(m).lastName)
                newRow = r;
        }
        ASSERT_GT(oldRow, 0);
        ASSERT_GT(newRow, 0);
        for (int c : {crewcol::FirstName, crewcol::Rank, crewcol::Nationality,
                      crewcol::BookOrPassportNo, crewcol::SignOnDate, crewcol::CrewId})
            EXPECT_EQ(after.TextSRC(1, newRow, c), before.TextSRC(1, oldRow, c)) << c;
        for (int c : {crewcol::WatchKeeper, crewcol::CrewIdKey, crewcol::SignOnSerial,
                      crewcol::RankOrder, crewcol::RecordComplete})
            EXPECT_EQ(after.NumberSRC(1, newRow, c), before.NumberSRC(1, oldRow, c)) << c;
    }
    EXPECT_EQ(shell::state().CrewCount, 3);
    window.close();
}

} // namespace
