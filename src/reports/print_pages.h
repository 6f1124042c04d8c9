#pragma once

#include <vector>

namespace sheet {
class Book;
}

namespace reports {

// Rows of a sheet that print together, starting a page of their own.
struct PrintRows {
    int first, last;
};

enum class Orientation { Portrait, Landscape };

// The page set-up of a sheet the reports write to Excel: A4 in the given orientation, one
// page wide (and one page tall when asked), the given row ranges of columns 1 to lastCol as
// its print area, each range beginning a new page. No ranges: the sheet has no print area.
void SetSheetPages(sheet::Book& book, int sheet, Orientation orientation, int lastCol,
                   const std::vector<PrintRows>& pages, bool onePageTall = false);

// Rows 1 to lastRow of the sheet, a table's headings with its month and department, printed
// again at the top of every page below them, so that each page can be read on its own.
void RepeatHeadingRows(sheet::Book& book, int sheet, int lastRow);

// The cover sheet of the department month workbook and of the non-conformance report.
void SetCoverPages(sheet::Book& book, int sheet);

} // namespace reports
