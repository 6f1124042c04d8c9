#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace workhours {

// Who opened the warning: the input table (names the crew member) or the department month
// workbook (names the month's Excel file).
constexpr int kWarnFromInputTable = 1;
constexpr int kWarnFromMonthWorkbook = 2;

// The warning's third line. For the input table: the last and first name from the header
// strip (E1, AC1) joined by two blanks, as they stand. For the month workbook: ship file tag,
// "-", the shown month in upper case, "_", the year and ".xls" (from the program state).
QString WarnRptSubject(int source, const sheet::Book* inputHeader);

} // namespace workhours
