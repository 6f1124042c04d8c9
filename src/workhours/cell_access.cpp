#include "workhours/cell_access.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"

namespace workhours {

bool HoldsNumber(const sheet::Book& book, int row, int col) {
    return book.value(kSheet, row, col).isNumber();
}

double NumberAt(const sheet::Book& book, int row, int col) {
    return book.NumberSRC(kSheet, row, col);
}

bool IsBlank(const sheet::Book& book, int row, int col) {
    return book.value(kSheet, row, col).isEmpty();
}

bool IsRecordedDay(const sheet::Book& book, int row) {
    return book.value(kSheet, row, col::RestHrs).isNumber();
}

void ClearCell(sheet::Book& book, int row, int col) {
    if (!IsBlank(book, row, col))
        book.SetTextSRC(kSheet, row, col, QString());
}

void ClearCells(sheet::Book& book, int row, int col1, int col2) {
    for (int c = col1; c <= col2; ++c)
        ClearCell(book, row, c);
}

void SetCellFontColor(sheet::Book& book, int row, int col, sheet::Bgr color) {
    const sheet::Style& current = book.CellStyle(kSheet, row, col);
    if (current.font.color == color)
        return;
    sheet::Style changed = current;
    changed.font.color = color;
    book.SetCellStyle(kSheet, row, col, changed);
}

sheet::Bgr CellFontColor(const sheet::Book& book, int row, int col) {
    return book.CellStyle(kSheet, row, col).font.color;
}

} // namespace workhours
