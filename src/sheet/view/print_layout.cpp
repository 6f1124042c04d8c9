/*
 * Works out how print ranges fall on pages. planPrint first measures every clamped range at zoom 1
 * to choose the scale, then cuts each range's columns and rows into bands. Each pair of a column
 * band and a row band becomes one page, with row bands inner, so a large range prints down, then
 * across. Heading strips, and repeated title rows where a page starts below them, take their room
 * from each page before the bands are cut.
 */
#include "sheet/view/print_layout.h"

#include "sheet/book.h"
#include "sheet/view/sheet_geometry.h"

#include <algorithm>

namespace sheet {

namespace {

// Consecutive runs of the non-empty entries first..last, each no longer than the room a run
// beginning at its first entry has (a single entry longer than that gets a run of its own).
template <typename Size, typename Room>
std::vector<std::pair<int, int>> bands(Size size, int first, int last, Room room) {
    // A start of 0 means no band is open; rows and columns count from 1, so 0 is never an entry.
    // Entries of size 0 are skipped, though a band may span them. Sizes 40, 0, 50, 30 with room
    // 100 give bands (1,3) and (4,4): 40 + 50 is 90, and adding 30 would pass 100.
    std::vector<std::pair<int, int>> out;
    int start = 0, end = 0;
    double used = 0;
    for (int n = first; n <= last; ++n) {
        const double s = size(n);
        if (s <= 0)
            continue;
        // The room is asked for the band's first entry, so row bands that start below the title
        // rows get less height.
        if (start != 0 && used + s > room(start)) {
            out.emplace_back(start, end);
            start = 0;
        }
        if (start == 0) {
            start = n;
            used = 0;
        }
        end = n;
        used += s;
    }
    if (start != 0)
        out.emplace_back(start, end);
    return out;
}

// Each corner is kept within the sheet's limits; reversed corners are not swapped.
Range clampRange(const Range& r) {
    return Range{std::clamp(r.row1, 1, kMaxRows), std::clamp(r.col1, 1, kMaxCols),
                 std::clamp(r.row2, 1, kMaxRows), std::clamp(r.col2, 1, kMaxCols)};
}

} // namespace

PrintPlan planPrint(const Book& book, const std::vector<std::pair<int, Range>>& ranges,
                    const PageSetup& page, QSizeF printable) {
    PrintPlan plan;
    if (page.headings) {
        // The heading strips are one default row tall plus 3, and five digits plus 10 wide.
        plan.headingHeight = SheetGeometry::rowPixels(kDefaultRowHeight) + 3;
        plan.headingWidth = SheetGeometry::digitWidth() * 5 + 10;
    }
    double widest = 0, tallest = 0;
    for (const auto& [sheet, raw] : ranges) {
        const SheetGeometry g(book.sheetData(sheet), 1.0);
        const Range r = clampRange(raw);
        widest = std::max(widest, g.colOffset(r.col1, r.col2 + 1) + plan.headingWidth);
        tallest = std::max(tallest, g.rowOffset(r.row1, r.row2 + 1) + plan.headingHeight);
    }
    // The set-up's percent is clamped to 10..400, giving 0.1..4. Fit settings override it,
    // starting from 1 so that fitting never enlarges. A widest range of 1500 with a printable
    // width of 750 and fitWidth 1 gives 0.5.
    plan.scale = std::clamp(page.scale, 10, 400) / 100.0;
    if (page.fitWidth > 0 || page.fitHeight > 0) {
        plan.scale = 1.0;
        if (page.fitWidth > 0 && widest > 0)
            plan.scale = std::min(plan.scale, page.fitWidth * printable.width() / widest);
        if (page.fitHeight > 0 && tallest > 0)
            plan.scale = std::min(plan.scale, page.fitHeight * printable.height() / tallest);
    }
    // The room per page for cells, in layout units, after the heading strips.
    const double availWidth = printable.width() / plan.scale - plan.headingWidth;
    const double availHeight = printable.height() / plan.scale - plan.headingHeight;
    for (const auto& [sheet, raw] : ranges) {
        const SheetGeometry g(book.sheetData(sheet), 1.0);
        const Range r = clampRange(raw);
        const PageSetup& own = book.sheetData(sheet).page;
        int titleFirst = 0, titleLast = 0;
        double titleHeight = 0;
        if (own.hasTitleRows()) {
            titleFirst = std::clamp(own.titleFirstRow, 1, kMaxRows);
            titleLast = std::clamp(own.titleLastRow, titleFirst, kMaxRows);
            titleHeight = g.rowOffset(titleFirst, titleLast + 1);
            // Title rows that would take the whole page are dropped for this range.
            if (titleHeight >= availHeight)
                titleFirst = titleLast = 0;
        }
        // Title rows repeat only on pages whose first row lies below them, so the page holding
        // them does not show them twice.
        const auto repeatsOn = [&](int firstRow) { return titleFirst > 0 && firstRow > titleLast; };
        // Column bands get the full width, since title rows use the page's own columns.
        const auto colBands = bands([&](int c) { return g.colWidth(c); }, r.col1, r.col2,
                                    [&](int) { return availWidth; });
        const auto rowBands = bands(
            [&](int row) { return g.rowHeight(row); }, r.row1, r.row2,
            [&](int firstRow) { return availHeight - (repeatsOn(firstRow) ? titleHeight : 0); });
        for (const auto& [c1, c2] : colBands)
            for (const auto& [r1, r2] : rowBands) {
                PrintPage p{sheet, Range{r1, c1, r2, c2}};
                if (repeatsOn(r1)) {
                    p.titleFirstRow = titleFirst;
                    p.titleLastRow = titleLast;
                }
                plan.pages.push_back(p);
            }
    }
    return plan;
}

} // namespace sheet
