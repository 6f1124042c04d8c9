#pragma once

#include "workhours/half_hours.h"

#include <QString>

#include <string>
#include <vector>

namespace sheet {
class Book;
}

// The spans of time the rest-hour rules look at, shared by the input table's and the
// viewer's checks. A 24-hour window that ends with half-hour column c (5-52) is the previous
// day's columns c + 1 to 52 followed by the day's columns 5 to c: exactly 48 half-hours.
namespace workhours {

// "0" for an empty cell (rest), "1" for a cell that holds anything (work), over columns
// c1..c2 of the row; empty for a row above the day rows.
QString SlotBits(const sheet::Book& book, int row, int c1, int c2);
// The 24-hour window ending with column c of the row, its first part taken from row prev;
// empty when c is no half-hour column or the row lies above the day rows.
QString Get24HourWindow(const sheet::Book& book, int row, int prev, int c);
// The same window built from cells already read.
std::string WindowBits(const DaySlots& prev, const DaySlots& day, int c);

// Non-overlapping occurrences of part in text; mode 0 compares exactly.
void CountSubStr(const QString& text, const QString& part, int mode, int& count);
// Ascending selection sort of list[low..high]; among equal smallest values the first found
// is the one moved.
void Selectionsort(std::vector<long>& list, int low, int high);

// Rest in a window text: its "0" characters, in hours.
double WindowRestHours(const std::string& bits);
// Lengths of the runs of "0" in a window text, in tenths of an hour, longest first.
std::vector<long> RestRunTenths(const std::string& bits);

// The least rest in the 48 windows that begin at each half-hour of the previous day: the
// previous day's columns 5 + i to 52 followed by the day's columns 5 to 4 + i, i = 0..47.
double LeastRestOfWindows(const DayBits& prev, const DayBits& day);

// Rest cells in the 24 hours ending with half-hour column c.
int RestCellsEndingAt(const DayBits& prev, const DayBits& day, int c);

// Longest runs of rest and of work, in hours, over the 24 hours ending with column c; runs
// go on across midnight.
struct BackRuns {
    double longestRest = 0;
    double longestWork = 0;
};
BackRuns LongestRunsBack(const DayBits& prev, const DayBits& day, int c);

// Rest over the 72 hours ending with column c: the first day's columns c + 1 to 52, the
// rest hours of the two whole days between, then the day's columns 5 to c.
double Opa90WindowRest(const DayBits& first, double restDay1, double restDay2, const DayBits& day,
                       int c);
double Opa90WindowRest(const DaySlots& first, double restDay1, double restDay2, const DaySlots& day,
                       int c);
// The least of those windows over the day's 48 half-hours.
double LeastOpa90WindowRest(const DayBits& first, double restDay1, double restDay2,
                            const DayBits& day);

// The least rest of the windows that end at each half-hour of the day (00:30 to 24:00) and
// reach back over whole days into a first day: the first day's half-hours after the end, the
// rest hours of the whole days between, then the day's half-hours up to the end.
double LeastRestOfLongWindows(const DayBits& first, double wholeDaysRest, const DayBits& day);

} // namespace workhours
