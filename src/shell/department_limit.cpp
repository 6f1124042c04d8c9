#include "shell/department_limit.h"

#include "shell/crew_register_layout.h"

namespace shell {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The register counts crew rows 3 to 3003; the ranks workbook, the colour file and the
// register come with them.
constexpr int kFiles = crewreg::LastCountRow - crewreg::FirstCrewRow + 1 + 3;
// A crew workbook of three fully recorded years is about 0.3 MB: 1 MiB a file leaves room to
// spare. One file, the register of a long-serving ship say, may be far larger.
constexpr qint64 kRoomPerFile = kMiB;
constexpr qint64 kFileBytes = 64 * kMiB;

constexpr DepartmentLimit kProgramLimit{kFiles, kFileBytes, kFiles* kRoomPerFile};

DepartmentLimit& current() {
    static DepartmentLimit limit = kProgramLimit;
    return limit;
}

} // namespace

DepartmentLimit DepartmentFilesLimit() {
    return current();
}

void SetDepartmentLimitForTests(const DepartmentLimit& limit) {
    current() = limit.files > 0 ? limit : kProgramLimit;
}

} // namespace shell
