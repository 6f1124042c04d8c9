#include "shell/restore_recovery.h"

#include "lib/notices.h"
#include "lib/replace_journal.h"
#include "shell/program_state.h"

namespace shell {

QString RestoreJournalPath() {
    return state().AppPath + QStringLiteral(".restore-journal");
}

bool RecoverInterruptedRestore() {
    const ProgramState& s = state();
    const lib::JournalRecovery recovery =
        lib::RecoverReplaceJournal(RestoreJournalPath(), {s.CalcPath, s.DataPath});
    switch (recovery.outcome) {
    case lib::JournalOutcome::NoJournal:
        return true;
    case lib::JournalOutcome::RolledBack:
        lib::ShowMessage(QStringLiteral("An interrupted restore was undone: the crew files are "
                                        "as they were before it."));
        return true;
    case lib::JournalOutcome::Completed:
        lib::ShowMessage(QStringLiteral("An interrupted restore was completed: the restored "
                                        "crew files are in place."));
        return true;
    case lib::JournalOutcome::Failed:
        break;
    }
    lib::ShowMessage(QStringLiteral("An interrupted restore could not be finished or undone: ") +
                     recovery.why);
    return false;
}

void RemoveInterruptedLeftovers() {
    const ProgramState& s = state();
    lib::RemoveStagingLeftovers({s.CalcPath, s.DataPath}, RestoreJournalPath());
    lib::RemoveArchiveLeftovers(s.ZipPath);
}

} // namespace shell
