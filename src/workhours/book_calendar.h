#pragma once

#include <QString>

#include <vector>

namespace sheet {
class Book;
}

namespace workhours {

// Days of a month; February has 29 days in a year divisible by 4.
int DaysInMonthOf(int year, int month);

// First row of the 31-row block that holds the row (11 for rows below 11).
int MonthStartRow(int row);
// First row of the block before the one that holds the row (11 for the first block).
int PrevMonthStartRow(int row);
// Row of the calendar day before the day on the row, from the month lengths in column 68 of
// the months' first rows. The book's first day has no previous day: row 11 gives 11.
int PrevDayRow(const sheet::Book& book, int row);

// Writes the three-year calendar (day numbers, dates, month lengths, week numbers counted
// from 1 January of each year with the rows of those days) into the book.
void BuildWorkBookCalendar(sheet::Book& book, int firstYear);

// The date of day row `row` of a book whose first year is firstYear, in this computer's short
// date form, from the row's place; "" for a spare row or a row outside the day rows.
QString DayRowDateText(int firstYear, int row);
// The date a window or paper shows for day row `row` of a crew workbook or of a grid holding
// one: formatted here from the row's place and the book's first year (R1C67), never read from
// the stored text, which is in the form of the computer that wrote the book; "" for a row
// without a date text (no day). A book without a first year shows its text as stored.
QString DayRowDateText(const sheet::Book& book, int row);

// The day rows of a book of three years from firstYear, in date order (spare rows left out).
std::vector<int> BookDayRows(int firstYear);

} // namespace workhours
