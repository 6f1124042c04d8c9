/*
 * Locates the restore marker in the data folder, lists and reports what restores of earlier
 * versions left in the program, calcs and data folders, and holds the hook that finishes an
 * interrupted restore. The hook lives in a function-local static, so it exists before anything
 * sets it. Start-up sets it, then calls FinishInterruptedRestore before any crew file is written.
 * While no hook is set, that call does nothing.
 */
#include "shell/restore_recovery.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/text.h"
#include "shell/program_state.h"

#include <QDir>

#include <utility>

namespace shell {
namespace {

// A function-local static is built on first use, so setting the hook never depends on the order in
// which statics of other files start.
std::function<void()>& finisher() {
    static std::function<void()> finish;
    return finish;
}

} // namespace

QString RestoreMarkerPath() {
    return state().DataPath + QString::fromUtf16(kRestoreMarkerName);
}

QStringList EarlierRestoreLeftovers() {
    const ProgramState& s = state();
    QStringList found;
    const QDir program(s.AppPath);
    const auto look = [&](const QString& folder, const QStringList& patterns) {
        const QDir dir(folder);
        // Hidden and system entries of every kind are listed, so dot-named journals and staging
        // folders are found. They come sorted by name and relative to the program folder, e.g.
        // "Calcs/.restore-x".
        for (const QString& name : dir.entryList(
                 patterns, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                 QDir::Name))
            found << program.relativeFilePath(dir.filePath(name));
    };
    look(s.AppPath, {QStringLiteral(".restore-journal*")});
    const QStringList staging{QStringLiteral(".restore-*"), QStringLiteral(".restored-*")};
    look(s.CalcPath, staging);
    look(s.DataPath, staging);
    return found;
}

void TellEarlierRestoreLeftovers() {
    const QStringList found = EarlierRestoreLeftovers();
    if (found.isEmpty())
        return;
    const QString br = lib::kLineBreak;
    lib::ShowMessage(QStringLiteral("An interrupted restore of an earlier version of this "
                                    "program left these behind in the program folder:") +
                     br + lib::BoundedLines(found, br, 20, 200) + br + br +
                     QStringLiteral("They are neither used nor removed: the crew files in place "
                                    "are used as they are. Move them away once you no longer "
                                    "need them."));
}

void SetInterruptedRestoreFinisher(std::function<void()> finish) {
    finisher() = std::move(finish);
}

void FinishInterruptedRestore() {
    if (finisher())
        finisher()();
}

} // namespace shell
