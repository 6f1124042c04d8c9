#pragma once

#include "sheet/style.h"

#include <QString>

namespace sheet {
class Book;
}

// Small readers and writers of day-row cells, all on sheet 1.
namespace workhours {

constexpr sheet::Bgr kVerdictRed = 255;
constexpr sheet::Bgr kVerdictBlue = 16711680;
constexpr sheet::Bgr kResultBlack = 0;

// True when the cell's value is a number (a typed one or a formula's result).
bool HoldsNumber(const sheet::Book& book, int row, int col);
// The cell's number; 0 for an empty cell, a text or an error.
double NumberAt(const sheet::Book& book, int row, int col);
bool IsBlank(const sheet::Book& book, int row, int col);

// A day is recorded when its rest hours hold a number; a day worked round the clock holds 0.
bool IsRecordedDay(const sheet::Book& book, int row);

void ClearCell(sheet::Book& book, int row, int col);
void ClearCells(sheet::Book& book, int row, int col1, int col2);
// Sets a cell's font colour without moving the grid's cursor.
void SetCellFontColor(sheet::Book& book, int row, int col, sheet::Bgr color);
sheet::Bgr CellFontColor(const sheet::Book& book, int row, int col);

} // namespace workhours
