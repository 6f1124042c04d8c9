/*
 * Month and year navigation, error checks, clearing the shown month and the Crew Menu save. Before
 * leaving an edited month, the code rechecks the month with the days after it, saves it, and
 * writes back those following days. This order lets the write-back use the rows the recheck
 * recorded. MonthEdited, RecheckPending and the program state's TableModified decide whether saves
 * and rechecks run, and CrewMenu and giveUpChanges reset them. TableBusy is raised around each
 * check run and lowered after it, except in PrepareErrorsView, which leaves it raised for
 * AfterErrorsView.
 */
#include "workhours/input_table/input_table.h"

#include "lib/messages.h"
#include "shell/calc_save.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_month_checks.h"

namespace workhours {

// The old month is saved while s.ShownMonth still names it, before it is switched.
void InputTable::ChangeMonth(int month) {
    shell::ProgramState& s = shell::state();
    NoteTotalsChanged(ctx);
    if (MonthEdited > 0) {
        RecheckShownMonthAndFollowing();
        SaveCrewMonth(s.ShownMonth);
        WriteBackFollowingDays();
    }
    s.CurMonth = month;
    s.ShownMonth = month;
    // The month is clamped to 1-12 to index MonthNameUC.
    f2.SetTextSRC(kSheet, 2, 41, s.MonthNameUC[std::clamp(month, 1, 12)]);
    saveLabel(QStringLiteral("Please Wait while Loading Data ..."), kLoadingBlue);
    // The new month is rechecked only when the table changed and no recheck has cleared
    // RecheckPending since.
    if (s.TableModified > 0 && RecheckPending > 0) {
        ctx.TableBusy = true;
        CheckCrewMonth(ctx, 1);
        ctx.TableBusy = false;
        RecheckPending = 0;
    }
    ShowTableMonth(s.ShownMonth);
}

// The year is clamped into the loaded span. For example, with 2022-2024, 2026 becomes 2024. The
// month is then reloaded through ChangeMonth for the new year.
void InputTable::ChangeYear(int year) {
    shell::ProgramState& s = shell::state();
    if (MonthEdited > 0) {
        NoteTotalsChanged(ctx);
        RecheckShownMonthAndFollowing();
        SaveCrewMonth(s.ShownMonth);
        WriteBackFollowingDays();
    }
    s.CurYear = std::clamp(year, ctx.FirstYear, LastYear);
    f2.SetTextSRC(kSheet, 2, 29, QString::number(s.CurYear));
    ChangeMonth(s.ShownMonth);
}

// The month's recheck with the busy label and progress shown; the table stays busy after it.
void InputTable::recheckWithProgress() {
    ctx.CheckShowsProgress = 1;
    ctx.TableBusy = true;
    saveLabel(QStringLiteral("Please Wait while Checking for Errors ..."), kCheckingBlack);
    // Yields let the label and bar repaint before the long recheck.
    yield();
    waitProgress(10);
    yield();
    UpDateCrewHours(ctx);
    waitProgress(100);
    RecheckPending = 0;
}

void InputTable::ErrorCheck() {
    // Kept so the recheck cannot change the scroll position. The cursor then goes to the start of
    // ActiveRow's month.
    const int topRow = SavedTopRow;
    const int m = MonthStartRow(ActiveRow);
    ChildWindowOpen = 1;
    recheckWithProgress();
    SavedTopRow = topRow;
    ctx.CheckShowsProgress = 0;
    ctx.TableBusy = false;
    ActiveRow = m;
    ActiveCol = col::FirstHalfHour;
    putCursor(m, col::FirstHalfHour);
    showCursorDay();
}

void InputTable::PrepareErrorsView() {
    ChildWindowOpen = 1;
    ErrorsViewOpen = 1;
    recheckWithProgress();
    // The table stays busy while the errors view is open. AfterErrorsView lowers it.
    yield();
}

void InputTable::AfterErrorsView(int row, int col, int topRow) {
    ctx.CheckShowsProgress = 0;
    ctx.TableBusy = false;
    ActiveRow = row;
    ActiveCol = col;
    SavedTopRow = topRow;
    putCursor(row, col);
    showCursorDay();
}

bool InputTable::ClearCurrentMonth() {
    shell::ProgramState& s = shell::state();
    const int first = monthFirstRow();
    // Nothing is asked when no crew member is loaded, the month's first row lies outside the book,
    // or the month holds no data.
    if (!loaded() || first < kFirstDayRow || first > kLastDayRow ||
        NumberAt(f1, first, col::MonthHasData) <= 0)
        return false;
    const QString& br = lib::kLineBreak;
    const int answer = lib::MsgBox(QStringLiteral("Clear Current Month Data !!") + br +
                                       QStringLiteral("All Typed Data will be Initialized !!") +
                                       br + br + QStringLiteral(" Will you Proceed ? "),
                                   lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                                   QStringLiteral("Clear Warn Message"));
    // The default button is No, and any answer but Yes leaves the month untouched.
    if (answer != lib::vbYes)
        return false;
    // Both the grid rows and the workbook month are cleared, then the emptied month is rechecked.
    ClearMonthRows(s.ShownMonth);
    ClearBookMonth(s.ShownMonth);
    s.TableModified = 1;
    MonthEdited = 1;
    RecheckPending = 1;
    ctx.EditKind = 1;
    ctx.TableBusy = true;
    CheckCrewMonth(ctx, 1);
    ctx.TableBusy = false;
    showCursorDay();
    return true;
}

void InputTable::ShowNotSaved() {
    // Set even without a window callback, so message() keeps routing hints to this line.
    notSavedShown_ = true;
    if (!ui.message)
        return;
    // A refused save offers no Ignore: only settling what refused it, or giving the changes up.
    const QString way =
        shell::CalcSaveRefused()
            ? QStringLiteral("or close the Table to give the changes up")
            : QStringLiteral("or answer [ Ignore ] to save it when the Table closes");
    ui.message(QStringLiteral("Crew Data NOT Saved !!   Click [ Crew Menu ] to try again,  ") + way,
               kRefusalRed, true);
}

bool InputTable::CrewMenu() {
    shell::ProgramState& s = shell::state();
    NoteTotalsChanged(ctx);
    if (s.TableModified > 0) {
        waitProgress(30);
        // MayClose later tests CalcDirty for -1.
        s.CalcDirty = -1;
        saveLabel(QStringLiteral("Please Wait while Saving Crew Data ..."), kRefusalRed);
        RecheckShownMonthAndFollowing();
        SaveCrewYear(s.CurYear, CrewIndex);
        WriteBackFollowingDays();
        // A write the user answered with Abort keeps him on the table with his edits, to try
        // again; the box named the file and the reason. With Ignore he leaves and the workbook
        // stays unsaved: the main window writes it when the table closes, and asks again
        // before export and quitting.
        if (shell::SaveCalc() == shell::StepOutcome::Left) {
            ShowNotSaved();
            return false;
        }
    }
    // Reached when nothing was modified or the save was not left. The edit state is cleared before
    // errors are read.
    notSavedShown_ = false;
    s.DataChanged = 0;
    s.TableModified = 0;
    MonthEdited = 0;
    RecheckPending = 0;
    EditedRows.clear();
    const bool errors = MonthHasErrors(ctx);
    message(QString(), kHintBlue);
    TablePageShown = false;
    return errors;
}

} // namespace workhours
