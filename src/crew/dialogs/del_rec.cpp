/*
 * Asks the user to confirm deleting the crew member named in the program state's DelCrewName, in a
 * dialog built from a fixed ConfirmLayout. The caption and the five lines come from static
 * functions, so ShowDelRec can hand the very same text to ScriptedConfirm before any window
 * exists. A scripted answer skips the dialog altogether, and either path leaves -1 or 0 in
 * DelRecAnswer.
 */
#include "crew/dialogs/del_rec.h"

#include "crew/dialogs/confirm_script.h"
#include "lib/window_helpers.h"
#include "shell/program_state.h"

#include <QLabel>

namespace crew {
namespace {

// lineY holds one y per heading line, five in all, matching the five lines the constructor sets.
ConfirmLayout delRecLayout() {
    ConfirmLayout layout;
    layout.width = 4905;
    layout.height = 1860;
    layout.pictureX = 120;
    layout.pictureY = 120;
    layout.lineX = 840;
    layout.lineY = {120, 360, 660, 840, 1020};
    layout.yesX = 840;
    layout.noX = 2400;
    layout.buttonsY = 1440;
    layout.buttonWidth = 1200;
    layout.buttonHeight = 330;
    layout.back = QColor(220, 220, 240);
    return layout;
}

} // namespace

DelRec::DelRec(QWidget* parent) : ConfirmDialogBase(delRecLayout(), parent) {
    setObjectName(QStringLiteral("DelRec"));
    setWindowTitle(Caption());
    const QStringList lines = Lines(shell::state().DelCrewName);
    // Lines always returns five entries, so lines[i] stays in range for i up to 4.
    for (int i = 0; i < 5; ++i)
        lblHdg(i)->setText(lines[i]);
    QFont nameFont(QStringLiteral("Arial"), 9);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    lblHdg(1)->setFont(nameFont);
    QPalette pal = lblHdg(1)->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblHdg(1)->setPalette(pal);
    fitLines();
}

QString DelRec::Caption() {
    return QStringLiteral("  Deleting Crew from Table");
}

QStringList DelRec::Lines(const QString& crewName) {
    return {QStringLiteral("You are about to delete Crew Name : "), crewName,
            QStringLiteral("If you click Yes, you won't be able to undo and this "),
            QStringLiteral("Record will be deleted permantly !!  "),
            QStringLiteral("Are you sure you want to Delete this Record ? ")};
}

void ShowDelRec(QWidget* owner) {
    shell::ProgramState& s = shell::state();
    const std::optional<Confirm> scripted =
        ScriptedConfirm(ConfirmDialog::DelRec, DelRec::Caption(), DelRec::Lines(s.DelCrewName));
    if (scripted) {
        s.DelRecAnswer = *scripted == Confirm::Yes ? -1 : 0;
        return;
    }
    DelRec dialog(owner);
    lib::CenterOverForm(&dialog, owner);
    dialog.exec();
    // Anything but a pressed Yes stores 0.
    s.DelRecAnswer = dialog.yesPressed() ? -1 : 0;
}

} // namespace crew
