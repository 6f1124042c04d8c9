#pragma once

namespace sheet {
class Book;
}

namespace reports {

// The non-conformance table of the window: 31 blocks with their day formulas and N/C totals.
void BuildWrkErrorsXlTemplate(sheet::Book& book);
// The non-conformance report: the cover and the table's first 20 columns for 31 blocks.
void BuildCrewErrXlTemplate(sheet::Book& book);
// The report's page set-up for crewCount blocks: the cover on one page, each block on a page
// of its own with its crew member's name.
void SetErrorReportPages(sheet::Book& book, int crewCount);

} // namespace reports
