#pragma once

namespace sheet {
class Book;
}

namespace reports {

// The department month workbook: the cover, 16 and 15 copies of the monthly record's standard
// form at 110-row steps on sheets 2 and 3, and the summary of the month totals.
void BuildCrewWorkXlTemplate(sheet::Book& book);

// Summary rows first..last ruled and aligned as the template's.
void LaySummaryRows(sheet::Book& book, int first, int last);
// The record sheets' names for crewCount listed crew members: the template's up to 31, else the
// crew numbers each sheet holds.
void NameRecordSheets(sheet::Book& book, int crewCount);
// The page set-up of every sheet for crewCount listed crew members: the cover and the summary
// on one page each (a summary of more than 40 crew on 40 a page); on the record sheets each crew
// member's record prints as its two pages.
void SetMonthWorkbookPages(sheet::Book& book, int crewCount);

} // namespace reports
