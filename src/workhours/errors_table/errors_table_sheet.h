#pragma once

#include <QString>

namespace sheet {
class Book;
}

// The errors table of one month: the template with its headings and mark formulas, and the
// fill from the input table's grids.
namespace workhours::errtable {

constexpr int kFirstDayRow = 12; // day d on row 11 + d
constexpr int kLastDayRow = 42;
constexpr int kVerdictRow = 43;
constexpr int kWorkRow = 46;
// Raw columns V-AJ (22-36) and the OPA 90 breach mark AK (37).
constexpr int kOpa90BreachCol = 37;

// Writes the template into the book: labels, captions, headings, day numbers, the mark
// formulas of columns G-Q, the verdict and the working cells of row 46.
void BuildErrorsTableTemplate(sheet::Book& book);
// The window's view: rows 2-43 and columns 1-21 shown, cursor on B12.
void SetUpErrorsGrid(sheet::Book& book);
// Copies the crew lines from the header strip and the results of the month's 31 rows
// (monthBaseRow + 1 to + 31) of the input grid, with the period and exception marks.
void FillErrorsTable(sheet::Book& book, const sheet::Book& inputGrid, const sheet::Book& header,
                     int monthBaseRow, int opa90Mode);
// The verdict line under the table.
QString ErrorsTableVerdict(const sheet::Book& book);

} // namespace workhours::errtable
