#pragma once

#include "../shell/shell_fixture.h"
#include "stored_crew_book.h"

#include "lib/clock.h"
#include "shell/program_state.h"

#include <QDir>

namespace reporttest {

// A started program folder with a ship whose names the reports print, the clock at
// 5 March 2024 and a chosen period.
class DeptReportTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        shell::ProgramState& s = shell::state();
        s.CompanyName = QStringLiteral("Kestrel Shipping");
        s.ShipName = QStringLiteral("NORTH STAR");
        s.ShipTitlePrefix = QStringLiteral("MV  ");
        s.ShipFlag = QStringLiteral("MALTA");
        s.ShipImoNumber = 9123456;
        s.MasterName = QStringLiteral("J. Harlow");
        s.SignOfficerName = QStringLiteral("P. Mendes");
        s.SignOfficerTitle = QStringLiteral("CH. OFFICER");
        QDir().mkpath(s.DesktopPath);
        lib::SetClockForTests(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        setPeriod(2024, 3);
    }
    void TearDown() override {
        lib::ResetClockForTests();
        ShellTest::TearDown();
    }
    static void setPeriod(int year, int month) {
        shell::ProgramState& s = shell::state();
        s.CurYear = year;
        s.CurMonth = month;
        s.ShownMonth = month;
    }
};

} // namespace reporttest
