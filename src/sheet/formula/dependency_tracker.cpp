/*
 * Keeps two indexes of which formula cells read which cells. Single-cell reads go into a hash from
 * the read cell to its formula cells. Area reads go into per-sheet lists of 16-row buckets, or
 * into the sheet's tall list. remove works out the same entries again from the formula, so it must
 * get the same formula that was passed to add, or entries stay behind. add and remove both fill
 * the shared scratch vector, so neither may run while the other is running.
 */
#include "sheet/formula/dependency_tracker.h"

#include <algorithm>

namespace sheet {

namespace {
// Removes only the first equal item, moving the last element into its place, so order is not kept.
// One call undoes one push, which matches add pushing each distinct precedent once.
template <class T> void eraseOne(std::vector<T>& v, const T& item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
} // namespace

void DependencyTracker::precedents(CellKey formulaCell, const Formula& formula,
                                   std::vector<std::pair<int, AreaEntry>>& out) {
    out.clear();
    for (const FormulaRef& r : formula.refs) {
        // Invalid refs and sheets below 1 are never filed, so sheet slot 0 of sheets_ stays empty.
        if (r.invalid || r.sheet < 1)
            continue;
        std::pair<int, AreaEntry> p{r.sheet, {r.row1, r.col1, r.row2, r.col2, formulaCell}};
        // Drops repeats, so =A1+A1 files A1 once and remove takes out exactly what add put in.
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
}

DependencyTracker::SheetAreas& DependencyTracker::areasOf(int sheet) {
    // Grows the vector so the sheet's index is valid; slots between stay empty.
    if (sheet >= int(sheets_.size()))
        sheets_.resize(size_t(sheet) + 1);
    return sheets_[size_t(sheet)];
}

void DependencyTracker::add(CellKey formulaCell, const Formula& formula) {
    precedents(formulaCell, formula, scratch_);
    for (const auto& [sheet, e] : scratch_) {
        if (e.row1 == e.row2 && e.col1 == e.col2) {
            cells_[cellKey(sheet, e.row1, e.col1)].push_back(formulaCell);
            continue;
        }
        SheetAreas& s = areasOf(sheet);
        // Rows are 1-based: rows 1–16 fall in bucket 0 and rows 17–32 in bucket 1. Rows 1..800
        // give buckets 0..49, a span of 49 (48 or more), so the area goes to the tall list. Rows
        // 1..768 give a span of 47, so a copy goes into each of buckets 0..47.
        const int b1 = (e.row1 - 1) / kBucketRows, b2 = (e.row2 - 1) / kBucketRows;
        if (b2 - b1 >= kTallBuckets) {
            s.tall.push_back(e);
            continue;
        }
        if (int(s.buckets.size()) <= b2)
            s.buckets.resize(size_t(b2) + 1);
        for (int b = b1; b <= b2; ++b)
            s.buckets[size_t(b)].push_back(e);
    }
}

void DependencyTracker::remove(CellKey formulaCell, const Formula& formula) {
    precedents(formulaCell, formula, scratch_);
    for (const auto& [sheet, e] : scratch_) {
        if (e.row1 == e.row2 && e.col1 == e.col2) {
            auto it = cells_.find(cellKey(sheet, e.row1, e.col1));
            if (it != cells_.end()) {
                eraseOne(it->second, formulaCell);
                if (it->second.empty())
                    cells_.erase(it);
            }
            continue;
        }
        SheetAreas& s = areasOf(sheet);
        // Must classify exactly as add does, so the entry is sought in the same list or buckets it
        // was pushed to.
        const int b1 = (e.row1 - 1) / kBucketRows, b2 = (e.row2 - 1) / kBucketRows;
        if (b2 - b1 >= kTallBuckets) {
            eraseOne(s.tall, e);
            continue;
        }
        for (int b = b1; b <= b2 && b < int(s.buckets.size()); ++b)
            eraseOne(s.buckets[size_t(b)], e);
    }
}

void DependencyTracker::clear() {
    cells_.clear();
    sheets_.clear();
}

} // namespace sheet
