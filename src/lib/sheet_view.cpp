/*
 * Helpers that drive a sheet::Book only through its setters: one sets up the program's fixed table
 * view, one scrolls back to the start, and one styles the heading selection. None of them reads
 * back or checks what the book did.
 */
#include "lib/sheet_view.h"

#include "sheet/book.h"

namespace lib {

void SetupSheetView(sheet::Book& book, int sheet) {
    book.SetSheet(sheet);
    book.SetSheetSelected(sheet, true);
    book.SetTopRow(1);
    book.SetMinRow(1);
    book.SetMinCol(1);
    book.SetLeftCol(1);
    book.SetMaxRow(65535);
    book.SetMaxCol(256);
    // The view options are taken as a whole, changed here and written back at once by
    // setViewOptions, so none of these fields takes effect before that call.
    sheet::ViewOptions view = book.view();
    view.showColHeading = false;
    view.showRowHeading = false;
    view.showEditBar = false;
    view.showTabs = 0;
    view.allowDelete = false;
    view.fixedRows = 0;
    view.showVScrollBar = 2;
    view.showHScrollBar = 2;
    view.viewScale = 100;
    view.showEditBarCellRef = false;
    view.allowDesigner = false;
    view.showLockedCellsError = false;
    book.setViewOptions(view);
    // Protection is switched on last, after the view is fully set.
    book.SetEnableProtection(true);
}

void GotoSheetStart(sheet::Book& book, int sheet) {
    book.SetSheet(sheet);
    book.SetSheetSelected(sheet, true);
    book.SetTopRow(1);
    book.SetLeftCol(1);
    book.SetRow(1);
    book.SetCol(1);
    book.SetActiveCell(1, 1);
}

void FormatHeaderCells(sheet::Book& book, int hAlign, const QString& fontName, double fontSize,
                       bool bold, bool italic, sheet::Bgr fontColor, sheet::Bgr fillColor) {
    book.SetHdrSelection(true, true, true);
    book.SetHAlign(hAlign);
    book.SetFontName(fontName);
    book.SetFontSize(fontSize);
    book.SetFontBold(bold);
    book.SetFontItalic(italic);
    book.SetFontColor(fontColor);
    // Both pattern colours are fillColor, so the fill shows as that one colour.
    book.SetPattern(1, fillColor, fillColor);
}

} // namespace lib
