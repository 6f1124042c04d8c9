// The input table's status strip never shows a verdict that the day's flags and the errors
// table do not hold, wherever the user's steps leave the cursor: a day menu command, focus
// coming back from a child window, a month change and a crew load put it on Duties No. or
// Sea/Port, from where the strip shows the day number only. The days: 29 February and
// 1 March 2020 rest 00-06, 10-12 and 16-18 and work until midnight, 1 March under a 24-hour
// exception (lawful); 20 March the same without an exception (its rest periods break the
// rule); every other day of March rests 00-08 and 20-24.
#include "input_table_fixture.h"

#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/status_strip.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <string>

namespace {

using namespace workhours;

const std::string kDay = "................XXXXXXXXXXXXXXXXXXXXXXXX........";
const std::string kSixTwoTwo = "............XXXXXXXX....XXXXXXXX....XXXXXXXXXXXX";

// The strip's verdict cells and the value cells before them.
constexpr int kStripResultCols[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// The errors table's flag columns (73-78) and the day's rest-period mark.
constexpr int kErrorsFlagCols[] = {22, 23, 24, 25, 26, 27, 32};

bool TriggerItem(QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions()) {
        if (a->menu() && TriggerItem(*a->menu(), caption))
            return true;
        if (!a->menu() && a->text() == caption) {
            a->trigger();
            return true;
        }
    }
    return false;
}

class StripFollowsCursor : public inputtest::InputTableTest {
protected:
    void SetUp() override {
        InputTableTest::SetUp();
        addCrew(1, QStringLiteral("SMITH"), QDate(2019, 5, 2));
        reloadCrew();
        shell::state().WarnRptSource = 1; // as the main window sets it
        w = std::make_unique<TblWorkHours>();
        ASSERT_TRUE(w->loaded());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        inputtest::PressOnCrewRow(*w, 1);
        ASSERT_TRUE(t().TablePageShown);
        ASSERT_EQ(shell::state().ShownMonth, 3);
    }
    void TearDown() override {
        TblWorkHours::setPopupHookForTests({});
        w.reset();
        InputTableTest::TearDown();
    }
    InputTable& t() { return w->table(); }
    int row(int month, int day) const { return DayRowOf(w->table().FirstYear(), 2020, month, day); }
    void enter(int r, const std::string& marks) {
        for (int k = 0; k < kHalfHours; ++k)
            t().f1.SetTextSRC(1, r, col::FirstHalfHour + k,
                              marks[std::size_t(k)] == 'X' ? QStringLiteral("X") : QString());
        t().f1.SetNumberSRC(1, r, col::DutyNo, 1);
        t().f1.SetNumberSRC(1, r, col::SeaPort, 0);
    }
    void press(const char* name) {
        QTest::mouseClick(w->button(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void clickCell(int r, int c) {
        w->grid()->scrollToCell(r, c);
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {},
                          w->grid()->cellRect(r, c).center());
        ASSERT_EQ(t().f1.Row(), r);
        ASSERT_EQ(t().f1.Col(), c);
    }
    // The day menu of day row r, opened from its row button, with the item chosen.
    void dayMenu(int r, const QString& caption) {
        clickCell(r, col::FirstHalfHour + 20);
        bool found = false;
        TblWorkHours::setPopupHookForTests(
            [&](QMenu& menu) { found = TriggerItem(menu, caption); });
        QTest::mouseClick(w->grid()->objectControl(1), Qt::LeftButton);
        TblWorkHours::setPopupHookForTests({});
        ASSERT_TRUE(found) << caption.toStdString();
    }
    // The strip shows day d's number and no verdict.
    void expectDayNumberOnly(int d, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(t().f3.NumberSRC(1, strip::DayNoRow, strip::DayNoCol), d);
        for (int c : kStripResultCols)
            EXPECT_EQ(t().f3.TypeSRC(1, strip::Row, c), 0) << "strip column " << c;
    }
    // The strip's verdicts after a click on each half-hour of the day: every one "OK" but the
    // rest periods' (M2), which reads periodsVerdict.
    void expectVerdictsAtEveryHalfHour(int r, const QString& periodsVerdict) {
        for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c) {
            SCOPED_TRACE(c);
            clickCell(r, c);
            for (int v : {strip::Rest, strip::Work, strip::Rest24Verdict, strip::Rest7Verdict,
                          strip::BackVerdict})
                EXPECT_EQ(t().f3.TextSRC(1, strip::Row, v), QStringLiteral("OK")) << v;
            EXPECT_EQ(t().f3.TextSRC(1, strip::Row, strip::Periods), periodsVerdict);
        }
    }
    // The errors table's flags and rest-period mark of days 1 and 20 (its rows 12 and 31).
    std::pair<int, int> errorsOfDays1And20() {
        int first = 0, twentieth = 0;
        EXPECT_TRUE(inputtest::WithModal(
            w.get(), [&] { press("cmdViewErrors"); },
            [&](QWidget* modal) {
                auto* errors = qobject_cast<TblWrkErrors*>(modal);
                ASSERT_NE(errors, nullptr);
                for (int c : kErrorsFlagCols) {
                    first += NumberAt(errors->table(), 12, c) > 0;
                    twentieth += NumberAt(errors->table(), 31, c) > 0;
                }
            }));
        return {first, twentieth};
    }

    std::unique_ptr<TblWorkHours> w;
};

TEST_F(StripFollowsCursor, NoStepLeavesAVerdictTheErrorsTableDoesNotHold) {
    const int first = row(3, 1), breach = row(3, 20);
    for (int d = 1; d <= 31; ++d)
        enter(row(3, d), kDay);
    enter(row(2, 29), kSixTwoTwo);
    enter(first, kSixTwoTwo);
    enter(breach, kSixTwoTwo);
    press("cmdCheck");

    // A day menu command puts the cursor on Sea/Port.
    dayMenu(first, QStringLiteral("Set 24Hour Exception"));
    ASSERT_EQ(NumberAt(t().f1, first, col::Exc24Flag), 1);
    EXPECT_EQ(t().f1.Col(), col::SeaPort);
    expectDayNumberOnly(1, "after the day menu");
    EXPECT_FALSE(t().f1.value(1, first, col::PeriodsNonConform).isNumber());
    EXPECT_FALSE(t().f1.value(1, first, col::FlagRest6).isNumber());
    dayMenu(breach, QStringLiteral("Copy Current Day Row"));
    expectDayNumberOnly(20, "after a command that changes nothing");

    // The errors table finds the breach on the 20th and nothing on the 1st; on its return the
    // strip follows the cell the cursor is on.
    EXPECT_EQ(errorsOfDays1And20(), std::make_pair(0, 1));
    EXPECT_EQ(t().f1.Col(), col::SeaPort);
    expectDayNumberOnly(20, "after the errors table");

    // On every half-hour the strip says what the errors table says: the lawful day has no
    // breach, not even in the 24 hours back from the early hours that cut its 6-hour rest.
    expectVerdictsAtEveryHalfHour(first, QStringLiteral("OK"));
    expectVerdictsAtEveryHalfHour(breach, QStringLiteral("N/C"));

    // Duties No. clicked, then the focus back from a child window.
    clickCell(first, col::DutyNo);
    expectDayNumberOnly(1, "after a click on Duties No.");
    clickCell(breach, col::FirstHalfHour);
    clickCell(first, col::DutyNo);
    EXPECT_TRUE(inputtest::WithModal(
        w.get(), [&] { press("cmdCalendar"); }, [](QWidget*) {}));
    t().GotFocus(true);
    EXPECT_EQ(t().f1.Col(), col::DutyNo);
    expectDayNumberOnly(1, "after the focus came back");

    // A month change and back: the cursor on the 1st's Duties No.
    clickCell(breach, col::FirstHalfHour + 30);
    w->monthSpin()->stepUp();
    QApplication::processEvents();
    ASSERT_EQ(shell::state().ShownMonth, 4);
    clickCell(row(4, 3), col::FirstHalfHour + 30);
    w->monthSpin()->stepDown();
    QApplication::processEvents();
    ASSERT_EQ(shell::state().ShownMonth, 3);
    EXPECT_EQ(t().f1.Row(), first);
    expectDayNumberOnly(1, "after the month change");

    // Saved and loaded again: the same.
    clickCell(breach, col::FirstHalfHour + 30);
    EXPECT_TRUE(inputtest::WithModal(
        w.get(), [&] { press("cmdMenu"); },
        [](QWidget* modal) {
            auto* warning = qobject_cast<WarnRpt*>(modal);
            ASSERT_NE(warning, nullptr);
            QTest::mouseClick(warning->exitButton(), Qt::LeftButton);
        }));
    inputtest::PressOnCrewRow(*w, 1);
    ASSERT_TRUE(t().TablePageShown);
    EXPECT_EQ(NumberAt(t().f1, first, col::Exc24Flag), 1);
    EXPECT_EQ(t().f1.Row(), first);
    expectDayNumberOnly(1, "after the load");
    EXPECT_EQ(errorsOfDays1And20(), std::make_pair(0, 1));
}

} // namespace
