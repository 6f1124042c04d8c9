#pragma once

#include "sheet/sheet_data.h"

#include <QString>

namespace sheet {
class Book;
}

namespace reports {

// A line a paper prints whole whatever its length (days aboard without records, crew who left):
// the text of (row, c1) wraps within c1..c2 taken as one cell, and the row is made as tall as
// its lines need, in the grid, the program's print and a spreadsheet program's print, whose
// type runs wider and whose lines stand further apart. The row is never made lower than
// baseHeight (twips); an empty text gives it back baseHeight. The selection is kept.
void FitWholeLine(sheet::Book& book, int sheet, int row, int c1, int c2,
                  int baseHeight = sheet::kDefaultRowHeight);
// Writes text into (row, c1), then fits it as FitWholeLine does.
void WriteWholeLine(sheet::Book& book, int sheet, int row, int c1, int c2, const QString& text,
                    int baseHeight = sheet::kDefaultRowHeight);

} // namespace reports
