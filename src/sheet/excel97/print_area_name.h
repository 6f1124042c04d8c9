#pragma once

#include "sheet/sheet_data.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace sheet {
class Book;
}

namespace sheet::xls {

// The print area of a sheet as (sheet, range) pairs; empty when the sheet has none, or when
// its text no longer names the book's sheets (then the file is written without it).
std::vector<std::pair<int, Range>> printAreaOf(const Book& book, int sheet);

// The rows (from 1) that start a new page: the first row of each range of the sheet's own print
// area after its first, so that every range begins on a page of its own.
std::vector<int> pageBreakRows(const std::vector<std::pair<int, Range>>& areas, int sheet);

// The formula of a built-in Print_Area name: 3-D references to the ranges (the reference
// index of sheet n is n - 1), several ranges joined as a union.
std::string printAreaFormula(const std::vector<std::pair<int, Range>>& areas);

// The formula of a built-in Print_Titles name for the sheet's rows to repeat on each page
// (whole rows, as =Sheet!$1:$4); empty when the sheet has none.
std::string printTitlesFormula(const Book& book, int sheet);

} // namespace sheet::xls
