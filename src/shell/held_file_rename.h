#pragma once

#include <QString>

#include <functional>

namespace shell {

// Renames a file the program may hold open (a crew workbook) past the write guard, then lets
// `rewrite` change it under its new name. Every holder's copy of the file goes with it, and the
// open calc's name with that: a copy of the file as it stood is saved there as before (the
// rewrite included), while a copy of an earlier file (replaced since it was read, by a restore)
// stays refused under the new name as under the old. Throws what sheet::renameFileGuarded
// throws; nothing is renamed then.
void RenameHeldFile(const QString& from, const QString& to,
                    const std::function<void(const QString& renamed)>& rewrite);

} // namespace shell
