/*
 * Lays the shared day grid, adds the row-pointer button beside the first day row and turns
 * protection on for the book.
 */
#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/templates/day_grid_layout.h"
#include "workhours/templates/templates.h"

namespace workhours {

void BuildViewWrkTblTemplate(sheet::Book& book) {
    LayDayGrid(book);
    const int arrow =
        book.ObjCreate(sheet::ObjectType::Button, 3, kFirstDayRow - 1, 4, kFirstDayRow);
    book.SetObjectText(arrow, QStringLiteral(" ---->"));
    book.SetEnableProtection(true);
}

} // namespace workhours
