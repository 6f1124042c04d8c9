/*
 * Builds the input table's grid: the shared layout, the typed columns unlocked below the heading
 * rows, protection enabled, and two buttons beside the first day row, ending with the cursor on
 * the first day's sea/port cell.
 */
#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/templates/day_grid_layout.h"
#include "workhours/templates/templates.h"

namespace workhours {

namespace {
// Columns the user types into: duty, sea/port, the half-hours and the remarks.
void OpenTypedColumns(sheet::Book& book) {
    const auto open = [&](int c1, int c2) {
        // Unlocking the whole column and then relocking rows 1 to kFirstDayRow - 1 leaves only
        // rows from kFirstDayRow down open for typing.
        book.SetSelection(1, c1, sheet::kMaxRows, c2);
        book.ProtectSelection(false, false);
        book.SetSelection(1, c1, kFirstDayRow - 1, c2);
        book.ProtectSelection(true, false);
    };
    open(col::DutyNo, col::SeaPort);
    open(col::FirstHalfHour, col::LastHalfHour);
    open(col::DayRemarks, col::DayRemarks);
    book.SetEnableProtection(true);
}
} // namespace

void BuildWrkTblTemplate(sheet::Book& book) {
    LayDayGrid(book);
    OpenTypedColumns(book);
    const int menu = book.ObjCreate(sheet::ObjectType::Button, col::DayDate, kFirstDayRow,
                                    col::DayDate + 1, kFirstDayRow + 1);
    book.SetObjectText(menu, QStringLiteral(" menu->"));
    const int exception = book.ObjCreate(sheet::ObjectType::Button, col::Rest7Days, kFirstDayRow,
                                         col::Rest7Days + 1, kFirstDayRow + 1);
    book.SetObjectText(exception, QStringLiteral("ex-->"));
    // The selection goes back to A1 while the active cell is put on the first day's sea/port cell.
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(kFirstDayRow, col::SeaPort);
}

} // namespace workhours
