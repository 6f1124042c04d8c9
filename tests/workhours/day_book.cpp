/*
 * Test helpers build a crew work book inside the program state and run the program's day and month
 * checks on it. DayBook resets the state, builds the calendar in its grid, and then either writes
 * live day formulas or stored 7-day window rows. It also points ctx at the grid and the status
 * strip, which the checks use. Days are written from 48 half-hour marks: with live formulas the
 * grid works out the hours, and otherwise setDay stores work and rest hours itself. checkMonths
 * and checkDay set CurYear and ShownMonth before each check, and the destructor resets the state
 * for the next test.
 */
#include "day_book.h"

#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"

#include <cmath>

namespace workhours::testing {

namespace {
// Ranges are in hours and are rounded to half-hour slots, each running up to but not including its
// end: {8, 12.5} marks slots 16 to 24. A range that does not go forwards marks nothing.
HourMarks Marks(std::initializer_list<std::pair<double, double>> ranges, char inside,
                char outside) {
    HourMarks marks(48, outside);
    for (const auto& [from, to] : ranges)
        for (int k = int(std::lround(from * 2)); k < int(std::lround(to * 2)); ++k)
            marks[std::size_t(k)] = inside;
    return marks;
}

// Puts the program-wide state back to its start and gives the emptied WorkBook holder.
sheet::Book& FreshProgramState() {
    shell::resetState();
    return shell::WorkBook();
}
} // namespace

HourMarks RestDuring(std::initializer_list<std::pair<double, double>> ranges) {
    // Rest ranges are marked '.', and every other slot is marked as worked.
    return Marks(ranges, '.', 'X');
}

HourMarks WorkDuring(std::initializer_list<std::pair<double, double>> ranges) {
    return Marks(ranges, 'X', '.');
}

// Each non-rest mark is replaced in turn by the next character of workMarks, cycling: "AB" on
// "XXX." gives "ABA.".
HourMarks MarkedWith(const HourMarks& marks, const std::string& workMarks) {
    HourMarks out = marks;
    std::size_t n = 0;
    for (char& m : out)
        if (m != '.')
            m = workMarks[n++ % workMarks.size()];
    return out;
}

DayBook::DayBook(int first, bool live)
    : workBook(FreshProgramState()), firstYear(first), liveFormulas(live) {
    // The calendar is built first, because both branches below write into its day rows.
    BuildWorkBookCalendar(grid, firstYear);
    if (liveFormulas)
        // In the grid's own list separator, whatever the locale the test runs in.
        SetDayFormulas(grid, firstYear, QString(grid.locale().listSeparator));
    else
        SetBookWindowRows(grid, firstYear);
    // Puts a year mark in row 1 and in the January block row of each year of the program's
    // WorkBook.
    workBook.SetNumberSRC(kSheet, 1, col::YearMark, 1);
    for (int i = 0; i < kBookYears; ++i)
        workBook.SetNumberSRC(kSheet, MonthBlockRow(i, 1), col::YearMark, 1);
    ctx.f1 = &grid;
    ctx.f3 = &statusStrip;
    ctx.FirstYear = firstYear;
    // The state starts on January of the first year until a check sets it.
    shell::state().CurYear = firstYear;
    shell::state().ShownMonth = 1;
}

DayBook::~DayBook() {
    // Leaves CurYear, ShownMonth and Opa90Mode cleared for the next test.
    shell::resetState();
}

int DayBook::row(int year, int month, int day) const {
    return DayRowOf(firstYear, year, month, day);
}

// Marks: '.' leaves the cell empty, '#' stores the number 1, '_' stores a blank, and any other
// mark stores its character. Every mark except '.' counts as half an hour worked.
void DayBook::setDay(int r, const HourMarks& marks) {
    grid.SetNumberSRC(kSheet, r, col::DutyNo, 1);
    grid.SetNumberSRC(kSheet, r, col::SeaPort, 0);
    grid.SetTextSRC(kSheet, r, col::FullRest, QString());
    int worked = 0;
    for (int k = 0; k < 48; ++k) {
        const char mark = marks[std::size_t(k)];
        const int c = col::FirstHalfHour + k;
        worked += mark == '.' ? 0 : 1;
        if (mark == '#')
            grid.SetNumberSRC(kSheet, r, c, 1);
        else
            grid.SetTextSRC(kSheet, r, c,
                            mark == '.'   ? QString()
                            : mark == '_' ? QStringLiteral(" ")
                                          : QString(QLatin1Char(mark)));
    }
    // Live formulas work out the hours themselves.
    if (liveFormulas)
        return;
    if (worked > 0) {
        // For example, 29 marked slots store 14.5 hours worked and 9.5 hours of rest. A day with
        // no work gets both cells cleared, not 0 and 24.
        grid.SetNumberSRC(kSheet, r, col::WorkHrs, worked / 2.0);
        grid.SetNumberSRC(kSheet, r, col::RestHrs, (48 - worked) / 2.0);
    } else {
        grid.SetTextSRC(kSheet, r, col::WorkHrs, QString());
        grid.SetTextSRC(kSheet, r, col::RestHrs, QString());
    }
}

void DayBook::setFullRestDay(int r) {
    setDay(r, HourMarks(48, '.'));
    // 24 in FullRest marks the day as a full rest day, and the hours 0 and 24 are stored unless
    // formulas compute them.
    grid.SetNumberSRC(kSheet, r, col::FullRest, 24);
    if (liveFormulas)
        return;
    grid.SetNumberSRC(kSheet, r, col::WorkHrs, 0);
    grid.SetNumberSRC(kSheet, r, col::RestHrs, 24);
}

void DayBook::clearDay(int r) {
    grid.ClearRange(r, col::DutyNo, r, col::SeaPort, 3);
    // With live formulas the clearing stops at the last half hour, leaving the formula cells after
    // it. Otherwise it also clears the stored hours.
    grid.ClearRange(r, col::FirstHalfHour, r, liveFormulas ? col::LastHalfHour : col::RestHrs, 3);
    grid.SetTextSRC(kSheet, r, col::FullRest, QString());
}

void DayBook::setUnrecordedDay(int r, const HourMarks& leftoverMarks) {
    setDay(r, leftoverMarks);
    // The marks stay, but the blank duty number makes the day unrecorded.
    grid.SetTextSRC(kSheet, r, col::DutyNo, QString());
    if (liveFormulas)
        return;
    grid.SetTextSRC(kSheet, r, col::WorkHrs, QString());
    grid.SetTextSRC(kSheet, r, col::RestHrs, QString());
}

void DayBook::setDays(int fromRow, int toRow, const HourMarks& marks) {
    // Rows with an empty date, such as rows past the end of a short month, are skipped.
    for (int r = fromRow; r <= toRow; ++r)
        if (!grid.TextSRC(kSheet, r, col::DayDate).isEmpty())
            setDay(r, marks);
}

void DayBook::checkMonths(int year, int month, int toYear, int toMonth) {
    // Both ends are included and December wraps to January: November 2019 to February 2020 runs
    // four checks.
    for (int y = year, m = month; y < toYear || (y == toYear && m <= toMonth);) {
        shell::state().CurYear = y;
        shell::state().ShownMonth = m;
        UpDateCrewHours(ctx);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

void DayBook::checkDay(int r, int c, bool edited) {
    const int offset = r - kFirstDayRow;
    // Works out the year and month from the row's distance to kFirstDayRow, so that the check sees
    // the month that holds the row.
    shell::state().CurYear = firstYear + offset / kRowsPerYear;
    shell::state().ShownMonth = offset % kRowsPerYear / kRowsPerMonth + 1;
    // EditKind 1 makes the check treat the cell as edited.
    ctx.EditKind = edited ? 1 : 0;
    CheckCrewDay(ctx, r, c);
}

double DayBook::num(int r, int c) const {
    return grid.NumberSRC(kSheet, r, c);
}

bool DayBook::has(int r, int c) const {
    // Only numbers count, so a flag cell reads as set only when it holds a number.
    return grid.value(kSheet, r, c).isNumber();
}

QString DayBook::strip(int c) const {
    // Status strip values are read from row 2.
    return statusStrip.TextSRC(kSheet, 2, c);
}

double DayBook::stripNum(int c) const {
    return statusStrip.NumberSRC(kSheet, 2, c);
}

ViewerContext ViewerOn(DayBook& book, int opa90Mode) {
    ViewerContext viewer;
    viewer.f1 = &book.grid;
    viewer.f3 = &book.statusStrip;
    // Opa90Mode is set for the whole program and stays set until the state is reset.
    shell::state().Opa90Mode = opa90Mode;
    return viewer;
}

} // namespace workhours::testing
