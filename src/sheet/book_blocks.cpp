#include "sheet/book.h"

#include "sheet/error.h"
#include "sheet/formula/formula.h"
#include "sheet/formula_engine.h"

#include <algorithm>
#include <cstdlib>

namespace sheet {

namespace {
// Puts a block's corners in order and checks both lie on the current sheet.
void orderAndCheck(const Book& book, int& r1, int& c1, int& r2, int& c2) {
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    book.checkAddress(book.Sheet(), r1, c1);
    book.checkAddress(book.Sheet(), r2, c2);
}
} // namespace

// what: 1 everything, 2 formats only, 3 values and formulas (formats kept).
void Book::ClearRange(int r1, int c1, int r2, int c2, int what) {
    orderAndCheck(*this, r1, c1, r2, c2);
    if (what < 1 || what > 3)
        throw Error(err::BadArgument, QStringLiteral("Bad clear type %1").arg(what));
    SheetData& s = cur();
    const int lastRow = std::min(r2, int(s.rows.size()));
    for (int r = r1; r <= lastRow; ++r) {
        auto& row = s.rows[r - 1];
        const int lastCol = std::min(c2, int(row.size()));
        for (int c = c1; c <= lastCol; ++c) {
            Cell& cell = row[c - 1];
            if (what != 2 && !cell.isBlank()) {
                if (cell.formula)
                    removeFormula(sheet_, cell, r, c);
                cell.clearValue();
                engine_->valueChanged(sheet_, r, c);
                syncLinkedObjects(sheet_, r, c);
            }
            if (what != 3)
                cell.style = s.columnStyles[c - 1];
        }
    }
    notifyCellsChanged();
}

namespace {
// Merged areas inside the columns of a deletion lose their deleted rows and move up with the
// cells below; a merge wholly inside the deleted rows goes. Merges that reach outside the
// columns stay where they are.
void adjustMerges(std::vector<Range>& merges, int r1, int c1, int r2, int c2) {
    const int n = r2 - r1 + 1;
    std::vector<Range> kept;
    for (Range m : merges) {
        if (m.col1 < c1 || m.col2 > c2 || m.row2 < r1) {
            kept.push_back(m);
            continue;
        }
        if (m.row1 >= r1 && m.row2 <= r2)
            continue;
        m.row1 = m.row1 < r1 ? m.row1 : (m.row1 > r2 ? m.row1 - n : r1);
        m.row2 = m.row2 > r2 ? m.row2 - n : r1 - 1;
        if (m.row1 != m.row2 || m.col1 != m.col2)
            kept.push_back(m); // a single cell is no merge
    }
    merges = std::move(kept);
}

template <class T> void eraseRows(std::vector<T>& perRow, int r1, int r2) {
    if (r1 - 1 >= int(perRow.size()))
        return;
    const auto last = std::min(int(perRow.size()), r2);
    perRow.erase(perRow.begin() + (r1 - 1), perRow.begin() + last);
}

// Sort order of one key value: numbers, then texts (any case), then logical values and
// errors, blanks last.
int sortRank(const Value& v) {
    switch (v.kind) {
    case ValueKind::Number:
        return 0;
    case ValueKind::Text:
        return 1;
    case ValueKind::Boolean:
        return 2;
    case ValueKind::Error:
        return 3;
    case ValueKind::Empty:
        break;
    }
    return 4;
}

int compareSortKeys(const Value& a, const Value& b) {
    const int ra = sortRank(a), rb = sortRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 1)
        return a.text.compare(b.text, Qt::CaseInsensitive);
    if (ra == 0 || ra == 2)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return 0;
}
} // namespace

// shift 2: the cells below move up within the columns; shift 3: whole rows go (columns -1).
void Book::DeleteRange(int r1, int c1, int r2, int c2, int shift) {
    if (shift == 3) {
        c1 = 1;
        c2 = kMaxCols;
    } else if (shift != 2) {
        throw Error(err::BadArgument, QStringLiteral("Bad delete shift %1").arg(shift));
    }
    orderAndCheck(*this, r1, c1, r2, c2);
    SheetData& s = cur();
    if (shift == 3) {
        eraseRows(s.rows, r1, r2);
        eraseRows(s.rowHeights, r1, r2);
        eraseRows(s.rowTexts, r1, r2);
    } else {
        const int n = r2 - r1 + 1;
        const int last = s.usedRowCount();
        for (int r = r1; r <= last; ++r) {
            for (int c = c1; c <= c2; ++c) {
                Cell* below = r + n <= last ? s.find(r + n, c) : nullptr;
                if (below) {
                    cellForWrite(sheet_, r, c) = std::move(*below);
                    *below = Cell();
                    below->style = s.columnStyles[size_t(c - 1)];
                } else if (Cell* here = s.find(r, c)) {
                    *here = Cell();
                    here->style = s.columnStyles[size_t(c - 1)];
                }
            }
        }
    }
    adjustMerges(s.merges, r1, c1, r2, c2);
    engine_->rowsDeleted(sheet_, c1, c2, r1, r2);
    notifyLayoutChanged();
    notifyCellsChanged();
}

// Sorts rows r1..r2 by up to three key columns (0: unused), ascending and stable. Only
// columns c1..c2 of the rows move; formulas move with their rows.
void Book::SortRows(int r1, int c1, int r2, int c2, bool byRows, int key1, int key2, int key3) {
    if (!byRows)
        throw Error(err::BadArgument, QStringLiteral("Only sorting by rows is supported"));
    orderAndCheck(*this, r1, c1, r2, c2);
    std::vector<int> keys;
    for (int k : {key1, key2, key3}) {
        if (k == 0)
            continue;
        if (k < 1 || k > kMaxCols)
            throw Error(err::BadArgument, QStringLiteral("Bad sort key %1").arg(k));
        keys.push_back(k);
    }
    SheetData& s = cur();
    const int count = std::min(r2, s.usedRowCount()) - r1 + 1;
    if (count < 2 || keys.empty())
        return;
    std::vector<std::vector<Value>> keyValues(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int k : keys)
            keyValues[size_t(i)].push_back(value(sheet_, r1 + i, k));
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareSortKeys(keyValues[size_t(a)][k], keyValues[size_t(b)][k]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = changed || order[size_t(i)] != i;
    if (!changed)
        return;

    // Take the block's cells out, then put them back in their new rows.
    const int width = c2 - c1 + 1;
    std::vector<Cell> taken(static_cast<size_t>(count * width));
    for (int i = 0; i < count; ++i) {
        for (int c = c1; c <= c2; ++c) {
            Cell& out = taken[size_t(i) * size_t(width) + size_t(c - c1)];
            if (Cell* cell = s.find(r1 + i, c))
                out = std::move(*cell);
            else
                out.style = s.columnStyles[size_t(c - 1)];
        }
    }
    std::vector<int> oldRowOf(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int from = order[size_t(i)];
        oldRowOf[size_t(i)] = r1 + from;
        for (int c = c1; c <= c2; ++c) {
            Cell& in = taken[size_t(from) * size_t(width) + size_t(c - c1)];
            Cell* here = s.find(r1 + i, c);
            if (!here && in.isBlank() && in.style == s.columnStyles[size_t(c - 1)])
                continue;
            cellForWrite(sheet_, r1 + i, c) = std::move(in);
        }
    }
    // Rows past the used area took part as blanks and stay so.
    engine_->rowsSorted(sheet_, c1, c2, r1, r1 + count - 1, oldRowOf);
    notifyCellsChanged();
}

void Book::SortBlock(int r1, int c1, int r2, int c2, bool byRows, int key) {
    if (key < 1 || key > std::abs(c2 - c1) + 1)
        throw Error(err::BadArgument, QStringLiteral("Bad sort key %1").arg(key));
    SortRows(r1, c1, r2, c2, byRows, std::min(c1, c2) + key - 1);
}

} // namespace sheet
