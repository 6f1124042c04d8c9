#include "workhours/input_table/copy_cells.h"
#include "workhours/input_table/input_table.h"

#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"

#include <algorithm>

#include <cmath>

namespace workhours {

namespace {

// Day cells a month write-back copies (the year's copy adds 60-65).
constexpr std::array<std::pair<int, int>, 3> kMonthColumns = {{
    {col::DutyNo, col::Exc7DMark},
    {col::FullRest, col::FlagBack24h},
    {col::Exc24Flag, col::Opa90Rest},
}};
constexpr std::array<std::pair<int, int>, 3> kYearColumns = {{
    {col::DutyNo, col::SevenDayStartRow},
    {col::FullRest, col::FlagBack24h},
    {col::Exc24Flag, col::Opa90Rest},
}};

// Cells of a day row cleared in the workbook before it is written again. A day's date text
// stays as the book stores it; with withDate, rows on which the grid holds no day (spare rows)
// lose theirs.
void ClearBookRows(const sheet::Book& grid, sheet::Book& book, int r1, int r2, bool withDate) {
    book.ClearRange(r1, col::DutyNo, r2, col::SeaPort, 3);
    book.ClearRange(r1, col::FirstHalfHour, r2, col::Exc7DMark, 3);
    for (int row = r1; withDate && row <= r2; ++row)
        if (IsBlank(grid, row, col::DayDate))
            book.ClearRange(row, col::DayDate, row, col::DayDate, 3);
    book.ClearRange(r1, col::FullRest, r2, col::FlagBack24h, 3);
    book.ClearRange(r1, col::Exc24Flag, r2, col::Opa90Rest, 3);
}

// The grid shows a day's date in this computer's form; the book keeps the text it holds, and
// only a day row without one is given the grid's.
void CopyDayDate(const sheet::Book& grid, sheet::Book& book, int row) {
    if (IsBlank(book, row, col::DayDate))
        CopyCellByKind(grid, book, row, col::DayDate);
}

template <std::size_t N>
void CopyRow(const sheet::Book& grid, sheet::Book& book, int row,
             const std::array<std::pair<int, int>, N>& columns) {
    for (const auto& [c1, c2] : columns)
        for (int c = c1; c <= c2; ++c) {
            if (c == col::DayDate)
                CopyDayDate(grid, book, row);
            else
                CopyCellByKind(grid, book, row, c);
        }
}

// Days after the month that hold results depending on it: the 168-hour windows of the next
// seven calendar days reach back into it.
constexpr int kDaysDependingOnADay = 7;

} // namespace

void InputTable::ClearBookYear(int year) {
    const int r1 = (year - ctx.FirstYear) * kRowsPerYear + kFirstDayRow;
    if (r1 < kFirstDayRow || r1 > kLastDayRow)
        return;
    ClearBookRows(f1, shell::WorkBook(), r1, r1 + kRowsPerYear - 1, true);
}

void InputTable::ClearBookMonth(int month) {
    const int first = kFirstDayRow + kRowsPerYear * (shell::state().CurYear - ctx.FirstYear) +
                      kRowsPerMonth * (month - 1);
    if (first < kFirstDayRow || first > kLastDayRow)
        return;
    ClearBookRows(f1, shell::WorkBook(), first, first + kRowsPerMonth - 1, false);
}

void InputTable::SaveCrewYear(int year, int n) {
    const shell::ProgramState& s = shell::state();
    sheet::Book& book = shell::WorkBook();
    SetBookWindowRows(book, ctx.FirstYear);
    const int y = (year - ctx.FirstYear) * kRowsPerYear + kFirstDayRow;
    if (y < kFirstDayRow || y > kLastDayRow || NumberAt(f1, y, col::YearMark) == 0)
        return;
    ClearBookYear(year);
    ctx.TableBusy = true;
    ShowWaitLabel(true);
    f1.SetFillModeSwitch(1, false);
    f3.SetFillModeSwitch(2, true);

    book.SetTextSRC(kSheet, hdr::LastNameRow, hdr::LastNameCol, s.CrewLastName[n]);
    book.SetTextSRC(kSheet, hdr::FirstNameRow, hdr::FirstNameCol, s.CrewFirstName[n]);
    book.SetTextSRC(kSheet, hdr::RankRow, hdr::RankCol, s.CrewRank[n]);
    book.SetNumberSRC(kSheet, hdr::RankOrderRow, hdr::RankOrderCol, s.CrewRankOrder[n]);
    book.SetTextSRC(kSheet, hdr::CrewIdRow, hdr::CrewIdCol, s.CrewIdText[n]);
    book.SetTextSRC(kSheet, hdr::NationalityRow, hdr::NationalityCol, s.CrewNationality[n]);
    book.SetTextSRC(kSheet, hdr::PassportRow, hdr::PassportCol, s.CrewBookNo[n]);
    // A member whose register names no sign-on date keeps the date the book already holds.
    if (s.CrewSignOnSerial[n] > 0)
        book.SetNumberSRC(kSheet, hdr::SignOnRow, hdr::SignOnCol, s.CrewSignOnSerial[n]);
    book.SetNumberSRC(kSheet, hdr::WatchkeeperRow, hdr::WatchkeeperCol, s.CrewWatchKeeper[n]);

    for (int i = 1; i <= kRowsPerYear; ++i) {
        waitProgress(int(70.0 / kRowsPerYear * i + 30));
        CopyRow(f1, book, y - 1 + i, kYearColumns);
    }
    MonthEdited = 0;
    waitProgress(100);
    f3.SetFillModeSwitch(2, false);
    f1.SetFillModeSwitch(1, true);
    ctx.TableBusy = false;
    if (ui.waitLabel)
        ui.waitLabel(false, true);
}

void InputTable::SaveCrewMonth(int month) {
    const shell::ProgramState& s = shell::state();
    const int y = kFirstDayRow + kRowsPerYear * (s.CurYear - ctx.FirstYear);
    if (y < kFirstDayRow || y > kLastDayRow || NumberAt(f1, y, col::YearMark) == 0)
        return;
    ClearBookMonth(month);
    ctx.TableBusy = true;
    ShowWaitLabel(true);
    f1.SetFillModeSwitch(1, false);
    saveLabel(QStringLiteral("Please Wait while Saving Crew Data ..."), kRefusalRed);
    sheet::Book& book = shell::WorkBook();
    const int first = y + kRowsPerMonth * (month - 1);
    for (int i = 1; i <= kRowsPerMonth; ++i) {
        waitProgress(int(std::lround(30 + 70.0 * i / kRowsPerMonth)));
        CopyRow(f1, book, first + i - 1, kMonthColumns);
    }
    // A recheck still owed to the following month stays owed.
    MonthEdited = 0;
    ctx.TableBusy = false;
    waitProgress(100);
    f1.SetFillModeSwitch(1, true);
    if (ui.waitLabel)
        ui.waitLabel(false, true);
}

void InputTable::copyDayRowToBook(int row) {
    if (!yearMarked(row) || IsBlank(f1, row, col::DayDate))
        return;
    sheet::Book& book = shell::WorkBook();
    ClearBookRows(f1, book, row, row, false);
    CopyRow(f1, book, row, kMonthColumns);
}

void InputTable::RecheckShownMonthAndFollowing() {
    UpDateCrewHours(ctx);
    followingRows_.clear();
    const std::vector<int> days = BookDayRows(ctx.FirstYear);
    const int last = lastDayRowOfMonth();
    auto it = std::find(days.begin(), days.end(), last);
    if (it == days.end())
        return;
    const int keepKind = ctx.EditKind;
    ctx.EditKind = 1;
    ctx.TableBusy = true;
    for (++it; it != days.end() && int(followingRows_.size()) < kDaysDependingOnADay; ++it) {
        const int row = *it;
        followingRows_.push_back(row);
        if (!IsBlank(f1, row, col::DutyNo))
            CheckCrewDay(ctx, row, col::FirstHalfHour);
    }
    ctx.TableBusy = false;
    showCursorDay();
    ctx.EditKind = std::max(keepKind, 1);
}

void InputTable::WriteBackFollowingDays() {
    for (int row : followingRows_)
        copyDayRowToBook(row);
    followingRows_.clear();
}

} // namespace workhours
