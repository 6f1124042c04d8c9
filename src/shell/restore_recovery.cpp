#include "shell/restore_recovery.h"

#include "lib/files.h"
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
        if (recovery.notFound.isEmpty())
            lib::ShowMessage(QStringLiteral("An interrupted restore was undone: the crew files "
                                            "are as they were before it."));
        else
            lib::ShowMessage(QStringLiteral("An interrupted restore was undone, but these crew "
                                            "files were found neither in their place nor set "
                                            "aside, and are missing: ") +
                             recovery.notFound.join(QStringLiteral(", ")));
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

bool RestoreJournalLeft() {
    return lib::EntryPresent(RestoreJournalPath());
}

void RemoveInterruptedLeftovers(bool tell) {
    const ProgramState& s = state();
    const lib::Leftovers found =
        lib::RemoveStagingLeftovers({s.CalcPath, s.DataPath}, RestoreJournalPath());
    switch (tell ? found : lib::Leftovers::None) {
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
    lib::RemoveArchiveLeftovers(s.ZipPath);
}

} // namespace shell
