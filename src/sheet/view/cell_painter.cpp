#include "sheet/view/cell_painter.h"

#include "sheet/book.h"
#include "sheet/view/laid_out_texts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <unordered_map>

namespace sheet {

QColor toQColor(Bgr color) {
    return QColor(int(color & 255), int((color >> 8) & 255), int((color >> 16) & 255));
}

QFont cellFont(const Font& font, double zoom, const QPaintDevice* device) {
    QFont f(font.name);
    // Point sizes are turned into pixels at the device's resolution, while the layout is in
    // units of 96 dpi pixels; this keeps text and cells in proportion on every device.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    f.setPointSizeF(std::max(0.01, font.size * zoom * 96.0 / dpi));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

namespace {

QPen gridPen() {
    QPen pen(QColor(208, 215, 229));
    pen.setCosmetic(true);
    return pen;
}

struct MergeBox {
    Range range;
    QRectF rect;
};

// Everything one paint pass needs about the block, computed once.
class BlockPainter {
public:
    BlockPainter(QPainter& p, const Book& book, int sheet, const Axis& rows, const Axis& cols,
                 const GridPaintOptions& options)
        : p_(p), book_(book), sheet_(sheet), s_(book.sheetData(sheet)), rows_(rows), cols_(cols),
          options_(options), geometry_(s_, options.zoom),
          coverage_(rows.index.size() * cols.index.size(), -1) {
        // Bounded: a grid scrolled through a large book would otherwise keep every text.
        trimLaidOutTexts();
        collectMerges();
    }

    void paint() {
        const QRectF area(cols_.start(), rows_.start(), cols_.end() - cols_.start(),
                          rows_.end() - rows_.start());
        p_.save();
        p_.setClipRect(area, Qt::IntersectClip);
        p_.fillRect(area, Qt::white);
        if (options_.gridLines)
            paintGridLines(area);
        paintFills();
        paintTexts();
        paintBorders();
        p_.restore();
    }

private:
    int rowCount() const { return int(rows_.index.size()); }
    int colCount() const { return int(cols_.index.size()); }
    int mergeAt(int i, int j) const { return coverage_[std::size_t(i) * colCount() + j]; }
    QRectF cellRect(int i, int j) const {
        return QRectF(cols_.edge[j], rows_.edge[i], cols_.edge[j + 1] - cols_.edge[j],
                      rows_.edge[i + 1] - rows_.edge[i]);
    }
    const Style& styleAt(int row, int col) const {
        const Cell* cell = s_.find(row, col);
        return book_.styles().at(cell ? cell->style : s_.columnStyles[col - 1]);
    }
    bool isBlank(int row, int col) const {
        const Cell* cell = s_.find(row, col);
        return !cell || cell->isBlank();
    }
    struct FontInfo {
        QFont font;
        QFontMetricsF metrics;
        LaidOutTexts* texts; // null when painting without the store
    };
    const FontInfo& fontOf(const Style& style) {
        auto it = fonts_.find(&style);
        if (it == fonts_.end()) {
            QFont font = cellFont(style.font, options_.zoom, p_.device());
            LaidOutTexts* texts =
                options_.cacheTexts ? &LaidOutTexts::of(font, p_.device()) : nullptr;
            it = fonts_.emplace(&style, FontInfo{font, QFontMetricsF(font, p_.device()), texts})
                     .first;
        }
        return it->second;
    }

    void collectMerges() {
        if (rows_.empty() || cols_.empty())
            return;
        for (const Range& m : s_.merges) {
            if (m.row2 < rows_.first() || m.row1 > rows_.last() || m.col2 < cols_.first() ||
                m.col1 > cols_.last())
                continue;
            const double x = cols_.start() + geometry_.colOffset(cols_.first(), m.col1);
            const double y = rows_.start() + geometry_.rowOffset(rows_.first(), m.row1);
            const QRectF rect(x, y, geometry_.colOffset(m.col1, m.col2 + 1),
                              geometry_.rowOffset(m.row1, m.row2 + 1));
            const int n = int(merges_.size());
            merges_.push_back({m, rect});
            for (int i = 0; i < rowCount(); ++i)
                for (int j = 0; j < colCount(); ++j)
                    if (m.contains(rows_.index[i], cols_.index[j]))
                        coverage_[std::size_t(i) * colCount() + j] = n;
        }
    }

    void paintGridLines(const QRectF& area) {
        p_.setPen(gridPen());
        for (double x : cols_.edge)
            p_.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        for (double y : rows_.edge)
            p_.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    void paintFills() {
        for (int i = 0; i < rowCount(); ++i)
            for (int j = 0; j < colCount(); ++j) {
                if (mergeAt(i, j) >= 0)
                    continue;
                const Style& st = styleAt(rows_.index[i], cols_.index[j]);
                if (st.pattern != 0)
                    p_.fillRect(cellRect(i, j), toQColor(st.patternFg));
            }
        // A merged range is one cell: no gridlines inside, the fill of its first cell.
        for (const MergeBox& m : merges_) {
            const Style& st = styleAt(m.range.row1, m.range.col1);
            p_.fillRect(m.rect, st.pattern != 0 ? toQColor(st.patternFg) : QColor(Qt::white));
            if (options_.gridLines && st.pattern == 0) {
                p_.setPen(gridPen());
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(m.rect);
            }
        }
    }

    // The value drives alignment; the book says how it reads.
    QString textOf(int row, int col) const { return book_.displayText(sheet_, row, col); }

    void paintTexts() {
        for (int i = 0; i < rowCount(); ++i) {
            for (int j = 0; j < colCount(); ++j) {
                if (mergeAt(i, j) >= 0 || isBlank(rows_.index[i], cols_.index[j]))
                    continue;
                paintCellText(i, cols_.index[j]);
            }
            spillFromLeft(i);
        }
        for (const MergeBox& m : merges_) {
            if (isBlank(m.range.row1, m.range.col1))
                continue;
            const Style& st = styleAt(m.range.row1, m.range.col1);
            const Value v = book_.value(sheet_, m.range.row1, m.range.col1);
            drawText(m.rect, m.range.row1, m.range.col1, textOf(m.range.row1, m.range.col1), v, st);
        }
    }

    // Left edge of a column, also of one outside the block.
    double colX(int col) const {
        const int j = cols_.positionOf(col);
        if (j >= 0)
            return cols_.edge[j];
        return col == cols_.last() + 1 ? cols_.end()
                                       : cols_.start() + geometry_.colOffset(cols_.first(), col);
    }

    bool inMerge(int row, int col) const {
        const int i = rows_.positionOf(row), j = cols_.positionOf(col);
        if (i >= 0 && j >= 0)
            return mergeAt(i, j) >= 0;
        for (const Range& m : s_.merges)
            if (m.contains(row, col))
                return true;
        return false;
    }

    // An empty cell a neighbour's text may spread into.
    bool freeCell(int row, int col) const {
        return col >= options_.firstCol && col <= options_.lastCol && isBlank(row, col) &&
               !inMerge(row, col);
    }

    // A title left of the shown columns (centred across a range, or long) still shows its
    // part that falls into them.
    void spillFromLeft(int i) {
        const int row = rows_.index[i];
        if (!freeCell(row, cols_.first()))
            return;
        constexpr int kLookBack = 64;
        for (int c = cols_.first() - 1; c >= options_.firstCol && c >= cols_.first() - kLookBack;
             --c) {
            if (freeCell(row, c))
                continue;
            if (!isBlank(row, c) && !inMerge(row, c))
                paintCellText(i, c);
            return;
        }
    }

    // The cells a text may spread over: empty neighbours on the side its alignment points to,
    // or for centring across a selection, the empty cells after it that centre across too.
    void paintCellText(int i, int col) {
        const int row = rows_.index[i];
        const Style& st = styleAt(row, col);
        const Value v = book_.value(sheet_, row, col);
        const QString text = textOf(row, col);
        if (text.isEmpty())
            return;
        const HAlign align = effectiveAlign(st.hAlign, v);
        int from = col, to = col;
        if (align == HAlign::CenterAcross) {
            while (freeCell(row, to + 1) && styleAt(row, to + 1).hAlign == align)
                ++to;
        } else if (v.isText() && !st.wrap) {
            const double need = widthOf(fontOf(st), text) + padding() * 2;
            auto width = [&] { return colX(to + 1) - colX(from); };
            if (align == HAlign::Left) {
                while (width() < need && freeCell(row, to + 1))
                    ++to;
            } else if (align == HAlign::Right) {
                while (width() < need && freeCell(row, from - 1))
                    --from;
            } else if (align == HAlign::Center) {
                while (width() < need && (freeCell(row, from - 1) || freeCell(row, to + 1))) {
                    if (freeCell(row, to + 1))
                        ++to;
                    if (width() < need && freeCell(row, from - 1))
                        --from;
                }
            }
        }
        const double left = colX(from), right = colX(to + 1);
        if (right <= cols_.start() || left >= cols_.end())
            return;
        const QRectF rect(left, rows_.edge[i], right - left, rows_.edge[i + 1] - rows_.edge[i]);
        drawText(rect, row, col, text, v, st);
    }

    static HAlign effectiveAlign(HAlign align, const Value& v) {
        if (align != HAlign::General)
            return align;
        if (v.isNumber())
            return HAlign::Right;
        if (v.isBool() || v.isError())
            return HAlign::Center;
        return HAlign::Left;
    }

    double padding() const { return 2 * options_.zoom; }

    void drawText(const QRectF& rect, int row, int col, QString text, const Value& v,
                  const Style& st) {
        const FontInfo& f = fontOf(st);
        if (p_.font() != f.font)
            p_.setFont(f.font);
        p_.setPen(toQColor(st.font.color));
        const QRectF inner = rect.adjusted(padding(), 0, -padding(), -options_.zoom);
        const HAlign align = effectiveAlign(st.hAlign, v);
        CellTextFit fit{row, col, text};
        if (st.wrap) {
            const int flags = qtAlignment(align, st.vAlign) | Qt::TextWordWrap;
            const QRectF need = f.metrics.boundingRect(inner, flags, text);
            fit.cutAcross = need.width() > inner.width() + 0.5;
            fit.cutDown = need.height() > inner.height() + 1;
            fit.cutAcross = fit.cutAcross || outOfSight(need.left(), need.right());
            report(fit);
            p_.drawText(inner, flags, text);
            return;
        }
        const QPointF at = placeLine(f, rect, inner, align, st.vAlign, v.isNumber(), text, fit);
        if (options_.fits) {
            // Where ink falls: blanks at either end show nothing.
            const QString ink = text.trimmed();
            const qsizetype lead = ink.isEmpty() ? 0 : text.indexOf(ink);
            const double x1 = at.x() + f.metrics.horizontalAdvance(text.left(lead));
            const double x2 = x1 + f.metrics.horizontalAdvance(ink);
            if (!inMerge(row, col))
                fit.overEdge = spreadsOverEdge(row, col, x1, x2) ||
                               (align == HAlign::Center && spreadsToOneSide(col, x1, x2));
            fit.cutAcross = fit.cutAcross || outOfSight(x1, x2);
        }
        report(fit);
        const bool clip = fit.cutAcross || fit.cutDown;
        if (clip) {
            p_.save();
            p_.setClipRect(rect, Qt::IntersectClip);
        }
        if (f.texts)
            p_.drawStaticText(at - QPointF(0, f.metrics.ascent()), f.texts->get(text).text);
        else
            p_.drawText(at, text);
        if (clip)
            p_.restore();
    }

    // Whether ink from x1 to x2 falls past the block's sides or the device's visible edges:
    // drawn or not, that part is not seen.
    bool outOfSight(double x1, double x2) const {
        constexpr double kSlack = 0.5;
        double left = cols_.start(), right = cols_.end();
        if (!options_.visible.isEmpty()) {
            left = std::max(left, options_.visible.left());
            right = std::min(right, options_.visible.right());
        }
        return x2 > x1 && (x1 < left - kSlack || x2 > right + kSlack);
    }

    // The one decision of how a line of text shows in its room, for drawing and for the fit
    // report alike: a number too wide turns into "#"s, anything else is cut where it reaches
    // past the room's edges. Returns where the baseline starts; may replace the text.
    static QPointF placeLine(const FontInfo& f, const QRectF& rect, const QRectF& inner,
                             HAlign align, VAlign valign, bool number, QString& text,
                             CellTextFit& fit) {
        double width = widthOf(f, text);
        if (number && width > inner.width()) {
            // A column too narrow for even one "#" (one kept out of sight) shows nothing.
            const double hash = std::max(1.0, f.metrics.horizontalAdvance(QLatin1Char('#')));
            text = QString(std::max(0, int(inner.width() / hash)), u'#');
            width = widthOf(f, text);
            fit.hashed = !text.isEmpty();
        }
        // Placed by hand rather than through a text layout: most cells hold one short line.
        double x = inner.left();
        if (align == HAlign::Right)
            x = inner.right() - width;
        else if (align == HAlign::Center || align == HAlign::CenterAcross)
            x = inner.center().x() - width / 2;
        double y = inner.bottom() - f.metrics.descent();
        if (valign == VAlign::Top)
            y = inner.top() + f.metrics.ascent();
        else if (valign == VAlign::Center)
            y = inner.center().y() + (f.metrics.ascent() - f.metrics.descent()) / 2;
        constexpr double kSlack = 0.5; // rounding of glyph positions
        fit.cutAcross =
            width > 0 && (x < rect.left() - kSlack || x + width > rect.right() + kSlack);
        fit.cutDown = f.metrics.height() > rect.height() + 1;
        return QPointF(x, y);
    }

    // Whether a text drawn from x1 to x2 reaches past its own cell into a neighbour filled
    // otherwise (a border alone is crossed by design, as by a title over boxed columns).
    bool spreadsOverEdge(int row, int col, double x1, double x2) const {
        constexpr double kSlack = 0.5;
        auto shows = [&](int a, int b) { // the boundary between columns a and a + 1 = b
            if (a < 1 || b > kMaxCols)
                return false;
            const auto fill = [](const Style& st) {
                return st.pattern != 0 ? st.patternFg : kWhite;
            };
            return fill(styleAt(row, a)) != fill(styleAt(row, b));
        };
        for (int c = col; c > 1 && x1 < colX(c) - kSlack; --c)
            if (shows(c - 1, c))
                return true;
        for (int c = col; c < kMaxCols && x2 > colX(c + 1) + kSlack; ++c)
            if (shows(c, c + 1))
                return true;
        return false;
    }

    // A centred text wider than its cell that could spread to one side only stands off its
    // column, under the neighbour's heading.
    bool spreadsToOneSide(int col, double x1, double x2) const {
        constexpr double kSlack = 0.5;
        return (x1 < colX(col) - kSlack) != (x2 > colX(col + 1) + kSlack);
    }

    void report(const CellTextFit& fit) {
        if (options_.fits)
            options_.fits->push_back(fit);
    }

    static double widthOf(const FontInfo& f, const QString& text) {
        return f.texts ? f.texts->get(text).width : f.metrics.horizontalAdvance(text);
    }

    static int qtAlignment(HAlign align, VAlign valign) {
        int flags = align == HAlign::Right                                     ? Qt::AlignRight
                    : align == HAlign::Center || align == HAlign::CenterAcross ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
        flags |= valign == VAlign::Top      ? Qt::AlignTop
                 : valign == VAlign::Center ? Qt::AlignVCenter
                                            : Qt::AlignBottom;
        return flags;
    }

    void paintBorders() {
        for (int i = 0; i < rowCount(); ++i)
            for (int j = 0; j < colCount(); ++j) {
                const int row = rows_.index[i], col = cols_.index[j];
                const Style& st = styleAt(row, col);
                if (st.left.style == BorderStyle::None && st.right.style == BorderStyle::None &&
                    st.top.style == BorderStyle::None && st.bottom.style == BorderStyle::None)
                    continue;
                // Inside a merged range only the edges on its outline show.
                const int m = mergeAt(i, j);
                const Range r = m >= 0 ? merges_[m].range : Range{row, col, row, col};
                const QRectF rect = cellRect(i, j);
                if (col == r.col1)
                    drawEdge(st.left, rect.topLeft(), rect.bottomLeft());
                if (col == r.col2)
                    drawEdge(st.right, rect.topRight(), rect.bottomRight());
                if (row == r.row1)
                    drawEdge(st.top, rect.topLeft(), rect.topRight());
                if (row == r.row2)
                    drawEdge(st.bottom, rect.bottomLeft(), rect.bottomRight());
            }
    }

    void drawEdge(const Border& border, QPointF a, QPointF b) {
        if (border.style == BorderStyle::None)
            return;
        QPen pen(toQColor(border.color));
        double width = options_.zoom;
        switch (border.style) {
        case BorderStyle::Medium:
            width *= 2;
            break;
        case BorderStyle::Thick:
            width *= 3;
            break;
        case BorderStyle::Dashed:
            pen.setStyle(Qt::DashLine);
            break;
        case BorderStyle::Dotted:
        case BorderStyle::Hair:
            pen.setStyle(Qt::DotLine);
            break;
        default:
            break;
        }
        pen.setWidthF(width);
        pen.setCapStyle(Qt::SquareCap);
        p_.setPen(pen);
        if (border.style == BorderStyle::Double) {
            const bool vertical = a.x() == b.x();
            const QPointF d = vertical ? QPointF(options_.zoom, 0) : QPointF(0, options_.zoom);
            p_.drawLine(a - d, b - d);
            p_.drawLine(a + d, b + d);
            return;
        }
        p_.drawLine(a, b);
    }

    QPainter& p_;
    const Book& book_;
    int sheet_;
    const SheetData& s_;
    const Axis& rows_;
    const Axis& cols_;
    GridPaintOptions options_;
    SheetGeometry geometry_;
    std::vector<int> coverage_; // merge number of each cell of the block, -1 for none
    std::vector<MergeBox> merges_;
    std::unordered_map<const Style*, FontInfo> fonts_;
};

} // namespace

void paintCells(QPainter& painter, const Book& book, int sheet, const Axis& rows, const Axis& cols,
                const GridPaintOptions& options) {
    if (rows.empty() || cols.empty())
        return;
    BlockPainter(painter, book, sheet, rows, cols, options).paint();
}

} // namespace sheet
