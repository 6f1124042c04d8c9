/*
 * Edits the page setup of the current sheet and works out which ranges a print covers. A print
 * area is kept as text and parsed again on each PrintRanges call; with none set, the print covers
 * the used part of the sheet from A1.
 */
#include "sheet/book.h"

#include "sheet/cell_ref.h"
#include "sheet/error.h"

namespace sheet {

PageSetup& Book::PageSetupOf(int sheet) {
    return sheetData(sheet).page;
}

void Book::SetPrintArea(const QString& area) {
    // Checked now so that a bad text fails where it is set, not when printing.
    if (!area.isEmpty())
        parseAreaList(area, sheet_, [this](const QString& name) { return sheetNumber(name); });
    cur().page.printArea = area;
}

void Book::SetPrintMargins(double left, double right, double top, double bottom) {
    PageSetup& p = cur().page;
    p.leftMargin = left;
    p.rightMargin = right;
    p.topMargin = top;
    p.bottomMargin = bottom;
}

void Book::SetPrintTitleRows(int first, int last) {
    if (first == 0 && last == 0) {
        cur().page.titleFirstRow = cur().page.titleLastRow = 0;
        return;
    }
    // Any other pair must be a forward span inside the sheet: 3,2 or 0,5 throws.
    if (first < 1 || last < first || last > kMaxRows)
        throw Error(err::BadArgument,
                    QStringLiteral("No rows %1 to %2 to repeat on each page").arg(first).arg(last));
    cur().page.titleFirstRow = first;
    cur().page.titleLastRow = last;
}

bool Book::PageFlagA() const {
    // Only a fitWidth of exactly 1 reads as on.
    return cur().page.fitWidth == 1;
}
void Book::SetPageFlagA(bool on) {
    cur().page.fitWidth = on ? 1 : 0;
}
bool Book::PageFlagB() const {
    return cur().page.centerH;
}
void Book::SetPageFlagB(bool on) {
    cur().page.centerH = on;
}

std::vector<std::pair<int, Range>> Book::PrintRanges() const {
    const SheetData& s = cur();
    if (!s.page.printArea.isEmpty()) {
        return parseAreaList(s.page.printArea, sheet_,
                             [this](const QString& name) { return sheetNumber(name); });
    }
    // Used range: the last row holding a non-blank cell and the widest such column over all rows,
    // so non-blank cells at B7 and E2 give A1:E7.
    int lastRow = 0, lastCol = 0;
    for (int r = 1; r <= int(s.rows.size()); ++r)
        for (int c = 1; c <= int(s.rows[r - 1].size()); ++c)
            if (!s.rows[r - 1][c - 1].isBlank()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
    // A sheet with no non-blank cell prints nothing.
    if (lastRow == 0)
        return {};
    return {{sheet_, Range{1, 1, lastRow, lastCol}}};
}

} // namespace sheet
