#include "crew/register/crew_register_editor.h"

#include "crew/register/register_cells.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/messages.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "sheet/book.h"
#include "sheet/sheet_data.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ship_load.h"
#include "shell/whole_number.h"

#include <QCoreApplication>

#include <algorithm>

namespace crew {
namespace {

constexpr int kSheet = 1;

// One list of the ship list: the empty first item, then count names from row 11 down. The
// count is taken no further than the rows the sheet holds.
QStringList shipListColumn(int nameCol, bool upperCase) {
    const sheet::Book& ships = shell::ShipsBook();
    using namespace shell::ships;
    const int usedRows = int(ships.sheetData(1).rows.size());
    const int count = std::clamp(shell::WholeNumber(ships.NumberSRC(1, kListCountRow, nameCol - 1)),
                                 0, std::max(0, usedRows - kListFirstRow + 1));
    QStringList items{QString()};
    for (int row = kListFirstRow; row < kListFirstRow + count; ++row) {
        const QString name = ships.TextSRC(1, row, nameCol);
        items << (upperCase ? name.toUpper() : name);
    }
    return items;
}

} // namespace

void CrewRegisterEditor::focus(RegisterFocus target) {
    if (requestFocus)
        requestFocus(target);
}

// ---- Loading, activation, closing

void CrewRegisterEditor::Load() {
    // No record is open: the picker has nothing to show.
    clearPicker();
    LoadingGuard = 1;
    GridTopRow = CurRow = CurCol = 1;
    EditCursorCol = 1;
    SetupCrewTables();
    f1_->SetHdrSelection(false, true, false);
    lib::FormatHeaderCells(*f1_, int(sheet::HAlign::Center), QStringLiteral("Arial"), 8, false,
                           false, sheet::kBlack, sheet::bgr(160, 224, 224));
    f2_->SetHdrSelection(false, true, true);
    lib::FormatHeaderCells(*f2_, int(sheet::HAlign::Center), QStringLiteral("Arial"), 8, false,
                           false, sheet::kWhite, sheet::kBlack);
    LoadCrewTable();
    SetEditButtons(kBrowseMask, true);
}

void CrewRegisterEditor::Activate() {
    LoadingGuard = 0;
    if (controls.gridEnabled)
        focus(RegisterFocus::Grid);
}

bool CrewRegisterEditor::QueryUnload() {
    shell::ProgramState& s = shell::state();
    if (RegisterChanged == -1)
        s.DataChanged = 1;
    // A record still open in the edit line is dropped; what was saved into the grid or
    // deleted from it before is written back all the same.
    if (s.DataChanged > 0) {
        if (!AllCrewComplete()) {
            const QString& br = lib::kLineBreak;
            const int answer =
                lib::MsgBox(QStringLiteral("EDIT CREW Data NOT Completed !!   ") + br +
                                QStringLiteral("Please check typed data...") + br +
                                QStringLiteral("Record(s) will not be UpDated or Saved  ") + br +
                                br + QStringLiteral(" Will you Re-Edit Crew Data ? "),
                            lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton1,
                            QStringLiteral("Exit Warn Message"));
            if (answer == lib::vbYes)
                return false;
        }
        if (!StoreCrewDB())
            return false;
    }
    return true;
}

// ---- Dispatcher and masks

void CrewRegisterEditor::ButtonClick(int index) {
    if (index < 0 || index > 6)
        return;
    EditDateText.clear();
    controls.editCaption = QStringLiteral(" Edit  New/Update Crew Record");
    EditMode = 0;
    const int r = CurRow;
    sheet::Book& grid = *f1_;
    sheet::Book& line = *f2_;
    switch (index) {
    case 0: {
        const int row = GridCrewCount() + 1;
        growGrid(row);
        EditRow = CurRow = row;
        controls.gridEnabled = false;
        SetEditButtons(kEditingMask, false);
        EditMode = 1;
        EditLineChanged = 0;
        ClearEditLine();
        signOnPicked_ = false;
        // A new member's date is the one the user picks; until then the picker shows none.
        clearPicker();
        EditCursorCol = 1;
        controls.editCaption = QStringLiteral(" Edit : New Crew Record");
        controls.editLineEnabled = true;
        focus(RegisterFocus::EditLine);
        break;
    }
    case 1:
        if (grid.TypeSRC(kSheet, r, gridcol::LastName) != 2) {
            focus(RegisterFocus::Grid);
            break;
        }
        EditRow = r;
        controls.gridEnabled = false;
        SetEditButtons(kEditingMask, false);
        EditMode = 1;
        EditLineChanged = 0;
        ShowCrewInEditLine(r);
        EditDateText = line.TextSRC(kSheet, 1, editcell::SignOnDate);
        signOnPicked_ = false;
        // Every date the grid shows is in this computer's form, but for a stored text that
        // names no date alone: that one is never read, and the picker shows no date.
        if (const QDate date = keepsStoredSignOn(r) ? QDate() : lib::ReadDateText(EditDateText);
            date.isValid()) {
            PickerDate = recordSignOn_ = date;
            if (setPickerDate)
                setPickerDate(QDateTime(date, lib::Now().time()));
        } else {
            clearPicker();
        }
        if (!PickerDate.isValid() && !EditDateText.trimmed().isEmpty()) {
            // A register of an earlier build may hold a sign-on text that can mean two dates.
            const QString br = lib::kLineBreak;
            lib::MsgBox(QStringLiteral("The Sign On Date  [ ") + lib::Isolated(EditDateText) +
                            QStringLiteral(" ]  ") +
                            lib::EndSentence(KeptSignOnReason(EditDateText)) + br +
                            QStringLiteral("It is kept as it is.") + br + br +
                            QStringLiteral("Please pick the Sign On Date to replace it."),
                        lib::vbOKOnly | lib::vbInformation, QStringLiteral("Sign On Date"));
        }
        EditCursorCol = 1;
        controls.editCaption = QStringLiteral(" Edit : Update Crew Record");
        controls.editLineEnabled = true;
        focus(RegisterFocus::EditLine);
        break;
    case 2:
        DeleteCrewMember(r);
        focus(RegisterFocus::Grid);
        break;
    case 3:
        SortCrewTable();
        focus(RegisterFocus::Grid);
        break;
    case 4:
        EditRow = r;
        CurCol = 1;
        ClearCrewData();
        break;
    case 5:
        EditRow = r;
        CurCol = 1;
        AskSaveCrewData(r);
        break;
    case 6:
        ExitCrewEdit();
        if (shell::state().ExitEditAnswer != -1) {
            focus(RegisterFocus::EditLine);
            break;
        }
        EditLineChanged = 0;
        SetEditButtons(kBrowseMask, true);
        clearPicker();
        CurRow = EditRow;
        CurCol = 1;
        ClearEditLine();
        controls.editLineEnabled = false;
        controls.gridEnabled = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (RegisterChanged == -1)
            MarkTypedData();
        focus(RegisterFocus::Grid);
        break;
    default:
        break;
    }
}

void CrewRegisterEditor::SetEditButtons(const QString& mask, bool browsing) {
    controls.exitVisible = browsing;
    const bool editing = !browsing;
    controls.editing = editing;
    f2_->SetFillModeSwitch(editcell::CheckBoxObject, editing);
    ColorEditLine(editing);
    const QString trimmed = mask.trimmed();
    for (int i = 0; i < 7; ++i) {
        controls.buttonVisible[std::size_t(i)] = true;
        if (i >= trimmed.size())
            continue;
        const QChar c = trimmed.at(i);
        if (c == u'1')
            controls.buttonVisible[std::size_t(i)] = true;
        else if (c == u'0' || c == u'2')
            controls.buttonVisible[std::size_t(i)] = false;
    }
}

// ---- Pick lists and date picker

QStringList CrewRegisterEditor::RankList(int dept) {
    return shipListColumn(
        dept > 0 ? shell::ships::kEngineRankNameCol : shell::ships::kDeckRankNameCol, true);
}

QStringList CrewRegisterEditor::NationList() {
    return shipListColumn(shell::ships::kNationNameCol, false);
}

void CrewRegisterEditor::RankChosen(int index, const QString& text) {
    if (LoadingGuard > 0)
        return;
    // The rank the record already holds, picked again, changes nothing of it.
    if (index > 0 &&
        (f2_->value(kSheet, 1, editcell::Rank) != sheet::Value::fromText(text) ||
         f2_->value(kSheet, 1, editcell::RankOrder) != sheet::Value::fromNumber(index))) {
        f2_->SetTextSRC(kSheet, 1, editcell::Rank, text);
        f2_->SetNumberSRC(kSheet, 1, editcell::RankOrder, index);
        EditLineChanged = -1;
    }
    EditCursorCol = editcell::Rank;
    focus(RegisterFocus::EditLine);
}

void CrewRegisterEditor::NationChosen(int index, const QString& text) {
    if (LoadingGuard > 0)
        return;
    if (index > 0 && f2_->value(kSheet, 1, editcell::Nationality) != sheet::Value::fromText(text)) {
        f2_->SetTextSRC(kSheet, 1, editcell::Nationality, text);
        EditLineChanged = -1;
    }
    EditCursorCol = editcell::Nationality;
    focus(RegisterFocus::EditLine);
}

void CrewRegisterEditor::PickerGotFocus() {
    f2_->SetActiveCell(1, editcell::SignOnDate);
    ShowCrewFieldHint();
}

void CrewRegisterEditor::clearPicker() {
    PickerDate = recordSignOn_ = QDate();
    if (clearPickerDate)
        clearPickerDate();
}

void CrewRegisterEditor::PickerLostFocus(const QDate& pickedDate) {
    // A picker that shows no date leaves the record's date as it is, and so does one that
    // only had the focus: the line already holds the date it shows.
    if (!pickedDate.isValid() ||
        (pickedDate == PickerDate && f2_->TypeSRC(kSheet, 1, editcell::SignOnDate) != 0))
        return;
    // Leaving the record's own date in the picker changes nothing of it.
    if (pickedDate != recordSignOn_)
        signOnPicked_ = true;
    takePickerDate(pickedDate);
}

void CrewRegisterEditor::takePickerDate(const QDate& pickedDate) {
    sheet::Book& line = *f2_;
    line.ClearRange(1, editcell::TimeStamp, 1, editcell::TimeStamp, 3);
    const QTime now = lib::Now().time();
    const QString timeText =
        QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
    PickerDate = pickedDate;
    line.SetTextSRC(kSheet, 1, editcell::SignOnDate, lib::BuildDateFormats(pickedDate));
    line.SetTextSRC(kSheet, 1, editcell::TimeStamp, timeText);
    EditLineChanged = -1;
    shell::state().DataChanged = 1;
}

void CrewRegisterEditor::PickerDateChosen(const QDate& pickedDate) {
    PickerLostFocus(pickedDate);
    ShowTypedDataStatus();
}

// ---- Register grid events

void CrewRegisterEditor::GridGotFocus() {
    // While a record is edited the grid is off and its row fixed.
    if (!controls.gridEnabled)
        return;
    sheet::Book& grid = *f1_;
    if (GridCrewCount() < CurRow) {
        CurRow = 1;
        GridTopRow = 1;
    }
    sheet::ViewOptions view = grid.view();
    view.showSelections = true;
    grid.setViewOptions(view);
    grid.SetTopRow(GridTopRow);
    grid.SetLeftCol(1);
    parkingCursor_ = true;
    grid.SetActiveCell(CurRow, CurCol);
    parkingCursor_ = false;
    ClearCrewMsg();
    ShowCrewInEditLine(CurRow);
}

void CrewRegisterEditor::CaptureGridCursor() {
    f1_->GetActiveCell(CurRow, CurCol);
    CurRow = std::max(1, std::min(CurRow, GridMaxRow));
    CurCol = std::max(1, std::min(CurCol, gridcol::LastShown));
}

void CrewRegisterEditor::GridLostFocus() {
    sheet::Book& grid = *f1_;
    int row = 1, col = 1;
    grid.GetActiveCell(row, col);
    // The cursor parked off the shown columns is no row of the register, and once an edit
    // has begun the row it acts on is fixed.
    if (col <= gridcol::LastShown && controls.gridEnabled)
        CaptureGridCursor();
    sheet::ViewOptions view = grid.view();
    view.showSelections = false;
    grid.setViewOptions(view);
    parkingCursor_ = true;
    grid.SetActiveCell(1, gridcol::ParkCol);
    parkingCursor_ = false;
}

void CrewRegisterEditor::GridSelectionChange() {
    if (LoadingGuard > 0 || parkingCursor_)
        return;
    int row = 1, col = 1;
    f1_->GetActiveCell(row, col);
    if (col > gridcol::LastShown)
        return;
    ShowCrewInEditLine(row);
}

} // namespace crew
