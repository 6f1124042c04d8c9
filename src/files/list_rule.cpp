#include "files/list_rule.h"

#include "files/dept_files.h"
#include "shell/file_names.h"
#include "shell/program_state.h"

namespace files {

KindListing KindListingOf(FileKindId kind) {
    const shell::ProgramState& s = shell::state();
    switch (kind) {
    case FileKindId::Calc:
        return {s.CalcPath, QStringLiteral("*.") + s.CalcFileExt, s.CalcFileExt};
    case FileKindId::Excel:
        return {s.ExcelPath, QStringLiteral("*.Xls"), QString()};
    case FileKindId::Register:
        return {s.DataPath, s.CrewFileName, QStringLiteral("vts")};
    case FileKindId::Archive:
        return {s.ZipPath, QStringLiteral("*.zip"), QStringLiteral("zip")};
    }
    return {};
}

bool ListRuleKeeps(FileKindId kind, const QString& name, const QString& requiredEnding,
                   const QString& shipFilePrefix, int curDept) {
    const QString dept = shell::DeptCodeOf(curDept);
    const int deptLength = int(dept.size());
    // Positions below count from 1, 0 meaning "not found".
    const int dot = int(name.indexOf(QLatin1Char('.'))) + 1;
    const QString head = dot > 0 ? name.left(dot - 1) : name;
    const int underscore = int(name.indexOf(QLatin1Char('_'))) + 1;
    bool owner = false;
    int n = 0;
    int start = 0;
    switch (kind) {
    case FileKindId::Calc:
    case FileKindId::Excel:
        n = int(head.indexOf(QLatin1Char('_')));
        start = n + 2;
        owner = n > 0;
        break;
    case FileKindId::Register:
        if (dot > 1) {
            n = int(head.size()) - deptLength;
            start = n + 1;
            if (n > 1)
                owner = head.left(qMax(0, n - 4)).toUpper() == shipFilePrefix.toUpper();
        }
        break;
    case FileKindId::Archive:
        if (underscore > 1) {
            n = qMin(underscore, int(head.size()));
            start = n + 13;
            if (n > 1)
                owner = head.left(n - 1) == shipFilePrefix.toUpper();
        }
        break;
    }
    if (n <= 3 || start <= 0)
        return false;
    if (kind == FileKindId::Excel)
        return true;
    return owner && name.right(3) == requiredEnding && head.mid(start - 1, deptLength) == dept;
}

KindFiles ListKindFiles(FileKindId kind) {
    const KindListing listing = KindListingOf(kind);
    const shell::ProgramState& s = shell::state();
    KindFiles files;
    files.found = ListFolder(listing.folder, listing.pattern);
    for (const QString& name : files.found) {
        if (ListRuleKeeps(kind, name, listing.requiredEnding, s.ShipFilePrefix, s.CurDept))
            files.kept << name;
    }
    return files;
}

} // namespace files
