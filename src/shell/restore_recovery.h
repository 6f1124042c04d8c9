#pragma once

#include <QString>

namespace shell {

// The journal a restore keeps in the program folder while it replaces the department's files.
QString RestoreJournalPath();

// A restore that was interrupted (the program killed, the power lost) is finished or undone,
// so that the department has one whole set of files again, and one line in a message box says
// which; also when the program folder has been renamed or moved since. Runs at start-up before
// any file of the department is read, and before a restore. A journal that cannot be acted on
// is named in a box with the folders holding the files it set aside, and the user may undo the
// restore from them or finish it with the files it staged, each after a confirmation; either
// ends with one whole set, or changes nothing that cannot be taken back and keeps every copy.
// False when the journal is still there; it is then kept for the next try.
bool RecoverInterruptedRestore();

// True when anything is at the journal's place, a link that points nowhere included.
bool RestoreJournalLeft();

// Removes what interrupted restores and backups left behind: staging folders in the calcs and
// data folders and beside the files their links lead to (never while a journal still needs
// them) and the zip library's temporary files
// in the zip folder and beside the files its archive links lead to. With tell, when a restore's
// leftovers are removed, one line in a message box says whether the crew files are the ones from
// before it or the restored ones (a journal dealt with at the same start has said so already).
void RemoveInterruptedLeftovers(bool tellUser);

} // namespace shell
