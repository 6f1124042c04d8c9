#pragma once

#include <QString>

namespace shell {

// The program runs only in a program folder of its own user, as version control refuses a
// repository of another owner: the folder's files and links are its owner's, and followed with
// another user's rights (an administrator's above all) they would reach what only that user
// may. A folder of another user is refused with a box that names the folder and its owner and
// says to start the program as that user. True when the folder is this user's (or cannot be
// looked at: the start then reports what it cannot do).
bool ProgramFolderIsOwn(const QString& programFolder);

} // namespace shell
