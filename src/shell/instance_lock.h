#pragma once

#include <QString>

namespace shell {

// Takes an advisory lock on the file at path, made when missing, that the system gives back
// when this process ends, however it ends: no lock outlives its copy, and what the file holds
// does not matter. False when another copy holds it. Throws sheet::Error naming the file and
// the cause when no lock can be taken, so that the program never runs unguarded; a link in
// the file's place is not followed, and anything but a plain file is refused unopened. The lock
// file is the user's alone (0600), so that no other user may open it, let alone lock it: one
// that others may open or that is not his (an earlier version's or an administrator's start
// made it) is replaced, once locked, by a fresh one; where the folder may not be written, it is
// locked as it is (read-only when it may not be written). Such a file that only other users'
// processes hold locked (one opened it while it let him) is replaced as well: their lock keeps
// no copy out. Only one that cannot be opened at all refuses, and its message says to remove it.
bool TakeInstanceLock(const QString& path);

// Gives the lock back. The file stays: removing it would let a copy that opened it just
// before lock a file that the next copy no longer finds.
void ReleaseInstanceLock();

} // namespace shell
