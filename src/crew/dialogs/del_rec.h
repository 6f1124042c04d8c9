#pragma once

#include "crew/dialogs/confirm_dialog.h"

#include <QStringList>

namespace crew {

// "Deleting Crew from Table": asks whether the crew member named in the program state's
// DelCrewName is to be deleted for good.
class DelRec : public ConfirmDialogBase {
    Q_OBJECT
public:
    explicit DelRec(QWidget* parent = nullptr);

    static QString Caption();
    // The five lines as shown, the crew member's name second.
    static QStringList Lines(const QString& crewName);
};

// Shows DelRec modally over owner and leaves the answer in the program state's DelRecAnswer:
// -1 Yes, 0 No. Under a ConfirmScript the script answers instead.
void ShowDelRec(QWidget* owner);

} // namespace crew
