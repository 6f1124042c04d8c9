/*
 * Paints the heading strips of a sheet, one box per row or column, and the empty box where they
 * meet, both on screen and on paper. Each paint function saves the painter and sets the heading
 * font once. It builds one HeadingLook from the optional heading style and draws one box per entry
 * of an Axis, taking each box's extent from consecutive edges. A heading's text is the sheet's own
 * text for that row or column when it has a non-empty one, otherwise the column letters or the row
 * number.
 */
#include "sheet/view/cell_painter.h"

#include "sheet/cell_ref.h"

#include <QPainter>

namespace sheet {

namespace {
const QColor kHeadingFill(238, 238, 238);
const QColor kHeadingLine(180, 180, 180);

// A sheet may give its headings a look of their own; otherwise they are grey boxes.
struct HeadingLook {
    QColor fill = kHeadingFill;
    QColor ink = Qt::black;
    int align = Qt::AlignCenter;

    // With a null style the grey fill, black ink and centred text stay. A style with no pattern
    // keeps the grey fill but still sets the ink and the alignment.
    explicit HeadingLook(const Style* style) {
        if (!style)
            return;
        if (style->pattern != 0)
            fill = toQColor(style->patternFg);
        ink = toQColor(style->font.color);
        // Any alignment but Left or Right centres the text horizontally.
        align = Qt::AlignVCenter | (style->hAlign == HAlign::Left    ? Qt::AlignLeft
                                    : style->hAlign == HAlign::Right ? Qt::AlignRight
                                                                     : Qt::AlignHCenter);
    }
};

void setHeadingFont(QPainter& p, const Style* style, double zoom) {
    p.setFont(cellFont(style ? style->font : Font{}, zoom, p.device()));
}

// Only the right and bottom edges are drawn, so neighbouring boxes share one line. The cosmetic
// pen keeps that line one device pixel wide at any scale. The text is inset by 2 units on each
// side, times the zoom.
void paintHeadingBox(QPainter& p, const QRectF& rect, const QString& text, const HeadingLook& look,
                     double zoom) {
    p.fillRect(rect, look.fill);
    QPen pen(kHeadingLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(look.ink);
    p.drawText(rect.adjusted(2 * zoom, 0, -2 * zoom, 0), look.align, text);
}
} // namespace

// col counts from 1, and columnTexts may be shorter than the number of columns. A missing or empty
// entry falls back to the letters: column 3 with two texts shows columnLetters(3).
QString columnHeadingText(const SheetData& sheet, int col) {
    if (col - 1 < int(sheet.columnTexts.size()) && !sheet.columnTexts[col - 1].isEmpty())
        return sheet.columnTexts[col - 1];
    return columnLetters(col);
}

QString rowHeadingText(const SheetData& sheet, int row) {
    if (row - 1 < int(sheet.rowTexts.size()) && !sheet.rowTexts[row - 1].isEmpty())
        return sheet.rowTexts[row - 1];
    return QString::number(row);
}

void paintColumnHeadings(QPainter& painter, const SheetData& sheet, const Style* style,
                         const Axis& cols, double top, double height, double zoom) {
    painter.save();
    setHeadingFont(painter, style, zoom);
    const HeadingLook look(style);
    // An Axis has one more edge than index entries, so edge[j + 1] is where box j ends.
    for (std::size_t j = 0; j < cols.index.size(); ++j)
        paintHeadingBox(painter, QRectF(cols.edge[j], top, cols.edge[j + 1] - cols.edge[j], height),
                        columnHeadingText(sheet, cols.index[j]), look, zoom);
    painter.restore();
}

void paintRowHeadings(QPainter& painter, const SheetData& sheet, const Style* style,
                      const Axis& rows, double left, double width, double zoom) {
    painter.save();
    setHeadingFont(painter, style, zoom);
    const HeadingLook look(style);
    for (std::size_t i = 0; i < rows.index.size(); ++i)
        paintHeadingBox(painter, QRectF(left, rows.edge[i], width, rows.edge[i + 1] - rows.edge[i]),
                        rowHeadingText(sheet, rows.index[i]), look, zoom);
    painter.restore();
}

// The corner has no text, so the zoom of 1 only sets an inset that goes unused.
void paintHeadingCorner(QPainter& painter, const Style* style, const QRectF& rect) {
    painter.save();
    paintHeadingBox(painter, rect, QString(), HeadingLook(style), 1.0);
    painter.restore();
}

} // namespace sheet
