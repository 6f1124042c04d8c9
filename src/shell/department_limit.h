#pragma once

#include <QtGlobal>

namespace shell {

// What one department's files may come to: a crew workbook for every crew row the register
// counts, with the ranks workbook, the colour file and the register. A backup refuses a
// department over it before it writes, and a restore takes any archive within it, so every
// backup can be restored.
struct DepartmentLimit {
    int files = 0;         // files together
    qint64 fileBytes = 0;  // one file
    qint64 totalBytes = 0; // all files together
};

DepartmentLimit DepartmentFilesLimit();
// Tests lower the limit; a limit of 0 files puts the program's own back.
void SetDepartmentLimitForTests(const DepartmentLimit& limit);

} // namespace shell
