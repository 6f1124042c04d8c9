/*
 * The empty crew workbook is the shared day grid alone.
 */
#include "sheet/book.h"
#include "workhours/templates/day_grid_layout.h"
#include "workhours/templates/templates.h"

namespace workhours {

void BuildWorkDatTemplate(sheet::Book& book) {
    LayDayGrid(book);
}

} // namespace workhours
