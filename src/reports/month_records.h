#pragma once

namespace sheet {
class Book;
}

namespace reports {

// True when the crew workbook holds a recorded day of the month (a day whose rest hours hold a
// number, as the checks decide it) in a year its book has set up; the papers copy nothing else.
bool HoldsRecordedDayOf(const sheet::Book& crewBook, int year, int month);

} // namespace reports
