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
// strip (E1, AC1) joined by two blanks, as they stand. For the month workbook: the file its Save
// writes, monthBookFile as its Start named it, or, without one, the name a Start of today would
// give the shown month (shell::MonthBookFileName).
QString WarnRptSubject(int source, const sheet::Book* inputHeader,
                       const QString& monthBookFile = {});

} // namespace workhours
