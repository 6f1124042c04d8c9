#pragma once

#include "sheet/sheet_data.h"

#include <QSizeF>

#include <utility>
#include <vector>

namespace sheet {

class Book;

// One printed page: the rows and columns of one sheet it shows, under the sheet's rows to
// repeat (in the same columns) when the page begins below them.
struct PrintPage {
    int sheet = 1;
    Range cells;
    int titleFirstRow = 0, titleLastRow = 0; // 0: no rows repeated on this page
};

// How a print area falls on pages. Sizes are in 96 dpi logical pixels before scaling.
struct PrintPlan {
    double scale = 1.0;           // drawing size on paper per logical pixel
    double headingWidth = 0;      // row heading strip, 0 without headings
    double headingHeight = 0;     // column heading strip
    std::vector<PrintPage> pages; // in printing order
};

// Splits the ranges over pages of the printable size (96 dpi pixels of the paper inside its
// margins). Each range starts on a new page; a range too long or too wide for one page is cut
// between whole rows or columns and printed down, then across. The scale is the page set-up's,
// or the one that fits the widest range into fitWidth pages across (and the tallest into
// fitHeight pages down), never enlarging. A sheet's rows to repeat go at the top of every page
// of its ranges that begins below them, and take their room from that page; they are left
// off when they would fill the whole page.
PrintPlan planPrint(const Book& book, const std::vector<std::pair<int, Range>>& ranges,
                    const PageSetup& page, QSizeF printable);

} // namespace sheet
