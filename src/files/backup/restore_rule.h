#pragma once

#include "files/backup/crew_backup.h"

#include <QString>

namespace files {

// How a restored file is checked: a workbook must read as one.
enum class StagedKind { Workbook, Text };

// Where a restore puts an archive entry, or the reason it is skipped (skipReason not empty).
struct EntryTarget {
    QString folder; // the department's calcs or data folder
    StagedKind kind = StagedKind::Workbook;
    QString skipReason;
};

// Only plain names without control characters are taken: this department's crew workbooks
// with the ship's extension, and exactly its ranks workbook, colour file and crew register.
EntryTarget RestoreTargetOf(const DeptFiles& dept, const QString& name);

// A restore takes a workbook only when its file reads whole as one, and refuses the whole
// archive otherwise. Returns the reason, naming the file by name, or "" when it reads. The
// file is checked as a reading checks it, without keeping what it holds: thousands of
// workbooks are checked in the time it takes to read a few hundred. The backup asks the same
// of each workbook, so that it never writes an archive the restore refuses.
QString WorkbookRefusal(const QString& path, const QString& name);
// The same, of a workbook's bytes as an archive holds them.
QString WorkbookBytesRefusal(const QByteArray& bytes, const QString& name);

// A size as a box shows it: whole MB, whole KB under one MB, bytes under 10 KB; rounded up,
// or down for a limit.
QString SizeText(qint64 bytes, bool up);

// ListDeptCalcEntries (crew_backup.h), the listing of an archive's department entries, is
// defined beside this rule: both read only names, and are tried on hostile archives together.

} // namespace files
