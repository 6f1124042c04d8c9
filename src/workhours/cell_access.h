#pragma once

#include "sheet/style.h"

#include <QString>

#include <span>

namespace sheet {
class Book;
struct Value;
} // namespace sheet

// Small readers and writers of day-row cells, all on sheet 1.
namespace workhours {

constexpr sheet::Bgr kVerdictRed = 255;
constexpr sheet::Bgr kVerdictBlue = 16711680;
constexpr sheet::Bgr kResultBlack = 0;

// The cell's current value (a formula's result brought up to date).
sheet::Value ValueAt(const sheet::Book& book, int row, int col);
// True when the cell's value is a number (a typed one or a formula's result).
bool HoldsNumber(const sheet::Book& book, int row, int col);
// The cell's number; 0 for an empty cell, a text or an error.
double NumberAt(const sheet::Book& book, int row, int col);
bool IsBlank(const sheet::Book& book, int row, int col);

// A day is recorded when its rest hours hold a number; a day worked round the clock holds 0.
bool IsRecordedDay(const sheet::Book& book, int row);

// Throws sheet::CellNotRead when book is a look (Book::Kept) that left out the cell at row, col:
// whoever reads cells past the book's own accessors asks this first.
void RefuseLeftOut(const sheet::Book& book, int row, int col);

// Asks the processor to bring these cells of a row into its cache ahead of a check that
// reads them one by one.
void PrefetchCells(const sheet::Book& book, int row, std::span<const int> cols);

void ClearCell(sheet::Book& book, int row, int col);
// Writes a number or a text unless the cell already holds exactly that constant, so that a
// check that finds what is stored changes nothing and wakes no dependent formula.
void PutNumber(sheet::Book& book, int row, int col, double number);
void PutText(sheet::Book& book, int row, int col, const QString& text);
void ClearCells(sheet::Book& book, int row, int col1, int col2);
// Sets a cell's font colour without moving the grid's cursor.
void SetCellFontColor(sheet::Book& book, int row, int col, sheet::Bgr color);
sheet::Bgr CellFontColor(const sheet::Book& book, int row, int col);

} // namespace workhours
