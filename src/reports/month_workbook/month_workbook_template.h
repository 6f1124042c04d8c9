#pragma once

namespace sheet {
class Book;
}

namespace reports {

// The department month workbook: the cover, 16 and 15 copies of the monthly record's standard
// form at 110-row steps on sheets 2 and 3, and the summary of the month totals.
void BuildCrewWorkXlTemplate(sheet::Book& book);

// The page set-up of every sheet for crewCount listed crew members: the cover and the summary
// on one page each; on the record sheets each crew member's record prints as its two pages.
void SetMonthWorkbookPages(sheet::Book& book, int crewCount);

} // namespace reports
