#include "shell/restore_recovery.h"

#include "lib/archive_leftovers.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/replace_journal.h"
#include "lib/replace_way_out.h"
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
    const QString missing = recovery.notFound.join(QStringLiteral(", "));
    // Without the journal, only what the staging folders held is known: a file the restore
    // added and had put in place already is not.
    if (recovery.journalUnread) {
        if (recovery.outcome == lib::JournalOutcome::RolledBack)
            lib::ShowMessage(QStringLiteral("The journal of the interrupted restore could not be "
                                            "read: every crew file found set aside by it was put "
                                            "back in its place."));
        else if (recovery.outcome == lib::JournalOutcome::Completed)
            lib::ShowMessage(QStringLiteral("The journal of the interrupted restore could not be "
                                            "read: every restored crew file found staged by it "
                                            "was put in its place."));
        return;
    }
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
                             missing);
        break;
    case lib::JournalOutcome::Completed:
        if (recovery.notFound.isEmpty())
            lib::ShowMessage(QStringLiteral("An interrupted restore was completed: the restored "
                                            "crew files are in place."));
        else
            lib::ShowMessage(QStringLiteral("An interrupted restore was completed, but these "
                                            "restored crew files were found neither in their "
                                            "place nor staged, and are missing: ") +
                             missing);
        break;
    }
}

// A way out that could not end with a whole set: what it did, and that every copy is kept.
void tellNotSettled(const lib::JournalRecovery& done) {
    const QString kept = QStringLiteral(" No crew file was deleted: the restore's journal and "
                                        "the folders holding its files are kept, and this is "
                                        "asked again at the next start.");
    if (done.moved)
        lib::ShowMessage(QStringLiteral("The interrupted restore was settled only in part: ") +
                         done.why + QStringLiteral(".") + kept);
    else
        lib::ShowMessage(QStringLiteral("Nothing was changed: ") + done.why + QStringLiteral(".") +
                         kept);
}

// A journal that cannot be acted on as it stands: the user is told where the files it set
// aside are, and may undo the restore from them or finish it with the files it staged.
bool offerWayOut(const QString& why) {
    const QString journal = RestoreJournalPath();
    const QStringList folders = deptFolders();
    const qint64 limit = RestoreJournalLimit();
    // Read once: the way out cleans the very folders the box names, even if a link changes
    // meanwhile.
    const QStringList staging = stagingFolders();
    const QStringList setAside = lib::SetAsideFolders(journal, folders, staging, limit);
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
            QStringLiteral("No : finish the restore, putting the restored files it staged in "
                           "place and deleting the files it set aside") +
            br + QStringLiteral("Cancel : leave everything as it is for now"),
        lib::vbYesNoCancel + lib::vbExclamation + lib::vbDefaultButton3,
        QStringLiteral("Interrupted Restore"));
    lib::JournalRecovery done;
    if (answer == lib::vbYes) {
        if (!lib::AskProceed(QStringLiteral("The crew files the restore set aside will be put "
                                            "back in their places")))
            return false;
        done = lib::UndoReplaceJournal(journal, folders, staging, limit);
    } else if (answer == lib::vbNo) {
        if (!lib::AskProceed(QStringLiteral("The restored crew files will be put in their "
                                            "places, and the files the restore set aside "
                                            "will be deleted")))
            return false;
        done = lib::FinishReplaceJournal(journal, folders, staging, limit);
    } else {
        return false;
    }
    if (done.outcome == lib::JournalOutcome::Failed) {
        tellNotSettled(done);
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
