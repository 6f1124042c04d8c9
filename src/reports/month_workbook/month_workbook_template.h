#pragma once

namespace sheet {
class Book;
}

namespace reports {

// The department month workbook: the cover, 16 and 15 copies of the monthly record's standard
// form at 110-row steps on sheets 2 and 3, and the summary of the month totals.
void BuildCrewWorkXlTemplate(sheet::Book& book);

} // namespace reports
