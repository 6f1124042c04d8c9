#pragma once

#include "sheet/style.h"
#include "sheet/view/sheet_geometry.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

namespace sheet {

class Book;

// How the text of a cell shows: whole, as "#"s (a number too wide for its cell is never cut),
// or cut off at the edges of its cell, its merged range or the cells it spreads over.
struct CellTextFit {
    int row = 0, col = 0;
    QString text;           // the cell's text as formatted
    bool hashed = false;    // a number shown as "#"s
    bool cutAcross = false; // wider than the room it has
    bool cutDown = false;   // taller than its row(s)
    // Spread past its own cell into a cell filled otherwise, or (centred) to one side only:
    // it reads as part of the box or column next to it.
    bool overEdge = false;
    bool whole() const { return !hashed && !cutAcross && !cutDown && !overEdge; }
};

// How a block of cells is drawn; the screen and the printer differ only in these.
struct GridPaintOptions {
    double zoom = 1.0; // drawing units per 96 dpi logical pixel
    bool gridLines = true;
    // Keep laid-out texts for the next paint (the screen); a printout lays out afresh.
    bool cacheTexts = false;
    // The usable columns: a text spreads into no column outside them, as none is shown.
    int firstCol = 1, lastCol = kMaxCols;
    // When set, every text drawn is also reported here with how it fits.
    std::vector<CellTextFit>* fits = nullptr;
    // Where the device shows cells (empty: the whole block): a text reaching past its left or
    // right edge is reported cut, for the rest of it cannot be seen.
    QRectF visible;
};

QColor toQColor(Bgr color);
// The font of a cell at a zoom, sized for the device the painter draws on.
QFont cellFont(const Font& font, double zoom, const QPaintDevice* device);

// Draws the cells of a sheet in the rows and columns given, as a spreadsheet shows them:
// fills, gridlines, values in their formats and alignment, merged ranges and borders.
// Only the cells of the block are read.
void paintCells(QPainter& painter, const Book& book, int sheet, const Axis& rows, const Axis& cols,
                const GridPaintOptions& options);

// Heading strips: column letters (or the sheet's own heading texts) above the columns,
// row numbers (or texts) left of the rows, in the sheet's heading style (null: the usual
// grey look).
void paintColumnHeadings(QPainter& painter, const SheetData& sheet, const Style* style,
                         const Axis& cols, double top, double height, double zoom);
void paintRowHeadings(QPainter& painter, const SheetData& sheet, const Style* style,
                      const Axis& rows, double left, double width, double zoom);
// The corner box where the two strips meet.
void paintHeadingCorner(QPainter& painter, const Style* style, const QRectF& rect);

// Label of a column or row heading.
QString columnHeadingText(const SheetData& sheet, int col);
QString rowHeadingText(const SheetData& sheet, int row);

} // namespace sheet
