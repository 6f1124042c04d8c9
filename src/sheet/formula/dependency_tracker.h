#pragma once

#include "sheet/formula/formula.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sheet {

using CellKey = std::uint64_t;

inline CellKey cellKey(int sheet, int row, int col) {
    return (CellKey(sheet) << 32) | (CellKey(row) << 9) | CellKey(col);
}
inline int keySheet(CellKey k) {
    return int(k >> 32);
}
inline int keyRow(CellKey k) {
    return int((k >> 9) & 0x7fffff);
}
inline int keyCol(CellKey k) {
    return int(k & 511);
}

// Which formula cells read which cells. Single cells are found by a hash lookup; areas are
// kept in buckets of rows per sheet, so that finding the areas over one cell looks at a few
// entries only; very tall areas (whole-column totals) are kept in one short list per sheet.
class DependencyTracker {
public:
    void add(CellKey formulaCell, const Formula& formula);
    void remove(CellKey formulaCell, const Formula& formula);
    void clear();

    // Calls visit(formulaCell) for each formula that reads the cell (duplicates possible).
    template <class Visit> void forEachDependent(int sheet, int row, int col, Visit&& visit) const {
        if (auto it = cells_.find(cellKey(sheet, row, col)); it != cells_.end())
            for (CellKey k : it->second)
                visit(k);
        if (sheet >= int(sheets_.size()))
            return;
        const SheetAreas& s = sheets_[size_t(sheet)];
        for (const AreaEntry& e : s.tall)
            if (e.contains(row, col))
                visit(e.formulaCell);
        const size_t bucket = size_t((row - 1) / kBucketRows);
        if (bucket < s.buckets.size())
            for (const AreaEntry& e : s.buckets[bucket])
                if (e.contains(row, col))
                    visit(e.formulaCell);
    }

private:
    static constexpr int kBucketRows = 16;
    static constexpr int kTallBuckets = 48;

    struct AreaEntry {
        int row1, col1, row2, col2;
        CellKey formulaCell;
        bool contains(int r, int c) const {
            return r >= row1 && r <= row2 && c >= col1 && c <= col2;
        }
        bool operator==(const AreaEntry&) const = default;
    };
    struct SheetAreas {
        std::vector<std::vector<AreaEntry>> buckets;
        std::vector<AreaEntry> tall;
    };

    // The distinct cells and areas a formula reads.
    static void precedents(CellKey formulaCell, const Formula& formula,
                           std::vector<std::pair<int, AreaEntry>>& out);
    SheetAreas& areasOf(int sheet);

    std::unordered_map<CellKey, std::vector<CellKey>> cells_;
    std::vector<SheetAreas> sheets_; // indexed by sheet number
    std::vector<std::pair<int, AreaEntry>> scratch_;
};

} // namespace sheet
