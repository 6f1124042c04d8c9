#pragma once

#include <QStringList>

namespace sheet {
class Book;
}

namespace shell {

// The lines of the About box's upper sheet for the given year: the program's name, its
// version and a year line that ends with that year.
QStringList AboutLines(int year);

// Clears A1 to A13 of the sheet and writes the About lines from A1 down.
void FillAboutSheet(sheet::Book& book, int year);

} // namespace shell
