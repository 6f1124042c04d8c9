#pragma once

#include <QString>

namespace lib {

// Removes the temporary files that the zip library leaves beside an archive it was writing
// when it was interrupted: those in the archive folder itself ("<name>.zip." and six letters
// or digits), and those beside the file that each "*.zip" link of the folder leads to, where a
// backup through the link wrote them. Beside a link's end only regular files named exactly as
// the library names them (the end's name, "." and six letters or digits) are removed, and only
// while they hold nothing or the start of a zip archive: that folder is not the program's own.
// No link is followed but the archive links themselves, nor one in the end's folder's place.
void RemoveBackupLeftovers(const QString& zipFolder);

} // namespace lib
