/*
 * Decides which files each kind offers. KindListingOf gives a kind's folder, name pattern and
 * required ending from the program state. ListKindFiles lists the folder by that pattern, then
 * keeps the names that ListRuleKeeps accepts for the ship prefix and current department. Both the
 * complete match list and the kept names are returned.
 */
#include "files/list_rule.h"

#include "files/dept_files.h"
#include "lib/paths.h"
#include "shell/file_names.h"
#include "shell/program_state.h"

namespace files {

KindListing KindListingOf(FileKindId kind) {
    const shell::ProgramState& s = shell::state();
    switch (kind) {
    case FileKindId::Calc:
        // Excel carries no required ending, and its rule never reads one.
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

namespace {

// A crew member's monthly record in Excel: his workbook's name with "_c" and the ship's
// number in place of its extension, of any ship or department.
bool isCrewRecordName(const QString& head) {
    // For "Name_c12", mark is 4 and shipNo "12". The name checked is "Name.c12" with extension
    // "c12", under either department code.
    const qsizetype mark = head.lastIndexOf(QStringLiteral("_c"));
    if (mark < 0)
        return false;
    const QString shipNo = head.mid(mark + 2);
    bool digits = !shipNo.isEmpty();
    for (QChar c : shipNo)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return false;
    const QString calcExt = u'c' + shipNo;
    const QString calcName = head.left(mark) + u'.' + calcExt;
    return lib::IsCrewCalcFileName(calcName, shell::DeptCodeOf(0), calcExt) ||
           lib::IsCrewCalcFileName(calcName, shell::DeptCodeOf(1), calcExt);
}

} // namespace

bool ListRuleKeeps(FileKindId kind, const QString& name, const QString& requiredEnding,
                   const QString& shipFilePrefix, int curDept) {
    const QString dept = shell::DeptCodeOf(curDept);
    // Crew workbooks are recognised by the name their builder gives them, whatever the length
    // of the last name; so are the crew members' monthly records among the Excel files.
    if (kind == FileKindId::Calc)
        return lib::IsCrewCalcFileName(name, dept, requiredEnding);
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
        break;
    case FileKindId::Excel:
        // n is the 0-based index of the first "_", or -1 when there is none. The name is kept when
        // at least four characters come before it; e.g. "ABCD_x" gives n 4.
        n = int(head.indexOf(QLatin1Char('_')));
        start = n + 2;
        break;
    case FileKindId::Register:
        if (dot > 1) {
            // The code must be the last deptLength characters of the head. The text before the
            // four characters preceding it is compared with the prefix, ignoring case: a
            // 10-character head with a 2-character code gives n 8 and compares its first 4
            // characters.
            n = int(head.size()) - deptLength;
            start = n + 1;
            if (n > 1)
                owner = head.left(qMax(0, n - 4)).toUpper() == shipFilePrefix.toUpper();
        }
        break;
    case FileKindId::Archive:
        if (underscore > 1) {
            // n is the 1-based position of the first "_", so "SHIP_..." gives n 5 and start 18.
            // "SHIP" is compared with the upper-cased prefix as written, and the code is read from
            // the 18th character on.
            n = qMin(underscore, int(head.size()));
            start = n + 13;
            if (n > 1)
                owner = head.left(n - 1) == shipFilePrefix.toUpper();
        }
        break;
    }
    if (kind == FileKindId::Excel)
        return (n > 3 && start > 0) || isCrewRecordName(head);
    // n stays 0 when the dot or underscore is missing or first, which fails here like any n of 3
    // or less.
    if (n <= 3 || start <= 0)
        return false;
    // The last three characters must equal "vts" or "zip" exactly, case included.
    return owner && name.right(3) == requiredEnding && head.mid(start - 1, deptLength) == dept;
}

KindFiles ListKindFiles(FileKindId kind) {
    const KindListing listing = KindListingOf(kind);
    const shell::ProgramState& s = shell::state();
    KindFiles files;
    files.found = ListFolder(listing.folder, listing.pattern);
    // found keeps every pattern match and kept only the accepted ones. The option list uses found
    // to tell an empty folder from one whose files were all refused.
    for (const QString& name : files.found) {
        if (ListRuleKeeps(kind, name, listing.requiredEnding, s.ShipFilePrefix, s.CurDept))
            files.kept << name;
    }
    return files;
}

} // namespace files
