#pragma once

#include <QString>

namespace sheet {

class Book;

// Writes the book as an Excel 97 workbook (file type 11), replacing path atomically.
// Throws sheet::Error.
void writeExcel97(const Book& book, const QString& path);

} // namespace sheet
