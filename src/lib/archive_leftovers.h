#pragma once

#include "lib/archive_names.h"

#include <QString>

namespace lib {

// Removes the temporary files that the zip library leaves beside an archive it was writing
// when it was interrupted: those in the archive folder itself, and those beside the file that
// each link of the folder leads to, where a backup through the link wrote them. Only regular
// files named as the library names the temporaries of an archive that isProgramArchive takes
// for one of the program's are removed, and only while they hold nothing or the start of a zip
// archive: anything else is someone's own, whatever its name. Only links named as the
// program's archives are followed, and no link in the end's folder's place.
void RemoveBackupLeftovers(const QString& zipFolder,
                           const ArchiveNameRule& isProgramArchive = IsProgramArchiveName);

} // namespace lib
