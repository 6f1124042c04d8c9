/*
 * Asks the leave-edit question with every word taken from the program state, so the caller fills
 * ExitEditTitle and ExitEditLines before calling ShowExitEdit. ShownLines feeds both the dialog
 * and ScriptedConfirm, so a script sees exactly the lines a user would.
 */
#include "crew/dialogs/exit_edit.h"

#include "crew/dialogs/confirm_script.h"
#include "lib/window_helpers.h"
#include "shell/program_state.h"

#include <QLabel>

namespace crew {
namespace {

ConfirmLayout exitEditLayout() {
    ConfirmLayout layout;
    layout.width = 3825;
    layout.height = 1860;
    layout.pictureX = 60;
    layout.pictureY = 360;
    layout.lineX = 660;
    layout.lineY = {120, 420, 660, 900, 1140};
    layout.yesX = 600;
    layout.noX = 2160;
    layout.buttonsY = 1440;
    layout.buttonWidth = 1080;
    layout.buttonHeight = 300;
    layout.back = QColor(255, 255, 230);
    return layout;
}

} // namespace

ExitEdit::ExitEdit(QWidget* parent) : ConfirmDialogBase(exitEditLayout(), parent) {
    setObjectName(QStringLiteral("ExitEdit"));
    setWindowTitle(shell::state().ExitEditTitle);
    const QStringList lines = ShownLines();
    // All five lines are blue here, where DelRec colours only the name.
    for (int i = 0; i < 5; ++i) {
        QPalette pal = lblHdg(i)->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        lblHdg(i)->setPalette(pal);
        lblHdg(i)->setText(lines[i]);
    }
    fitLines();
}

QStringList ExitEdit::ShownLines() {
    const shell::ProgramState& s = shell::state();
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << s.ExitEditLines[std::size_t(i)];
    return lines;
}

void ShowExitEdit(QWidget* owner) {
    shell::ProgramState& s = shell::state();
    const std::optional<Confirm> scripted =
        ScriptedConfirm(ConfirmDialog::ExitEdit, s.ExitEditTitle, ExitEdit::ShownLines());
    if (scripted) {
        // Yes stores 0 and No stores -1, the reverse of DelRecAnswer, so callers test the two
        // answers differently.
        s.ExitEditAnswer = *scripted == Confirm::Yes ? 0 : -1;
        return;
    }
    ExitEdit dialog(owner);
    lib::CenterOverForm(&dialog, owner);
    dialog.exec();
    s.ExitEditAnswer = dialog.yesPressed() ? 0 : -1;
}

} // namespace crew
