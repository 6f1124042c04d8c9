#pragma once

#include "sheet/book.h"
#include "workhours/input_table_context.h"
#include "workhours/viewer_context.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace workhours::testing {

// One day as a test writes it: 48 characters, '.' for rest (an empty cell) and 'X' for a
// worked half-hour as the program marks it. Marks a book from elsewhere may hold: '#' writes
// the number 1, '_' a text of one space, any other character that character as text.
using HourMarks = std::string;

// Marks with rest in the given clock ranges (hours, [from, to)) and work elsewhere.
HourMarks RestDuring(std::initializer_list<std::pair<double, double>> ranges);
// Marks with work in the given clock ranges and rest elsewhere.
HourMarks WorkDuring(std::initializer_list<std::pair<double, double>> ranges);
// The same day with its worked half-hours marked in turn by the given marks instead of 'X'.
HourMarks MarkedWith(const HourMarks& marks, const std::string& workMarks);

// A three-year book laid out as the input grid: calendar, window rows and days. With live
// formulas the grid holds the input table's day formulas and the engine computes each day's
// work and rest hours; otherwise the test writes the values those formulas give. It starts and
// leaves the program-wide state fresh; the open crew workbook is the program's WorkBook holder
// with every year marked.
class DayBook {
public:
    explicit DayBook(int firstYear = 2019, bool liveFormulas = false);
    ~DayBook();
    DayBook(const DayBook&) = delete;
    DayBook& operator=(const DayBook&) = delete;

    int row(int year, int month, int day) const;
    // A recorded day (duty 1, at sea) with these marks.
    void setDay(int row, const HourMarks& marks);
    // A day filled with the full-rest preset: no marks, column 72 = 24.
    void setFullRestDay(int row);
    // A day with its date but nothing recorded.
    void clearDay(int row);
    // A day taken off the record (no Duties No.) whose hour marks were left behind.
    void setUnrecordedDay(int row, const HourMarks& leftoverMarks);
    void setDays(int fromRow, int toRow, const HourMarks& marks);

    // Rechecks the months from (year, month) to (toYear, toMonth) in order, as the window's
    // month recheck does.
    void checkMonths(int year, int month, int toYear, int toMonth);
    // Checks one day at a column after an edit.
    void checkDay(int row, int col, bool edited = true);

    double num(int row, int col) const;
    bool has(int row, int col) const; // holds a number
    QString strip(int col) const;     // status strip row 2
    double stripNum(int col) const;

    sheet::Book grid;
    sheet::Book statusStrip;
    sheet::Book& workBook;
    InputTableContext ctx;
    int firstYear;
    bool liveFormulas;
};

// A viewer grid holding the same days as a DayBook, with the program-wide OPA 90 mode set.
ViewerContext ViewerOn(DayBook& book, int opa90Mode);

} // namespace workhours::testing
