/*
 * Handles the user's edits in the input grid: which cells may be edited, the hint for the cursor
 * cell, checking and rewriting typed values, double-click marking, copying and pasting remarks
 * with F4 and F5, and clearing with Backspace or Delete. An edit first passes StartCellEdit;
 * EndCellEdit then calls EditCrewWorkRestTable to check and rewrite the text, writes the result
 * into the grid and rechecks the day. Each accepted change sets DataChanged, TableModified and
 * MonthEdited. Changes to a day's hours also set EditKind, RecheckPending and the row's edited
 * mark. Selection and focus handlers recheck the cursor's day only while TableBusy is off.
 */
#include "workhours/input_table/input_table.h"

#include "lib/locale_info.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "lib/text.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/input_day_checks.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace workhours {

namespace {

constexpr int kRemarkLength = 30;
constexpr int kKeyBackspace = 8;
constexpr int kKeyDelete = 46;
constexpr int kKeyF4 = 115;
constexpr int kKeyF5 = 116;

// A chain of prerequisites: Duties No. needs a date, Sea/Port needs Duties No. as well, and half
// hours and remarks need Sea/Port too.
bool NeedsDate(int c) {
    return c == col::DutyNo || c == col::SeaPort || IsHalfHourColumn(c) || c == col::DayRemarks;
}
bool NeedsDuty(int c) {
    return c == col::SeaPort || IsHalfHourColumn(c) || c == col::DayRemarks;
}
bool NeedsSeaPort(int c) {
    return IsHalfHourColumn(c) || c == col::DayRemarks;
}

// A typed text read as a number by the locale's rules; nothing when it is no number.
std::optional<double> TypedNumber(const QString& text) {
    const lib::LocaleInfo& loc = lib::Locale();
    // The locale's decimal sign is used, or '.' when it names none, and the other of ',' and '.'
    // is also read as a decimal sign; under a ',' locale, "2,5" becomes "2.5", which gives 2.5.
    const QChar dec = loc.decimalSep.isEmpty() ? QChar(u'.') : loc.decimalSep.at(0);
    const QChar other = dec == u',' ? QChar(u'.') : QChar(u',');
    const QString t = text.trimmed();
    if (t.isEmpty() || !lib::IsNumericText(t, dec, other))
        return std::nullopt;
    QString plain = t;
    plain.replace(dec, u'.');
    plain.replace(other, u'.');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Halves go to the even neighbour, as the duty group of a typed number does.
int RoundHalfEven(double v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// A day with a 24-hour or 7-day exception flag; its remarks cannot be typed, pasted or cleared.
bool HasException(const sheet::Book& f1, int row) {
    return NumberAt(f1, row, col::Exc24Flag) > 0 || NumberAt(f1, row, col::Exc7DFlag) > 0;
}

} // namespace

void InputTable::checkDay(int row, int col) {
    CheckCrewDay(ctx, row, col);
}

void InputTable::recheckEditedDay(int row, int c) {
    // A check from a cell that is no half-hour computes nothing, yet a typed Duties No. fills
    // the day and a typed Sea/Port puts it back on the record.
    if (!IsHalfHourColumn(c))
        CheckCrewDay(ctx, row, col::FirstHalfHour);
    // The second check runs from the edited column itself, so the day strip follows that cell.
    checkDay(row, c);
}

void InputTable::showCursorDay() {
    checkDay(f1.Row(), f1.Col());
}

bool InputTable::StartCellEdit(int row, int c) {
    // Rows outside the shown month are not refused here.
    if (!InMonth(row))
        return true;
    if (NeedsDate(c) && IsBlank(f1, row, col::DayDate))
        return false;
    if (NeedsDuty(c) && IsBlank(f1, row, col::DutyNo))
        return false;
    if (NeedsSeaPort(c) && IsBlank(f1, row, col::SeaPort))
        return false;
    if (c == col::DayRemarks && HasException(f1, row))
        return false;
    return true;
}

void InputTable::ShowCellHint(int row, int c) {
    if (!loaded())
        return;
    // Any earlier refusal is cleared before the new hint or refusal is shown.
    message(QString(), kHintBlue);
    if (InMonth(row) && NeedsDate(c)) {
        QString refusal;
        if (IsBlank(f1, row, col::DayDate))
            refusal = QStringLiteral("NO DATE for this Month !!  Therefore Edit is N/A");
        else if (NeedsDuty(c) && IsBlank(f1, row, col::DutyNo))
            refusal = QStringLiteral("NO DUTIES No. Typed !!  Therefore Edit is N/A");
        else if (NeedsSeaPort(c) && IsBlank(f1, row, col::SeaPort))
            refusal = QStringLiteral("NO SEA / PORT  MODE No. Typed !!  Therefore Edit is N/A");
        if (!refusal.isEmpty()) {
            message(refusal, kRefusalRed);
            return;
        }
    }
    // The hint follows the cursor cell, which can differ from the row and column passed in.
    const int r = f1.Row();
    const int ac = f1.Col();
    if (f1.isLocked(kSheet, r, ac) || !InMonth(r))
        return;
    QString hint;
    if (ac == col::DutyNo)
        hint = QStringLiteral("Type Working DUTIES No. ( 0 - 5 )   Read ( DUTY INPUT ) Remarks");
    else if (ac == col::SeaPort)
        hint = QStringLiteral("Type SEA/PORT No. ( 0 ) for Sea      ( 1) for Port  Read Remarks");
    else if (IsHalfHourColumn(ac))
        hint = QStringLiteral("Type ( X )  OR  any Character    OR  Double Click  to Mark with an "
                              "( X )  the Working Hour");
    else if (ac == col::DayRemarks)
        hint = QStringLiteral("Type Comments  a Max of ( 30 ) characters allowed");
    else if (ac == col::Rest7Days)
        hint = QStringLiteral("Type ( X )  OR  any Character    OR  Double Click  to Mark with an "
                              "( X )  the 24 Hour Exeption");
    else if (ac == col::Exc24Mark)
        hint = QStringLiteral("Type ( X )  OR  any Character    OR  Double Click  to Mark with an "
                              "( X )  the 7 Day Exeption");
    if (!hint.isEmpty())
        message(hint, kHintBlue);
}

bool InputTable::EndCellEdit(int row, int c, QString& text) {
    QString typed = lib::NormalizeNumberText(text);
    // Read before the edit: on a day with 24 rest hours, any edit other than to remarks clears the
    // remark.
    const bool fullRestDay = NumberAt(f1, row, col::RestHrs) == 24;
    // A refused value leaves the cell and the day as they were.
    if (!EditCrewWorkRestTable(typed, row, c))
        return false;
    if (fullRestDay && c != col::DayRemarks)
        ClearCell(f1, row, col::DayRemarks);
    // Quotes in the accepted text become apostrophes.
    text = lib::QuotesToApostrophes(typed);
    if (InMonth(row)) {
        // The day is checked with the new value in place.
        f1.SetTextSRC(kSheet, row, c, QString());
        if (!text.isEmpty()) {
            // Duties No. and Sea/Port are stored as numbers when they parse, so later number tests
            // find them; "3" typed in Duties No. is stored as the number 3.
            if (const auto v = TypedNumber(text); v && (c == col::DutyNo || c == col::SeaPort))
                f1.SetNumberSRC(kSheet, row, c, *v);
            else
                f1.SetTextSRC(kSheet, row, c, text);
        }
        recheckEditedDay(row, c);
    }
    return true;
}

bool InputTable::EditCrewWorkRestTable(QString& text, int row, int c) {
    shell::ProgramState& s = shell::state();
    const bool inMonth = InMonth(row);
    // Only non-empty Duties No. and Sea/Port in the shown month are range-checked: 0 to 5 and 0 to
    // 1.
    if (!text.isEmpty() && inMonth && (c == col::DutyNo || c == col::SeaPort)) {
        const auto v = TypedNumber(text);
        if (!v) {
            lib::WarnNotNumeric();
            return false;
        }
        const bool duty = c == col::DutyNo;
        const bool inRange =
            duty ? lib::CheckValueRange(QStringLiteral("Duties No.  ( 0 - 5 ) Input"),
                                        QStringLiteral("Duties No."), float(*v), 0, 5, 0)
                 : lib::CheckValueRange(QStringLiteral("Sea / Port No.  ( 0 - 1 ) Input"),
                                        QStringLiteral("Sea / Port No."), float(*v), 0, 1, 0);
        if (!inRange)
            return false;
    }
    // The flags are set even for an emptied cell or a row outside the month.
    s.DataChanged = 1;
    s.TableModified = 1;
    MonthEdited = 1;
    if (text.isEmpty())
        return true;
    text = lib::StripLeadingApostrophe(text);
    if (!inMonth)
        return true;
    if (c == col::DutyNo) {
        // The group is the rounded typed number (3.5 gives 4), and the cell gets that whole
        // number.
        const int group = RoundHalfEven(*TypedNumber(text));
        markEdited(row);
        ctx.EditKind = 1;
        RecheckPending = 1;
        FillDuty(40, group, 1, 1, row);
        text = QString::number(group);
    } else if (c == col::SeaPort) {
        text = QString::number(RoundHalfEven(*TypedNumber(text)));
    } else if (IsHalfHourColumn(c)) {
        // Any character typed into a half-hour becomes "X", and the day's full-rest cell is
        // cleared.
        text = QStringLiteral("X");
        markEdited(row);
        ctx.EditKind = 1;
        RecheckPending = 1;
        ClearCell(f1, row, col::FullRest);
    } else if (c == col::DayRemarks) {
        // A remark is cut to 30 characters and then proper-cased.
        text = lib::ProperCase(text.left(kRemarkLength));
    }
    return true;
}

void InputTable::CellDblClick(int row, int c) {
    // Only a day with a numeric Duties No. in the shown month reacts to a double click.
    if (!InMonth(row) || !HoldsNumber(f1, row, col::DutyNo))
        return;
    if (IsHalfHourColumn(c)) {
        if (NumberAt(f1, row, col::RestHrs) == 24)
            ClearCell(f1, row, col::DayRemarks);
        // The double click toggles the mark: a marked half-hour is cleared, and an empty one gets
        // "X".
        if (!IsBlank(f1, row, c)) {
            ClearCell(f1, row, c);
        } else {
            f1.SetTextSRC(kSheet, row, c, QStringLiteral("X"));
            ClearCell(f1, row, col::FullRest);
        }
        shell::ProgramState& s = shell::state();
        s.DataChanged = 1;
        s.TableModified = 1;
        MonthEdited = 1;
        ctx.EditKind = 1;
        RecheckPending = 1;
        markEdited(row);
    }
    // The day is checked for any column, not only after a toggle.
    checkDay(row, c);
}

void InputTable::CellClick(int row, int c) {
    if (InMonth(row) && HoldsNumber(f1, row, col::DutyNo))
        checkDay(row, c);
}

void InputTable::SelectionChange() {
    ActiveRow = f1.Row();
    ActiveCol = f1.Col();
    PlaceSheetButtons();
    // Moves made during a load or a month check show no hint and run no check.
    if (!ctx.TableBusy) {
        ShowCellHint(ActiveRow, ActiveCol);
        checkDay(ActiveRow, ActiveCol);
    }
}

void InputTable::GotFocus(bool activeControl) {
    ChildWindowOpen = 0;
    if (!loaded())
        return;
    // Returns to the scroll position saved when the month was shown.
    f1.SetTopRow(SavedTopRow);
    f1.SetLeftCol(1);
    const bool busy = ctx.TableBusy;
    ctx.TableBusy = true; // the cursor move is not a user's selection
    // The cursor stays on the cell last selected: the focus often arrives after the click that
    // brought it (a window coming back from a child window), and that click chose the cell.
    putCursor(ActiveRow, ActiveCol);
    ctx.TableBusy = busy;
    // The hint, the day check and the reset of ErrorsViewOpen happen only when this control is the
    // active one.
    if (activeControl) {
        ShowCellHint(ActiveRow, ActiveCol);
        checkDay(ActiveRow, ActiveCol);
        ErrorsViewOpen = 0;
    }
}

void InputTable::LostFocus() {
    ActiveRow = f1.Row();
    ActiveCol = f1.Col();
}

bool InputTable::KeyDown(int key) {
    if (!loaded())
        return false;
    const int row = f1.Row();
    const int c = f1.Col();
    const bool locked = f1.isLocked(kSheet, row, c);
    // A day counts as rested when it has any rest hours.
    const bool rested = NumberAt(f1, row, col::RestHrs) > 0;
    if (key == kKeyF4) {
        // F4 on an unlocked cell of a rested day that has a remark copies the remark when the
        // cursor is on Remarks in the month, and returns false; in every other case the copy is
        // dropped and the call returns true.
        if (rested && !IsBlank(f1, row, col::DayRemarks) && !locked) {
            if (c == col::DayRemarks && InMonth(row))
                CopiedRemark = f1.TextSRC(kSheet, row, col::DayRemarks);
            return false;
        }
        CopiedRemark.clear();
        return true;
    }
    if (key == kKeyF5) {
        if (rested && !locked) {
            // F5 pastes only onto the Remarks cell of a month day without an exception; other
            // unlocked cells on a rested day keep the copy and return false.
            if (c == col::DayRemarks && InMonth(row) && !CopiedRemark.isEmpty() &&
                !HasException(f1, row)) {
                f1.SetTextSRC(kSheet, row, col::DayRemarks, CopiedRemark);
                shell::ProgramState& s = shell::state();
                s.DataChanged = 1;
                s.TableModified = 1;
                MonthEdited = 1;
            }
            return false;
        }
        CopiedRemark.clear();
        return true;
    }
    // Delete is handled as Backspace.
    if (key == kKeyDelete)
        return KeyPress(kKeyBackspace);
    return false;
}

bool InputTable::KeyPress(int key) {
    if (key != kKeyBackspace || !loaded())
        return false;
    const int row = f1.Row();
    const int c = f1.Col();
    // A locked cell returns true and changes nothing.
    if (f1.isLocked(kSheet, row, c))
        return true;
    if (!InMonth(row))
        return false;
    if (c == col::DutyNo) {
        // Clearing Duties No. also clears the day's row through ClearBookDayRow before the cell
        // itself.
        ClearBookDayRow(row);
        ClearCell(f1, row, col::DutyNo);
        RecheckPending = 1;
        markEdited(row);
    } else if (c == col::SeaPort) {
        ClearCell(f1, row, c);
    } else if (IsHalfHourColumn(c)) {
        ClearCell(f1, row, c);
        // After a half-hour is cleared, a day whose full-rest cell reads 24 loses its remark.
        if (NumberAt(f1, row, col::FullRest) == 24)
            ClearCell(f1, row, col::DayRemarks);
        RecheckPending = 1;
        markEdited(row);
    } else if (c == col::DayRemarks) {
        if (!HasException(f1, row))
            ClearCell(f1, row, c);
    } else {
        // Other columns change nothing and set no flags.
        return false;
    }
    ctx.EditKind = 1;
    // The day is rechecked before the change flags are raised.
    recheckEditedDay(row, c);
    shell::ProgramState& s = shell::state();
    s.DataChanged = 1;
    s.TableModified = 1;
    MonthEdited = 1;
    return false;
}

} // namespace workhours
