#include "shell/refused_close.h"

#include "lib/messages.h"

namespace shell {

bool AskCloseWithoutSaving() {
    const QString& br = lib::kLineBreak;
    return lib::MsgBox(QStringLiteral("Your changes are NOT saved !!") + br + br +
                           QStringLiteral("Close the window all the same, and give them up ?"),
                       lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                       QStringLiteral("Exit Warn Message")) == lib::vbYes;
}

bool AskCloseWithChangesSavedInPart() {
    const QString& br = lib::kLineBreak;
    return lib::MsgBox(QStringLiteral("Your changes are saved only in part !!") + br + br +
                           QStringLiteral("Close the window all the same, and give up the rest ?"),
                       lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                       QStringLiteral("Exit Warn Message")) == lib::vbYes;
}

} // namespace shell
