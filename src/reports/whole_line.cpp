#include "reports/whole_line.h"

#include "sheet/book.h"
#include "sheet/style.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/sheet_geometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// A spreadsheet program sets the same type a little wider than the grid does, and its lines
// further apart: the line is laid for the narrower room and the taller lines.
constexpr double kRoomKept = 0.9;
constexpr double kLineToType = 1.3; // line pitch over the type's pixel size
constexpr double kRowMargin = 4;    // pixels above and below the lines

// Keeps the book's sheet and selection while a line is fitted.
class PlaceKeeper {
public:
    PlaceKeeper(sheet::Book& book, int sheet)
        : book_(book), sheet_(book.Sheet()), selection_(book.Selection()) {
        book.SetSheet(sheet);
    }
    ~PlaceKeeper() {
        book_.SetSelection(selection_.row1, selection_.col1, selection_.row2, selection_.col2);
        book_.SetSheet(sheet_);
    }

private:
    sheet::Book& book_;
    int sheet_;
    sheet::Range selection_;
};

// The room inside cells c1..c2 as the grid and the print draw it (2 pixels each side).
double innerWidth(const sheet::Book& book, int c1, int c2) {
    double width = 0;
    for (int c = c1; c <= c2; ++c)
        width += sheet::SheetGeometry::columnPixels(book.ColumnWidthOf(c));
    return std::max(1.0, width - 4);
}

// The height in twips that text needs wrapped within c1..c2 of the row, in the type of
// (row, c1); 0 when it takes one line.
int WholeLineHeight(const sheet::Book& book, int sheet, int row, int c1, int c2,
                    const QString& text) {
    const QFont font = sheet::cellFont(book.CellStyle(sheet, row, c1).font, 1.0, nullptr);
    const QFontMetricsF metrics(font);
    const QRectF need =
        metrics.boundingRect(QRectF(0, 0, kRoomKept * innerWidth(book, c1, c2), 1e6),
                             Qt::AlignLeft | Qt::TextWordWrap, text);
    const int lines = std::max(1, int(std::lround(need.height() / metrics.lineSpacing())));
    // Every row is laid for one line of its type.
    if (lines == 1)
        return 0;
    const double typePixels = font.pointSizeF() * 96.0 / 72.0;
    const double pitch = std::max(metrics.lineSpacing(), kLineToType * typePixels);
    return int(std::ceil((lines * pitch + kRowMargin) * 15));
}

} // namespace

void FitWholeLine(sheet::Book& book, int sheet, int row, int c1, int c2, int baseHeight) {
    const PlaceKeeper keep(book, sheet);
    book.SetSelection(row, c1, row, c2);
    // One cell over the columns: no column line runs through the line, and a spreadsheet
    // program wraps it within all of them.
    if (c2 > c1)
        book.SetMergeCells(true);
    book.SetWordWrap(true);
    const QString text = book.TextSRC(sheet, row, c1);
    const int height = text.isEmpty()
                           ? baseHeight
                           : std::max(baseHeight, WholeLineHeight(book, sheet, row, c1, c2, text));
    if (book.RowHeightOf(row) != height)
        book.SetRowHeightOf(row, height);
}

void WriteWholeLine(sheet::Book& book, int sheet, int row, int c1, int c2, const QString& text,
                    int baseHeight) {
    book.SetTextSRC(sheet, row, c1, text);
    FitWholeLine(book, sheet, row, c1, c2, baseHeight);
}

} // namespace reports
