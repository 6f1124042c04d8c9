#pragma once

#include "crew/dialogs/confirm_dialog.h"

#include <QStringList>

namespace crew {

// The question on leaving an edit: its caption and five lines come from the program state's
// ExitEditTitle and ExitEditLines, filled by the caller.
class ExitEdit : public ConfirmDialogBase {
    Q_OBJECT
public:
    explicit ExitEdit(QWidget* parent = nullptr);

    // Lines 0 to 4 of ExitEditLines, as shown.
    static QStringList ShownLines();
};

// Shows ExitEdit modally over owner and leaves the answer in the program state's
// ExitEditAnswer: 0 Yes, -1 No. Under a ConfirmScript the script answers instead.
void ShowExitEdit(QWidget* owner);

} // namespace crew
