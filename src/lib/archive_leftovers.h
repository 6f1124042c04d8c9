#pragma once

#include "lib/archive_names.h"

#include <QString>

namespace lib {

// Removes what interrupted writes of archives left in the archives' folder and beside the file
// that each of its links leads to, where a backup through the link wrote: only regular files
// hidden under the name a save gives its temporary file (sheet::removeLeftoverTemporaries),
// which nobody else gives a file. No file the user can see is removed, whatever its name and
// content. Only links named as the program's archives (isProgramArchive) are followed, and
// beside their ends only the temporaries of the end's own name go.
void RemoveBackupLeftovers(const QString& zipFolder,
                           const ArchiveNameRule& isProgramArchive = IsProgramArchiveName);

} // namespace lib
