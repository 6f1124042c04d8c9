#pragma once

#include <QString>

#include <vector>

namespace sheet {
class Book;
}

// The formulas and row numbers the input table writes into its grid and into the open crew
// workbook: the day's work and rest hours, the rows where a day's windows begin, the week
// numbers, the month lengths and the error totals of row 1.
namespace workhours {

// Formula texts as the user's locale writes them, listSep between arguments.
QString WorkHrsFormula(int row, const QString& listSep);
QString RestHrsFormula(int row, const QString& listSep);
QString ErrorTotalFormula(int col, const QString& listSep);

// Where the windows that end on a day begin.
struct DayWindowRows {
    int row = 0;
    int sevenDayStart = 0; // column 65: six day rows back
    int opa90Start = 0;    // column 62: three day rows back
    int weekBack = 0;      // column 61: seven day rows back
};
// Every day of the three years from firstYear; starts before the book's first day are 11.
std::vector<DayWindowRows> BookWindowRows(int firstYear);

void SetTotalFormulas(sheet::Book& f1, const QString& listSep);
void SetDayFormulas(sheet::Book& f1, int firstYear, const QString& listSep);
void SetBookWindowRows(sheet::Book& workBook, int firstYear);

} // namespace workhours
