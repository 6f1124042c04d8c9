/*
 * Builds the day row's popup menu item list and carries out the command a chosen item names on the
 * input table's sheet. PopupItems builds the list once: a whole-month block, a copy of it shifted
 * by 38 for the current day, then the row, copy and exception commands. EnableDayMenu decides
 * which items the view may enable for a row. PopupItemClicked filters out headers, records the
 * chosen preset and hands over to RunPopupCommand, which dispatches to the fill, clear, copy,
 * paste and exception steps. Those steps set ctx.CheckShowsProgress, and RunPopupCommand then
 * rechecks the day or the whole month from it and puts the cursor back on the row.
 */
#include "workhours/input_table/input_table.h"

#include "lib/messages.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_month_checks.h"
#include "workhours/work_patterns.h"

#include <cmath>

namespace workhours {

namespace {

constexpr int kFillMonthHeader = 0;
constexpr int kFillDayHeader = 38;
constexpr int kDayOffset = 38; // item 38 + i is item i for the selected day
constexpr int kClearDay = 77, kCopyDay = 78, kPasteDay = 79;
constexpr int kExc24Header = 81, kExc7DHeader = 85;
constexpr int kDayRemarkCopyCol = 94;

// Whole-month items 1-37: group headers and the presets under them.
std::vector<PopupItem> BuildItems() {
    std::vector<PopupItem> items;
    items.push_back({kFillMonthHeader, QStringLiteral("Fill &Whole Month"), -1, 0});
    // Indices run on from 1 in list order, so each group header is directly followed by its
    // presets; a header has preset 0, which is how IsMonthPreset and IsDayPreset tell it from a
    // preset.
    int index = 1;
    for (int g = 0; g < kDutyTypes; ++g) {
        items.push_back({index++, WorkPatternGroupCaption(g), g, 0});
        for (int p = 1; p <= WorkPatterns().count(g); ++p)
            items.push_back({index++, WorkPatternCaption(g, p), g, p});
    }
    // monthItems counts the month header too; the loop below starts at 1 so the day block gets its
    // own header (38) rather than a shifted copy of item 0.
    const std::size_t monthItems = items.size();
    items.push_back({kFillDayHeader, QStringLiteral("Fill Current Day"), -1, 0});
    for (std::size_t i = 1; i < monthItems; ++i) {
        PopupItem day = items[i];
        // Item 5 of the month block, for example, becomes item 43 here; its group, preset and
        // caption stay the same.
        day.index += kDayOffset;
        items.push_back(day);
    }
    // Items from 76 on have fixed indices; 76 and 80 are separators that PopupItemClicked ignores.
    items.push_back({76, QStringLiteral("-"), -1, 0});
    items.push_back({kClearDay, QStringLiteral("Clear Current Day Row"), -1, 0});
    items.push_back({kCopyDay, QStringLiteral("Copy Current Day Row"), -1, 0});
    items.push_back({kPasteDay, QStringLiteral("Paste Copy Day Row"), -1, 0});
    items.push_back({80, QStringLiteral("-"), -1, 0});
    items.push_back({kExc24Header, QStringLiteral("24Hour Exception"), -1, 0});
    items.push_back({82, QStringLiteral("Set 24Hour Exception"), -1, 0});
    items.push_back({83, QStringLiteral("Delete 24Hour Exception"), -1, 0});
    items.push_back({84, QStringLiteral("View Before/After 24Hour Exeptions"), -1, 0});
    items.push_back({kExc7DHeader, QStringLiteral("7Day Exception"), -1, 0});
    items.push_back({86, QStringLiteral("Set 7Day Exception"), -1, 0});
    items.push_back({87, QStringLiteral("Delete 7Day Exception"), -1, 0});
    items.push_back({88, QStringLiteral("View Before/After 7Day Exeptions"), -1, 0});
    return items;
}

// Linear search over the list built once by PopupItems; the returned pointer stays valid because
// that static vector is never changed. Returns nullptr for an index not in the list.
const PopupItem* FindItem(int index) {
    for (const PopupItem& item : PopupItems())
        if (item.index == index)
            return &item;
    return nullptr;
}

// True only for a preset (preset > 0) within 1-37; group headers and item 0 fail the preset test.
bool IsMonthPreset(int item) {
    const PopupItem* p = FindItem(item);
    return p && item >= 1 && item <= 37 && p->preset > 0;
}
bool IsDayPreset(int item) {
    const PopupItem* p = FindItem(item);
    return p && item >= 39 && item <= 75 && p->preset > 0;
}

// Clears each inclusive column pair over rows r1 to r2, passing the same trailing 3 to ClearRange
// for every range.
void ClearValues(sheet::Book& book, int r1, int r2,
                 std::initializer_list<std::pair<int, int>> cols) {
    for (const auto& [c1, c2] : cols)
        book.ClearRange(r1, c1, r2, c2, 3);
}

} // namespace

const std::vector<PopupItem>& PopupItems() {
    // Built on the first call; every later call shares the same list.
    static const std::vector<PopupItem> items = BuildItems();
    return items;
}

void InputTable::EnableDayMenu(int row) {
    // Every item starts enabled; only the row commands and the two exception headers are narrowed
    // below, and the exception items follow their header because the view disables the whole
    // submenu.
    MenuEnabled.fill(true);
    // Row commands and exceptions need a day row whose duty number is filled in.
    bool on = row >= kFirstDayRow && row <= kLastDayRow && !IsBlank(f1, row, col::DutyNo);
    for (int item : {kClearDay, kCopyDay, kPasteDay, kExc24Header, kExc7DHeader})
        MenuEnabled[item] = on;
    // Clear, copy and paste come back on for any day row whose month has data, even when this
    // row's duty number is blank.
    if (row >= kFirstDayRow && row <= kLastDayRow &&
        NumberAt(f1, MonthStartRow(row), col::MonthHasData) > 0)
        for (int item : {kClearDay, kCopyDay, kPasteDay})
            MenuEnabled[item] = true;
}

void InputTable::PopupItemClicked(int item) {
    const PopupItem* p = FindItem(item);
    // Unknown indices and the two separators do nothing.
    if (!p || item == 76 || item == 80)
        return;
    // Opening a submenu is reported as a click on its header; it changes nothing.
    const bool preset = IsMonthPreset(item) || IsDayPreset(item);
    // Headers reach here too: 0, 38, each group header (non-preset items up to 75) and the
    // exception headers 81 and 85.
    if ((item <= 75 && !preset) || item == kExc24Header || item == kExc7DHeader)
        return;
    // PopupHeader is false only for a preset; for the row and exception commands it is true, and
    // the group, preset and sea/port values kept from an earlier preset are passed on unchanged.
    PopupHeader = !preset;
    if (preset) {
        PopupGroup = p->group;
        PopupPreset = p->preset;
        // Month presets (1-37) store 0 and day presets store 1; FillDuty writes this value into
        // the SeaPort column of each filled row.
        PopupSeaPort = item <= 37 ? 0 : 1;
    }
    // RunPopupCommand turns the processing indicator off again on both of its exits.
    yield();
    ShowProcessing(true);
    RunPopupCommand(item, PopupGroup, PopupPreset, PopupSeaPort);
}

void InputTable::RunPopupCommand(int item, int group, int preset, int seaPort) {
    shell::ProgramState& s = shell::state();
    const int row = ActiveRow;
    // Reset so that only the step run below decides which recheck follows: FillDuty sets 1 or 2,
    // PasteDayRow sets 1, the other commands leave 0.
    ctx.CheckShowsProgress = 0;
    // Rows outside the day block, or with no date, do nothing.
    if (row < kFirstDayRow || row > kLastDayRow || IsBlank(f1, row, col::DayDate)) {
        ShowProcessing(false);
        return;
    }
    if (item >= 1 && item <= 37) {
        ctx.EditKind = 2;
        FillWholeMonth(item, group, preset, seaPort, row);
    } else if (item >= 38 && item <= 75) {
        ctx.EditKind = 1;
        // FillDuty runs only for a preset, which is exactly when PopupHeader is false.
        if (!PopupHeader)
            FillDuty(item, group, preset, seaPort, row);
    } else if (item == kClearDay) {
        // Clearing marks the table changed but sets no recheck kind, so no check runs below for
        // it.
        ClearDayRow(row);
        s.DataChanged = 1;
        s.TableModified = 1;
        MonthEdited = 1;
        ctx.EditKind = 1;
    } else if (item == kCopyDay) {
        // Copy only remembers the row; nothing is read until a paste.
        CopiedRow = row;
    } else if (item == kPasteDay) {
        // A paste needs a remembered row other than the target; any fill that reaches FillDuty
        // sets CopiedRow back to 0, so it forgets the copy.
        if (CopiedRow != 0 && CopiedRow != row) {
            PasteDayRow(row);
            // The pasted day's remarks and the cell in column 94 are emptied after the copy.
            ClearCell(f1, row, col::DayRemarks);
            ClearCell(f1, row, kDayRemarkCopyCol);
        }
    } else if ((item >= 82 && item <= 84) || (item >= 86 && item <= 88)) {
        // Items 82-84 belong to the 24-hour exception submenu and 86-88 to the 7-day one;
        // SetException receives the item number unchanged.
        SetException(row, item);
    }
    // Rechecks read the whole day, as the month check does.
    if (ctx.CheckShowsProgress == 1) {
        checkDay(row, col::FirstHalfHour);
        markEdited(row);
    } else if (ctx.CheckShowsProgress == 2) {
        RecheckPending = 1;
        CheckCrewMonth(ctx, 1);
    }
    ActiveRow = row;
    ActiveCol = col::SeaPort;
    const bool busy = ctx.TableBusy;
    // TableBusy is true only while the cursor moves, and its earlier value is put back rather than
    // cleared.
    ctx.TableBusy = true;
    putCursor(row, col::SeaPort);
    ctx.TableBusy = busy;
    // The checks above leave the day's verdicts at another half-hour, or the month's last day.
    showCursorDay();
    ctx.CheckShowsProgress = 0;
    ShowProcessing(false);
}

// Asks before overwriting a month that already has data; an empty month, or a first row outside
// the day block, is filled without asking.
void InputTable::FillWholeMonth(int item, int group, int preset, int seaPort, int row) {
    if (PopupHeader)
        return;
    const int first = monthFirstRow();
    if (first >= kFirstDayRow && first <= kLastDayRow &&
        NumberAt(f1, first, col::MonthHasData) > 0) {
        const QString& br = lib::kLineBreak;
        const int answer = lib::MsgBox(QStringLiteral("Fill Current Month Duty !!") + br + br +
                                           QStringLiteral("All Duty Days will be filled  ") + br +
                                           QStringLiteral("with the Duty No. selected   ") + br +
                                           br + QStringLiteral(" Will you Proceed ? "),
                                       lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                                       QStringLiteral("Fill Data Warn Message"));
        // vbDefaultButton2 makes No the default button, and any answer other than Yes cancels the
        // fill.
        if (answer != lib::vbYes)
            return;
    }
    FillDuty(item, group, preset, seaPort, row);
}

void InputTable::FillDuty(int item, int group, int preset, int seaPort, int row) {
    // The copied row is forgotten first, even when the fill is then refused below.
    CopiedRow = 0;
    const int first = monthFirstRow();
    const int last = lastDayRowOfMonth();
    // The row must lie inside the shown month, between its first and last day rows.
    if (row < first || row > last)
        return;
    const bool month = IsMonthPreset(item);
    const bool day = IsDayPreset(item);
    if (!month && !day)
        return;
    // Rejects a group or preset outside the work-pattern table, so entry() below is only asked
    // about existing patterns.
    if (group < 0 || group >= kDutyTypes || preset < 1 || preset > WorkPatterns().count(group))
        return;
    shell::ProgramState& s = shell::state();
    s.DataChanged = 1;
    s.TableModified = 1;
    MonthEdited = 1;
    RecheckPending = 1;
    int r1 = row, r2 = row;
    // A month preset clears the shown month's rows, duty numbers included, and fills first to
    // last; a day preset clears only this row's sea/port, hours and flags and fills it alone.
    if (month) {
        ClearMonthRows(s.ShownMonth);
        r1 = first;
        r2 = last;
    } else {
        ClearBookDayRow(row);
    }
    const WorkPatternTable& patterns = WorkPatterns();
    for (int r = r1; r <= r2; ++r) {
        // A full-rest pattern writes no half-hour marks: it sets the 24-hour rest remark and 24 in
        // FullRest.
        if (patterns.isFullRest(group, preset)) {
            f1.SetNumberSRC(kSheet, r, col::DutyNo, group);
            f1.SetNumberSRC(kSheet, r, col::SeaPort, seaPort);
            f1.SetTextSRC(kSheet, r, col::DayRemarks, QStringLiteral("24 Hours Rest"));
            f1.SetNumberSRC(kSheet, r, col::FullRest, 24);
        } else {
            for (int k = 1; k <= kHalfHours; ++k) {
                // A positive entry e puts an X in column e + 4, so e = 1 marks column 5; zero or
                // negative entries leave that half-hour empty.
                const int e = patterns.entry(group, preset, k);
                if (e > 0)
                    f1.SetTextSRC(kSheet, r, e + 4, QStringLiteral("X"));
            }
            // DutyNo receives the group number, not the preset number.
            f1.SetNumberSRC(kSheet, r, col::DutyNo, group);
            f1.SetNumberSRC(kSheet, r, col::SeaPort, seaPort);
        }
        markEdited(r);
    }
    // Month fills ask RunPopupCommand for a month recheck (2), day fills for a day recheck (1).
    ctx.CheckShowsProgress = month ? 2 : 1;
}

void InputTable::PasteDayRow(int row) {
    // A row pasted onto itself would lose its own hours: nothing to do.
    if (CopiedRow == 0 || CopiedRow == row)
        return;
    const int source = CopiedRow;
    // ClearDayRow only empties a target whose DutyNo is filled in; the source's cells are then
    // written over it.
    ClearDayRow(row);
    // Duty number and sea/port are copied only where the source holds a number, rounded to a whole
    // value.
    for (int c : {col::DutyNo, col::SeaPort})
        if (HoldsNumber(f1, source, c))
            f1.SetNumberSRC(kSheet, row, c, std::round(NumberAt(f1, source, c)));
    // Every mark is work to the rules, a number too: the pasted day keeps each one.
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c) {
        const int kind = f1.TypeSRC(kSheet, source, c);
        // Kinds 2 and -2 are copied as text, 1 and -1 as numbers; any other kind is skipped.
        if (kind == 2 || kind == -2)
            f1.SetTextSRC(kSheet, row, c, f1.TextSRC(kSheet, source, c));
        else if (kind == 1 || kind == -1)
            f1.SetNumberSRC(kSheet, row, c, NumberAt(f1, source, c));
    }
    shell::ProgramState& s = shell::state();
    s.DataChanged = 1;
    s.TableModified = 1;
    MonthEdited = 1;
    ctx.EditKind = 1;
    // Asks RunPopupCommand for a recheck of this day.
    ctx.CheckShowsProgress = 1;
    RecheckPending = 1;
    markEdited(row);
}

void InputTable::ClearDayRow(int row) {
    // DutyNo and SeaPort are kept; a row with a blank DutyNo is left untouched.
    if (IsBlank(f1, row, col::DutyNo))
        return;
    ClearValues(f1, row, row,
                {{col::FirstHalfHour, col::LastHalfHour},
                 {col::DayRemarks, col::Exc7DMark},
                 {col::FullRest, col::FlagBack24h},
                 {col::Exc24Flag, col::Opa90Rest}});
}

void InputTable::ClearBookDayRow(int row) {
    // Unlike ClearDayRow, SeaPort is cleared too and the row is cleared whatever DutyNo holds;
    // DutyNo itself is kept.
    ClearValues(f1, row, row,
                {{col::SeaPort, col::SeaPort},
                 {col::FirstHalfHour, col::LastHalfHour},
                 {col::DayRemarks, col::Exc7DMark},
                 {col::FullRest, col::FlagBack24h},
                 {col::Exc24Flag, col::Opa90Rest}});
}

void InputTable::ClearMonthRows(int month) {
    // Rows run year by year from ctx.FirstYear, kRowsPerYear per year and kRowsPerMonth per month;
    // with CurYear = FirstYear + 1 and month 3 the month starts kRowsPerYear + 2 * kRowsPerMonth
    // rows below kFirstDayRow.
    const int first = kFirstDayRow + kRowsPerYear * (shell::state().CurYear - ctx.FirstYear) +
                      kRowsPerMonth * (month - 1);
    // A start outside the day block, as for a year before FirstYear, clears nothing.
    if (first < kFirstDayRow || first > kLastDayRow)
        return;
    // Unlike the day clears, DutyNo through SeaPort are emptied as well.
    ClearValues(f1, first, first + kRowsPerMonth - 1,
                {{col::DutyNo, col::SeaPort},
                 {col::FirstHalfHour, col::LastHalfHour},
                 {col::DayRemarks, col::Exc7DMark},
                 {col::FullRest, col::FlagBack24h},
                 {col::Exc24Flag, col::Opa90Rest}});
}

void InputTable::ClearAllRows() {
    // Same column ranges as a month, over every day row of the book.
    ClearValues(f1, kFirstDayRow, kLastDayRow,
                {{col::DutyNo, col::SeaPort},
                 {col::FirstHalfHour, col::LastHalfHour},
                 {col::DayRemarks, col::Exc7DMark},
                 {col::FullRest, col::FlagBack24h},
                 {col::Exc24Flag, col::Opa90Rest}});
}

} // namespace workhours
