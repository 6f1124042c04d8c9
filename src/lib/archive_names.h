#pragma once

#include <QString>

#include <functional>

namespace lib {

// Tells whether a file name is that of an archive the program writes.
using ArchiveNameRule = std::function<bool(const QString& fileName)>;

// The names of the archives the program writes: the backup's dated names, such as
// ALBA_Backup FilesDk-05_MARCH_2019_1432.zip (an upper-case ship prefix, "_Backup Files", the
// department code, "-", a real day as DD_MONTH_YYYY and a time of day as HHMM), also as the
// archive kept before a restore ("_BeforeRestore", then "_2", "_3" ... when the minute had one).
bool IsProgramArchiveName(const QString& fileName);

} // namespace lib
