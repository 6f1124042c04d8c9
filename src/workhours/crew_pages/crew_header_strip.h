#pragma once

namespace sheet {
class Book;
}

// The header strip `f2` above a day grid (input table and viewer): rows 1-10 of the table
// layout, with the crew member's name, rank, file name, year, month and watchkeeper mark in
// rows 1-2 and the day grid's column headings in rows 3-10. Its columns are as wide as the day
// grid's, so that the headings stand over their columns.
namespace workhours::headerstrip {

// Value cells (row, column) beside their labels.
constexpr int LastNameRow = 1, LastNameCol = 5;        // E1, beside "SEAFARERS NAME : "
constexpr int FirstNameRow = 1, FirstNameCol = 29;     // AC1, beside "FIRST NAME : "
constexpr int RankRow = 1, RankCol = 55;               // BC1, beside "RANK : "
constexpr int FileNameRow = 2, FileNameCol = 5;        // E2, beside "FILE NAME : "
constexpr int YearRow = 2, YearCol = 29;               // AC2, beside "YEAR : "
constexpr int MonthRow = 2, MonthCol = 41;             // AO2, beside "MONTH : "
constexpr int WatchkeeperRow = 2, WatchkeeperCol = 55; // BC2, beside "WATCHKEEPER : "

constexpr int kRows = 10;
constexpr int kCols = 60;

// Writes the labels and headings into the strip and sets it up as shown: the program's sheet
// view, rows 1-10 and columns 1-60 usable, column widths taken from dayGrid (column 60 width
// 60), zoom 100, disabled, its cursor parked at row 6, column 92 outside the shown block.
void LayCrewHeaderStrip(sheet::Book& strip, const sheet::Book& dayGrid);

// Empties the value cells E1:E2, AC1, AO2 and BC1:BC2 (AC2 is left for the caller to overwrite).
void ClearHeaderValues(sheet::Book& strip);

} // namespace workhours::headerstrip
