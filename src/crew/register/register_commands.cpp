#include "crew/register/crew_register_editor.h"

#include "crew/dialogs/del_rec.h"
#include "crew/dialogs/exit_edit.h"
#include "crew/register/register_cells.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/program_state.h"
#include "shell/restore_guard.h"
#include "shell/whole_number.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

namespace crew {
namespace {

constexpr int kSheet = 1;
const QString& br = lib::kLineBreak;

std::function<bool(const QString&)>& fileRemover() {
    static std::function<bool(const QString&)> remover;
    return remover;
}

// Removes path through the program's file guard; false when it stays, with why (the guard's
// whole text when it refused).
bool removeFile(const QString& path, QString& why) {
    if (fileRemover())
        return fileRemover()(path);
    try {
        sheet::removeFileGuarded(path);
        return true;
    } catch (const sheet::Error& error) {
        why = error.message();
        return false;
    }
}

void letPendingEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The key of the present moment: today's serial and the time of day as its fraction.
double presentKeyValue() {
    const QDateTime now = lib::Now();
    return lib::DateSerial(now.date().year(), now.date().month(), now.date().day()) +
           now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

void CrewRegisterEditor::SetFileRemoverForTests(std::function<bool(const QString&)> remover) {
    fileRemover() = std::move(remover);
}

bool CrewRegisterEditor::askNoDefault(const QString& text, const QString& title) {
    if (showMessages)
        showMessages();
    return lib::MsgBox(text, lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2, title) ==
           lib::vbYes;
}

void CrewRegisterEditor::ClearCrewData() {
    if (f2_->NumberSRC(kSheet, 1, editcell::Complete) > 0) {
        if (askNoDefault(QStringLiteral("Clear Current Crew Data ") + br +
                             QStringLiteral("Crew Data will be Initialized !!") + br + br +
                             QStringLiteral("Will you Clear ? "),
                         QStringLiteral("Clear Warn Message"))) {
            ClearEditLine();
            shell::state().DataChanged = 1;
            EditLineChanged = -1;
        }
    }
    focus(RegisterFocus::EditLine);
}

QString CrewRegisterEditor::workbookOfRow(int row) const {
    // A member renamed in this session keeps his hours under his old file name until the
    // register is saved.
    const QString crewId = f1_->TextSRC(kSheet, row, gridcol::CrewId);
    const auto pending = pendingRenames_.find(crewId);
    if (!crewId.isEmpty() && pending != pendingRenames_.end())
        return pending->second;
    return shell::MakeCrewCalcFileName(f1_->TextSRC(kSheet, row, gridcol::LastName), crewId);
}

void CrewRegisterEditor::DeleteCrewMember(int row) {
    shell::ProgramState& s = shell::state();
    const QString last = f1_->TextSRC(kSheet, row, gridcol::LastName);
    const QString first = f1_->TextSRC(kSheet, row, gridcol::FirstName);
    if (last.isEmpty())
        return;
    s.DelCrewName = last + QStringLiteral("  ") + first;
    const QString fileName = workbookOfRow(row);
    const QString crewId = f1_->TextSRC(kSheet, row, gridcol::CrewId);
    const QString path = s.CalcPath + fileName;
    // A workbook an interrupted restore holds is not the user's to delete yet: no question.
    if (!fileName.isEmpty() && shell::HeldByRestore(path)) {
        lib::ShowMessage(shell::HeldByRestoreText(sheet::FileChange::Remove, path) + br + br +
                         QStringLiteral("Therefore the Crew Record is NOT deleted."));
        return;
    }
    ShowDelRec(owner_);
    if (s.DelRecAnswer != -1)
        return;
    letPendingEventsRun();
    // The workbook goes first: one that stays on the disk keeps its row, so that nobody's
    // hours are left without a register entry. A name that would not stay inside the calc
    // folder deletes no file.
    // Something in its place that is no readable workbook is not the program's to remove.
    QString why;
    if (!fileName.isEmpty() && !lib::NothingAt(path) &&
        (!lib::FileExists(path) || !removeFile(path, why))) {
        lib::ShowMessage(QStringLiteral("Crew File  [ ") + fileName +
                         QStringLiteral(" ]  can NOT be deleted !!") + br +
                         (why.isEmpty() ? QString() : why + br + br) +
                         QStringLiteral("Therefore the Crew Record is NOT deleted."));
        return;
    }
    pendingRenames_.erase(crewId);
    try {
        DeleteCrewRow(row);
    } catch (const sheet::Error&) {
    }
    ClearEditLine();
    RegisterChanged = -1;
    s.DataChanged = 1;
}

void CrewRegisterEditor::DeleteCrewRow(int row) {
    sheet::Book& grid = *f1_;
    grid.SetRepaint(false);
    if (row == 1 || row == 2) {
        // Rows 1 and 2 also carry the grid's counts, which stay where they are.
        grid.DeleteRange(row, 1, row, gridcol::CrewId, 2);
        grid.DeleteRange(row, gridcol::Filled, row, 19, 2);
        grid.DeleteRange(row, gridcol::FirstCheck, row, 36, 2);
    } else {
        grid.DeleteRange(row, -1, row, -1, 3);
    }
    // The last row took the empty row below it: give it its formulas back.
    SetCrewRowFormulas(GridMaxRow);
    markKeptSignOns();
    shell::state().DataChanged = 1;
    grid.SetRepaint(true);
    grid.SetMaxRow(GridMaxRow);
}

void CrewRegisterEditor::AskSaveCrewData(int row) {
    sheet::Book& line = *f2_;
    if (line.TextSRC(kSheet, 1, editcell::LastName).trimmed().isEmpty()) {
        // A record without a last name would fall outside the grid's count and be lost.
        lblMsg = {QStringLiteral("NO CREW LAST NAME  typed !!   therefore, You have to Type in "
                                 "order to proceed ..."),
                  QColor(255, 0, 0)};
        return; // the red line stays until the user goes on typing
    }
    // The picker's date fills in only when it is one the user chose or the record's own: a
    // picker that shows none leaves the record's date as it is.
    if ((line.TypeSRC(kSheet, 1, editcell::TimeStamp) == 0 ||
         line.TypeSRC(kSheet, 1, editcell::SignOnDate) == 0) &&
        PickerDate.isValid()) {
        takePickerDate(PickerDate);
        ShowTypedDataStatus();
    }
    const bool complete = line.NumberSRC(kSheet, 1, editcell::Complete) > 0;
    const QString question = complete ? QStringLiteral("Save Current Crew Data ") + br +
                                            QStringLiteral("Crew Data will be Saved !!") + br + br +
                                            QStringLiteral("Will you Save ? ")
                                      : QStringLiteral("EDIT CREW Data NOT Completed !! ") + br +
                                            QStringLiteral("Crew Data will NOT be Saved !!") + br +
                                            QStringLiteral("Please check typed data...") + br + br +
                                            QStringLiteral("Will you Save ? ");
    if (askNoDefault(question, QStringLiteral("Save Warn Message"))) {
        SaveCrewRow(row);
        RegisterChanged = -1;
        shell::state().DataChanged = 1;
    }
    focus(RegisterFocus::EditLine);
}

bool CrewRegisterEditor::fileNameTaken(const QString& fileName, int exceptRow) const {
    const int count = GridCrewCount();
    for (int row = 1; row <= count; ++row) {
        if (row != exceptRow && workbookOfRow(row) == fileName)
            return true;
    }
    return false;
}

QString CrewRegisterEditor::newCrewId(double& keyValue, const QString& lastName, int row) const {
    // Two members given the same id would share one workbook: an id whose file's place holds
    // anything, or that is another row's, moves on by the key's resolution until it is free.
    const QString& calcPath = shell::state().CalcPath;
    for (int step = 0; step < 100000; ++step) {
        const QString id = shell::CrewIdText(keyValue);
        const QString fileName = shell::MakeCrewCalcFileName(lastName, id);
        if (fileName.isEmpty() ||
            (lib::NothingAt(calcPath + fileName) && !fileNameTaken(fileName, row)))
            return id;
        keyValue = lib::RoundValue(keyValue + 0.00001, 5);
    }
    return shell::CrewIdText(keyValue);
}

void CrewRegisterEditor::SaveCrewRow(int row) {
    sheet::Book& line = *f2_;
    sheet::Book& grid = *f1_;
    // The register's own sign-on text and serial stay with the member unless the user set
    // another date, also when the record gets a crew id or a name now.
    const QString oldKey = memberKey(grid, row);
    if (signOnPicked_)
        signOns_.forget(oldKey);
    if (IsNewCrewMember()) {
        const QString crewId = line.TextSRC(kSheet, 1, editcell::CrewId);
        const bool sameMember =
            !crewId.isEmpty() && grid.TextSRC(kSheet, row, gridcol::CrewId) == crewId;
        const QString oldFile = sameMember ? workbookOfRow(row) : QString();
        if (!oldFile.isEmpty() && !lib::NothingAt(shell::state().CalcPath + oldFile)) {
            // A member whose last name changed keeps his id and his hours: his workbook is
            // renamed once the register is saved (or the user is told it could not be).
            pendingRenames_[crewId] = oldFile;
        } else {
            double key = line.NumberSRC(kSheet, 1, editcell::KeyValue);
            if (!(key > 0) || !std::isfinite(key))
                key = presentKeyValue();
            key = lib::RoundValue(key, 5);
            const QString id = newCrewId(key, line.TextSRC(kSheet, 1, editcell::LastName), row);
            line.SetNumberSRC(kSheet, 1, editcell::CrewIdKey, lib::RoundValue(key, 5));
            line.SetTextSRC(kSheet, 1, editcell::CrewId, id);
        }
    }
    EditWatchKeeper = shell::WholeNumber(line.NumberSRC(kSheet, 1, editcell::CheckBox));
    line.SetNumberSRC(kSheet, 1, editcell::WatchKeeper, EditWatchKeeper);
    for (int col : {1, 2, 3, 4, 5, 6, 11, 10, 12, 13}) {
        const int type = std::abs(line.TypeSRC(kSheet, 1, col));
        if (type == 0) {
            grid.ClearRange(row, col, row, col, 3);
        } else if (type == 1) {
            const double value = line.NumberSRC(kSheet, 1, col);
            if (col == gridcol::RankOrder || col == gridcol::WatchKeeper)
                grid.SetNumberSRC(kSheet, row, col, shell::WholeNumber(value));
            else if (col == gridcol::CrewIdKey)
                grid.SetNumberSRC(kSheet, row, col, lib::RoundValue(value, 5));
        } else {
            grid.SetTextSRC(kSheet, row, col, line.TextSRC(kSheet, 1, col));
        }
    }
    signOns_.rekey(oldKey, memberKey(grid, row));
    markKeptSignOns();
    EditLineChanged = 0;
}

void CrewRegisterEditor::ExitCrewEdit() {
    shell::ProgramState& s = shell::state();
    for (QString& line : s.ExitEditLines)
        line.clear();
    s.ExitEditAnswer = -1;
    if (EditLineChanged != -1)
        return;
    s.ExitEditTitle = QStringLiteral("  Exit Warn Message");
    const bool complete = f2_->NumberSRC(kSheet, 1, editcell::Complete) > 0;
    s.ExitEditLines[0] = complete ? QStringLiteral("EDIT CREW Data NOT Saved !! ")
                                  : QStringLiteral("EDIT CREW Data NOT Completed !! ");
    s.ExitEditLines[1] = complete ? QStringLiteral("Please Save typed data...")
                                  : QStringLiteral("Please check typed data...");
    s.ExitEditLines[2] = QStringLiteral("If you click ( No ), then  ");
    s.ExitEditLines[3] = QStringLiteral("Record will not be UpDated or Saved  ");
    s.ExitEditLines[4] = complete ? QStringLiteral(" Will you Save Crew Data ? ")
                                  : QStringLiteral(" Will you Re-Edit Crew Data ? ");
    letPendingEventsRun();
    ShowExitEdit(owner_);
}

void CrewRegisterEditor::SortCrewTable() {
    sheet::Book& grid = *f1_;
    grid.SetRepaint(false);
    const int n = GridCrewCount();
    if (n > 0)
        grid.SortRows(1, 1, n, gridcol::CrewId, true, gridcol::RankOrder, gridcol::CrewIdKey,
                      gridcol::RankOrder);
    for (int row = 1; row <= GridMaxRow; ++row)
        SetCrewRowFormulas(row);
    markKeptSignOns();
    grid.SetRepaint(true);
}

void CrewRegisterEditor::MarkTypedData() {
    sheet::Book& grid = *f1_;
    const int n = GridCrewCount();
    if (n <= 0)
        return;
    for (int row = 1; row <= n; ++row) {
        if (std::abs(grid.TypeSRC(kSheet, row, gridcol::TypedStatus)) != 2)
            continue;
        grid.SetActiveCell(row, gridcol::TypedStatus);
        const bool no = grid.TextSRC(kSheet, row, gridcol::TypedStatus) == QStringLiteral("NO");
        grid.SetFontColor(no ? sheet::bgr(255, 0, 0) : sheet::bgr(0, 0, 255));
    }
    grid.SetTopRow(1);
    grid.SetLeftCol(1);
    grid.SetActiveCell(1, 1);
}

bool CrewRegisterEditor::AllCrewComplete() const {
    const int n = GridCrewCount();
    if (RegisterChanged != -1 || n <= 0)
        return true;
    for (int row = 1; row <= n; ++row) {
        if (std::abs(f1_->TypeSRC(kSheet, row, gridcol::Complete)) != 1 ||
            f1_->NumberSRC(kSheet, row, gridcol::Complete) == 0)
            return false;
    }
    return true;
}

} // namespace crew
