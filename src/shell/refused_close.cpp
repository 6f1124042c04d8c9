/*
 * Asks, after a refused or failed save, whether to close a window and give its changes up, in one
 * of two wordings.
 */
#include "shell/refused_close.h"

#include "lib/messages.h"

namespace shell {
namespace {

// No, the default, keeps the window open with the changes.
bool askClose(const QString& saved, const QString& question) {
    const QString& br = lib::kLineBreak;
    // Two line breaks part the statement from the question; No is the default button, so only a
    // chosen Yes returns true.
    return lib::MsgBox(saved + br + br + question,
                       lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                       QStringLiteral("Exit Warn Message")) == lib::vbYes;
}

} // namespace

bool AskCloseWithoutSaving() {
    return askClose(QStringLiteral("Your changes are NOT saved !!"),
                    QStringLiteral("Close the window all the same, and give them up ?"));
}

bool AskCloseWithChangesSavedInPart() {
    return askClose(QStringLiteral("Your changes are saved only in part !!"),
                    QStringLiteral("Close the window all the same, and give up the rest ?"));
}

} // namespace shell
