#include "shell/restore_recovery.h"

#include "lib/archive_leftovers.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/replace_journal.h"
#include "lib/text.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"

namespace shell {
namespace {

// The folders whose files a restore replaces.
QStringList deptFolders() {
    const ProgramState& s = state();
    return {s.CalcPath, s.DataPath};
}

// Those and the folders their links lead to: a restore stages beside the file a link leads to.
QStringList stagingFolders() {
    QStringList folders = deptFolders();
    folders << lib::LinkedFolders(folders);
    return folders;
}

void tell(const lib::JournalRecovery& recovery) {
    switch (recovery.outcome) {
    case lib::JournalOutcome::NoJournal:
    case lib::JournalOutcome::Failed:
        break;
    case lib::JournalOutcome::RolledBack:
        if (recovery.notFound.isEmpty())
            lib::ShowMessage(QStringLiteral("An interrupted restore was undone: the crew files "
                                            "are as they were before it."));
        else
            lib::ShowMessage(QStringLiteral("An interrupted restore was undone, but these crew "
                                            "files were found neither in their place nor set "
                                            "aside, and are missing: ") +
                             recovery.notFound.join(QStringLiteral(", ")));
        break;
    case lib::JournalOutcome::Completed:
        lib::ShowMessage(QStringLiteral("An interrupted restore was completed: the restored "
                                        "crew files are in place."));
        break;
    case lib::JournalOutcome::Dropped:
        lib::ShowMessage(QStringLiteral("The interrupted restore was dropped: the crew files "
                                        "stay as they are."));
        break;
    }
}

// A journal that cannot be acted on as it stands: the user is told where the files it set
// aside are, and may undo the restore from them or keep the files as they are.
bool offerWayOut(const QString& why) {
    const QString journal = RestoreJournalPath();
    const QStringList folders = deptFolders();
    const qint64 limit = RestoreJournalLimit();
    // Read once: the drop cleans the very folders the box names, even if a link changes meanwhile.
    const QStringList staging = stagingFolders();
    const QStringList setAside = lib::SetAsideFolders(journal, staging, limit);
    const QString br = lib::kLineBreak;
    const QString where = setAside.isEmpty()
                              ? QStringLiteral("No crew file set aside by it was found.")
                              : QStringLiteral("The crew files it set aside are in:") + br +
                                    lib::BoundedLines(setAside, br, 20, 200);
    const int answer = lib::MsgBox(
        QStringLiteral("An interrupted restore could not be finished or undone: ") + why + br + br +
            where + br +
            QStringLiteral("Until this is settled, no crew file is written at start-up.") + br +
            br + QStringLiteral("Yes : undo the restore, putting back the files it set aside") +
            br +
            QStringLiteral("No : keep the crew files as they are now and drop the restore, "
                           "deleting the files it set aside") +
            br + QStringLiteral("Cancel : leave everything as it is for now"),
        lib::vbYesNoCancel + lib::vbExclamation + lib::vbDefaultButton3,
        QStringLiteral("Interrupted Restore"));
    lib::JournalRecovery done;
    if (answer == lib::vbYes) {
        if (!lib::AskProceed(QStringLiteral("The crew files the restore set aside will be put "
                                            "back in their places")))
            return false;
        done = lib::UndoReplaceJournal(journal, folders, limit);
    } else if (answer == lib::vbNo) {
        if (!lib::AskProceed(QStringLiteral("The crew files stay as they are now, and the files "
                                            "the restore set aside will be deleted")))
            return false;
        done = lib::DropReplaceJournal(journal, staging, limit);
    } else {
        return false;
    }
    if (done.outcome == lib::JournalOutcome::Failed) {
        lib::ShowMessage(QStringLiteral("Nothing was changed: ") + done.why);
        return false;
    }
    tell(done);
    return true;
}

} // namespace

QString RestoreJournalPath() {
    return state().AppPath + QStringLiteral(".restore-journal");
}

bool RecoverInterruptedRestore() {
    const lib::JournalRecovery recovery =
        lib::RecoverReplaceJournal(RestoreJournalPath(), deptFolders(), RestoreJournalLimit());
    if (recovery.outcome != lib::JournalOutcome::Failed) {
        tell(recovery);
        return true;
    }
    return offerWayOut(recovery.why);
}

bool RestoreJournalLeft() {
    return lib::EntryPresent(RestoreJournalPath());
}

void RemoveInterruptedLeftovers(bool tellUser) {
    const ProgramState& s = state();
    const lib::Leftovers found =
        lib::RemoveStagingLeftovers(stagingFolders(), RestoreJournalPath());
    switch (tellUser ? found : lib::Leftovers::None) {
    case lib::Leftovers::None:
        break;
    case lib::Leftovers::BeforePlacing:
        lib::ShowMessage(QStringLiteral("An interrupted restore had replaced no file yet: the "
                                        "crew files are as they were before it."));
        break;
    case lib::Leftovers::AfterPlacing:
        lib::ShowMessage(QStringLiteral("An interrupted restore had replaced every file: the "
                                        "restored crew files are in place."));
        break;
    }
    lib::RemoveBackupLeftovers(s.ZipPath);
}

} // namespace shell
