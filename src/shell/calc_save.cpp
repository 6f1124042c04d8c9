/*
 * Saves the open crew workbook and tracks its unsaved state through ProgramState, where a
 * CalcDirty of -1 marks unsaved changes. SaveCalc and SaveCalcAs both end in WriteCalc. WriteCalc
 * runs the write through TrapStep and clears the change flags only when the outcome is Done.
 * CalcSaveRefused probes the target with CheckSave and reports only the two refusals that no retry
 * can get past.
 */
#include "shell/calc_save.h"

#include "lib/dialogs.h"
#include "lib/messages.h"
#include "lib/numbers.h"
#include "lib/paths.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/restored_files.h"
#include "shell/trap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

namespace shell {
namespace {

void clearChangeFlags() {
    ProgramState& s = state();
    s.CalcDirty = 0;
    s.TableModified = 0;
    s.DataChanged = 0;
}

// Lets the menu close and the window repaint, without taking any new input.
void yieldOnce() {
    // Input events are excluded, so no click can start another command while the save is running.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool AskSaveCalc() {
    // Only -1 means unsaved; any other value skips the question.
    if (state().CalcDirty != -1)
        return false;
    QApplication::beep();
    const QString& br = lib::kLineBreak;
    const int answer = lib::MsgBox(QStringLiteral("Your current  Crew Rest Calc is not saved !!") +
                                       br + br + QStringLiteral("Save it now  ?"),
                                   lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton1,
                                   QStringLiteral("Ruru Vure Dada Devuz"));
    return answer == lib::vbYes;
}

StepOutcome SaveCalc() {
    const ProgramState& s = state();
    if (s.CalcFileName.isEmpty())
        return SaveCalcAs();
    if (s.CalcDirty != -1)
        return StepOutcome::Done;
    yieldOnce();
    return WriteCalc();
}

StepOutcome WriteCalc() {
    const ProgramState& s = state();
    if (s.CalcFileName.isEmpty())
        return StepOutcome::Left;
    // The stored name's extension is replaced by CalcFileExt every time.
    const QString target = lib::ChangeFileExt(s.CalcFileName, s.CalcFileExt);
    const StepOutcome outcome = TrapStep([&] { WorkBook().Write(target, sheet::kFileTypeOwn); });
    if (outcome == StepOutcome::Done)
        clearChangeFlags();
    return outcome;
}

bool CalcSaveRefused() {
    const ProgramState& s = state();
    if (s.CalcFileName.isEmpty())
        return false;
    try {
        WorkBook().CheckSave(lib::ChangeFileExt(s.CalcFileName, s.CalcFileExt));
    } catch (const sheet::Error& e) {
        // Any other error, or none at all, counts as not refused.
        return e.number() == sheet::err::FileGuarded || e.number() == sheet::err::ReplacedSince;
    }
    return false;
}

void DropCalcChanges() {
    clearChangeFlags();
    ReadReplacedFilesAgain();
}

StepOutcome SaveCalcAs() {
    ProgramState& s = state();
    // The extension is R followed by the ship number padded to two digits.
    const QString ext = QStringLiteral("R") + lib::ZeroPad(s.LoadedShipNo, 2);
    lib::FileDialogOptions options;
    options.title = QStringLiteral("Save Crew Rest Data");
    options.filter = QStringLiteral("Crew Rest Files (*.") + ext + QLatin1Char(')');
    options.defaultExt = ext;
    options.initialFolder = s.CalcPath;
    const auto chosen = lib::ShowSaveFileDialog(s.MainForm, options);
    // A cancelled dialog writes nothing; the changes stay marked as unsaved.
    if (!chosen || chosen->isEmpty())
        return StepOutcome::Left;
    // The chosen name's extension is forced to ext, even when the user typed another.
    s.CalcFileName = lib::ChangeFileExt(*chosen, ext);
    yieldOnce();
    return WriteCalc();
}

} // namespace shell
