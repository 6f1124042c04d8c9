#pragma once

namespace sheet {
class Book;
}

namespace workhours {

// Copies a cell between the input grid and the open workbook by its kind: numbers pass through
// single precision, texts as they are, empty cells are never copied.
void CopyCellByKind(const sheet::Book& from, sheet::Book& to, int row, int col);

} // namespace workhours
