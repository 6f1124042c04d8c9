#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace reports {

// The non-conformance table of the window: 31 blocks with their day formulas and N/C totals.
void BuildWrkErrorsXlTemplate(sheet::Book& book);
// The shown count of days with a non-conformance of the block from row b + 1: its formula, or,
// for a block whose records were not read, mark in its place (a count of 0 would read as a month
// without a breach).
void SetBlockTotal(sheet::Book& book, int sheet, int b, const QString& mark);
// The count cell's alignment: a number centred; a mark reads leftwards from the cell's right
// edge over the empty cell before it, for centred it would run past the table's edge, where the
// page ends.
void AlignBlockTotal(sheet::Book& book, int sheet, int b, bool mark);
// The day numbers of the block from row b + 1 for the month: its days only, the rows of days
// the month does not have left empty.
void NumberBlockDays(sheet::Book& book, int sheet, int b, int year, int month);
// The non-conformance report: the cover and the table's first 20 columns for 31 blocks.
void BuildCrewErrXlTemplate(sheet::Book& book);
// Lays the blocks among 1..crewCount that the sheet of the table (withFormulas: the window's)
// or of the report does not hold, as the templates lay theirs: a template holds 31, and a
// report trimmed for a shorter list fewer.
void LayMissingErrorBlocks(sheet::Book& book, int sheet, int crewCount, bool withFormulas);
// The report's page set-up for crewCount blocks: the cover on one page, each block on a page
// of its own with its crew member's name.
void SetErrorReportPages(sheet::Book& book, int crewCount);

} // namespace reports
