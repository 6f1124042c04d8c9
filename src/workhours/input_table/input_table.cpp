/*
 * Construction, loading, activation, message routing, the close decision and small grid helpers of
 * InputTable. The constructor points ctx at grids f1 and f3 and at progress and yield callbacks,
 * so shared check code reports through ui. Load must succeed before Activate, which enables the
 * day menu, writes the total formulas and clears the TableBusy set by Load. A call through an
 * empty ui member does nothing. MayClose and giveUpChanges use the program state's TableModified
 * and CalcDirty to decide whether the window may close and what is dropped.
 */
#include "workhours/input_table/input_table.h"

#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/locale_info.h"
#include "shell/calc_save.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/refused_close.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"

#include <QDate>

namespace workhours {

InputTable::InputTable() {
    ctx.f1 = &f1;
    ctx.f3 = &f3;
    ctx.showWaitProgress = [this](int percent) { waitProgress(percent); };
    // Capped at 100 before it reaches the window.
    ctx.showProgress = [this](int percent) {
        if (ui.showProgress)
            ui.showProgress(std::min(percent, 100));
    };
    ctx.yieldToEvents = [this] { yield(); };
    // Every menu item starts enabled.
    MenuEnabled.fill(true);
}

void InputTable::message(const QString& text, sheet::Bgr colour, bool bold) {
    // Unsaved edits outrank a cell hint: refusals and busy lines still show, and the line
    // comes back after them.
    if (notSavedShown_ && (text.isEmpty() || colour == kHintBlue)) {
        ShowNotSaved();
        return;
    }
    if (ui.message)
        ui.message(text, colour, bold);
}

void InputTable::saveLabel(const QString& tag, sheet::Bgr colour) {
    if (ui.saveLabel)
        ui.saveLabel(tag, colour);
}

void InputTable::waitProgress(int percent) {
    if (ui.showWaitProgress)
        ui.showWaitProgress(std::min(percent, 100));
}

void InputTable::yield() {
    if (ui.yieldToEvents)
        ui.yieldToEvents();
}

void InputTable::ShowProcessing(bool on) {
    if (on)
        message(QStringLiteral("Please Wait while Processing ..."), kRefusalRed, true);
    else
        message(QString(), kLoadingBlue, false);
}

void InputTable::ShowWaitLabel(bool saving) {
    if (ui.waitLabel)
        ui.waitLabel(true, saving);
}

// On a missing template nothing else changes. Otherwise the table stays busy until Activate, and
// the shown month is today's.
bool InputTable::Load() {
    if (shell::LoadFormTemplate(f1, shell::kWrkTblTemplate, shell::TemplateUse::Window) !=
        shell::TemplateLoad::Loaded)
        return false;
    shell::ProgramState& s = shell::state();
    ctx.TableBusy = true;
    SavedTopRow = 1;
    ActiveCol = 2;
    ActiveRow = kFirstDayRow;
    const QDate today = lib::Today();
    s.CurYear = today.year();
    s.CurMonth = today.month();
    s.ShownMonth = s.CurMonth;
    return true;
}

void InputTable::Activate() {
    EnableDayMenu(kFirstDayRow);
    SetTotalFormulas(f1, lib::Locale().listSep);
    ctx.TableBusy = false;
}

bool InputTable::MayClose() {
    shell::ProgramState& s = shell::state();
    // With unsaved edits and no not-saved line shown, the close is refused. With the line shown,
    // Crew Menu retries the save first.
    if (s.TableModified > 0) {
        if (!notSavedShown_)
            return false;
        CrewMenu();
        // Saved, or passed over with Ignore: then the main window writes it as before.
        if (!TablePageShown)
            return true;
        ShowNotSaved();
        return giveUpChanges();
    }
    // A workbook left unsaved by a refused load of the next crew member is saved here, while
    // the window still stands, so that the refusal's box is true of it.
    if (s.CalcDirty == -1 && shell::SaveCalc() == shell::StepOutcome::Left && s.CalcDirty == -1)
        return giveUpChanges();
    return true;
}

// No keeps every change and the window. Yes drops the workbook's changes and every edit flag.
bool InputTable::giveUpChanges() {
    if (!shell::AskCloseWithoutSaving())
        return false;
    shell::DropCalcChanges();
    notSavedShown_ = false;
    MonthEdited = 0;
    RecheckPending = 0;
    EditedRows.clear();
    return true;
}

void InputTable::PlaceSheetButtons() {
    const int r = f1.Row();
    ActiveRow = r;
    // Objects 1 and 2 follow the selected row, each one column wide and one row high. With fewer
    // than two objects only ActiveRow changes.
    if (f1.ObjectCount() >= 2) {
        // Over the day's date and its 7-day rest, on the selected row itself.
        f1.SetObjectPos(1, col::DayDate, r, col::DayDate + 1, r + 1);
        f1.SetObjectText(1, QStringLiteral(" menu->"));
        f1.SetObjectPos(2, col::Rest7Days, r, col::Rest7Days + 1, r + 1);
        f1.SetObjectText(2, QStringLiteral("ex-->"));
    }
}

bool InputTable::InMonth(int row) const {
    if (!loaded())
        return false;
    const int first = monthFirstRow();
    // The month block has kRowsPerMonth rows from its first row, whatever the month's length.
    // Without a loaded crew member no row is in it.
    return row >= first && row <= first + kRowsPerMonth - 1;
}

int InputTable::lastDayRowOfMonth() const {
    const shell::ProgramState& s = shell::state();
    const int days = lib::GetDaysInMonth(s.CurYear, s.ShownMonth);
    // For February 2024 this gives first + 28. The clamp keeps the row inside the block.
    return monthFirstRow() + std::clamp(days, 1, kRowsPerMonth) - 1;
}

void InputTable::putCursor(int row, int col) {
    f1.SetActiveCell(row, col);
    if (ui.scrollGridTo)
        ui.scrollGridTo(SavedTopRow);
}

bool InputTable::yearMarked(int row) const {
    if (row < kFirstDayRow || row > kLastDayRow)
        return false;
    // The first row of the year block holding the row. For example, kFirstDayRow + kRowsPerYear +
    // 5 maps to kFirstDayRow + kRowsPerYear.
    const int yearRow = kFirstDayRow + kRowsPerYear * ((row - kFirstDayRow) / kRowsPerYear);
    return NumberAt(f1, yearRow, col::YearMark) != 0;
}

void InputTable::markEdited(int row) {
    // Rows outside EditedRows are ignored, so nothing is marked while it is empty.
    if (row >= 0 && row < int(EditedRows.size()))
        EditedRows[row] = 1;
}

} // namespace workhours
