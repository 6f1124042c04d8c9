/*
 * Turns a sheet's print area text and title rows into the token bytes of the built-in Print_Area
 * and Print_Titles name formulas. It also derives page breaks from print areas that have several
 * ranges. Each range becomes an 11-byte 3-D area token, and several ranges are wrapped in a
 * mem-function token and joined by union operators.
 */
#include "sheet/excel97/print_area_name.h"

#include "sheet/book.h"
#include "sheet/cell_ref.h"
#include "sheet/error.h"

#include <algorithm>

namespace sheet::xls {

namespace {
constexpr char kArea3d = 0x3B;  // reference class
constexpr char kMemFunc = 0x29; // reference class
constexpr char kUnion = 0x10;
// The token byte, a 16-bit reference index, two row words and two column words.
constexpr std::size_t kAreaSize = 11;
// Excel reads formulas of up to 1,800 bytes.
constexpr std::size_t kMaxFormula = 1800;

void put16(std::string& s, int v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

void putArea(std::string& s, int sheet, const Range& r) {
    s.push_back(kArea3d);
    put16(s, sheet - 1);
    // Rows and columns are clamped to the sheet's limits and made 0-based.
    put16(s, std::clamp(r.row1, 1, kMaxRows) - 1);
    put16(s, std::clamp(r.row2, 1, kMaxRows) - 1);
    // Column words carry the "relative" flags in their top bits; these references are absolute.
    put16(s, std::clamp(r.col1, 1, kMaxCols) - 1);
    put16(s, std::clamp(r.col2, 1, kMaxCols) - 1);
}
} // namespace

std::vector<std::pair<int, Range>> printAreaOf(const Book& book, int sheet) {
    const QString text = book.sheetData(sheet).page.printArea;
    if (text.trimmed().isEmpty())
        return {};
    try {
        return parseAreaList(text, sheet,
                             [&book](const QString& name) { return book.sheetNumber(name); });
    } catch (const Error&) {
        return {};
    }
}

std::vector<int> pageBreakRows(const std::vector<std::pair<int, Range>>& areas, int sheet) {
    std::vector<int> rows;
    bool first = true;
    for (const auto& [areaSheet, range] : areas) {
        if (areaSheet != sheet)
            continue;
        // No break is needed before the first range, or before a range that starts on row 1.
        if (!first && range.row1 > 1)
            rows.push_back(std::min(range.row1, kMaxRows));
        first = false;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::string printAreaFormula(const std::vector<std::pair<int, Range>>& areas) {
    // n areas take 11n bytes, plus n - 1 union bytes, plus a 3-byte header. So (1800 - 3 + 1) / 12
    // = 149 ranges fit, using 1790 bytes.
    const std::size_t fit = (kMaxFormula - 3 + 1) / (kAreaSize + 1);
    const std::size_t n = std::min(areas.size(), fit);
    std::string f;
    if (n == 0)
        return f;
    if (n > 1) {
        f.push_back(kMemFunc);
        // The length of the tokens that follow: 11 per area plus 1 per union, so three ranges give
        // 35.
        put16(f, int(kAreaSize * n + (n - 1)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        putArea(f, areas[i].first, areas[i].second);
        // In reverse Polish order, a union follows each area after the first.
        if (i > 0)
            f.push_back(kUnion);
    }
    return f;
}

std::string printTitlesFormula(const Book& book, int sheet) {
    const PageSetup& page = book.sheetData(sheet).page;
    if (!page.hasTitleRows())
        return {};
    std::string f;
    // Whole rows, from column 1 to kMaxCols.
    putArea(f, sheet, Range{page.titleFirstRow, 1, page.titleLastRow, kMaxCols});
    return f;
}

} // namespace sheet::xls
