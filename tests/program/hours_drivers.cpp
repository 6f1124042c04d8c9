/*
 * Drives the work-hours input table: mapping a date to its grid row, filling a month from the row
 * button's popup menu, marking half hours with X, and pressing buttons by name.
 */
#include "window_drivers.h"

#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/input_table/tbl_work_hours.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace programtest {

int InputDayRow(workhours::TblWorkHours& window, int month, int day) {
    return workhours::DayRowOf(window.table().FirstYear(), shell::state().CurYear, month, day);
}

void FillWholeMonth(workhours::TblWorkHours& window, int dayRow, int group, int preset) {
    window.grid()->setFocus();
    window.table().f1.SetActiveCell(dayRow, workhours::col::DutyNo);
    bool chosen = false;
    // The hook acts on the popup instead of letting it show. It takes the first entry's submenu,
    // then entry group (counted from 0) and preset (counted from 1) one level down. It is cleared
    // after the click so later popups behave normally.
    workhours::TblWorkHours::setPopupHookForTests([&](QMenu& menu) {
        QMenu* month = menu.actions().at(0)->menu();
        QMenu* duties = month->actions().at(group)->menu();
        duties->actions().at(preset - 1)->trigger();
        chosen = true;
    });
    QWidget* rowButton = window.grid()->objectControl(1);
    ASSERT_NE(rowButton, nullptr);
    QTest::mouseClick(rowButton, Qt::LeftButton);
    workhours::TblWorkHours::setPopupHookForTests({});
    EXPECT_TRUE(chosen);
}

void MarkWorked(workhours::TblWorkHours& window, int row, int from, int to) {
    sheet::SheetView* grid = window.grid();
    for (int halfHour = from; halfHour <= to; ++halfHour) {
        // Half hour 1 is column FirstHalfHour, and from and to are inclusive, so 1 to 4 marks four
        // columns; cells that already hold text are left alone.
        const int col = workhours::col::FirstHalfHour + halfHour - 1;
        if (!window.table().f1.TextSRC(1, row, col).isEmpty())
            continue;
        grid->setFocus();
        window.table().f1.SetActiveCell(row, col);
        QTest::keyClick(grid, Qt::Key_X);
        // If the X started an edit, Return goes to the editor to end it.
        QTest::keyClick(grid->isEditing() ? grid->cellEditor() : grid, Qt::Key_Return);
    }
}

void PressButton(workhours::TblWorkHours& window, const char* name) {
    QPushButton* button = window.button(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace programtest
