#include "sheet/view/cell_painter.h"

#include "sheet/cell_ref.h"

#include <QPainter>

namespace sheet {

namespace {
const QColor kHeadingFill(238, 238, 238);
const QColor kHeadingLine(180, 180, 180);

QFont headingFont(double zoom, const QPaintDevice* device) {
    return cellFont(Font{}, zoom, device);
}

void paintHeadingBox(QPainter& p, const QRectF& rect, const QString& text) {
    p.fillRect(rect, kHeadingFill);
    QPen pen(kHeadingLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(Qt::black);
    p.drawText(rect, Qt::AlignCenter, text);
}
} // namespace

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

void paintColumnHeadings(QPainter& painter, const SheetData& sheet, const Axis& cols, double top,
                         double height, double zoom) {
    painter.save();
    painter.setFont(headingFont(zoom, painter.device()));
    for (std::size_t j = 0; j < cols.index.size(); ++j)
        paintHeadingBox(painter, QRectF(cols.edge[j], top, cols.edge[j + 1] - cols.edge[j], height),
                        columnHeadingText(sheet, cols.index[j]));
    painter.restore();
}

void paintRowHeadings(QPainter& painter, const SheetData& sheet, const Axis& rows, double left,
                      double width, double zoom) {
    painter.save();
    painter.setFont(headingFont(zoom, painter.device()));
    for (std::size_t i = 0; i < rows.index.size(); ++i)
        paintHeadingBox(painter, QRectF(left, rows.edge[i], width, rows.edge[i + 1] - rows.edge[i]),
                        rowHeadingText(sheet, rows.index[i]));
    painter.restore();
}

void paintHeadingCorner(QPainter& painter, const QRectF& rect) {
    painter.save();
    paintHeadingBox(painter, rect, QString());
    painter.restore();
}

} // namespace sheet
