#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace files {

// The files of one folder whose names match a wildcard pattern ("*.zip", "*.c01", or a plain
// name), letters matched in any case, sorted by name as the platform's file lists are. Only
// regular files (or links to one); an unreadable or missing folder gives an empty list.
QStringList ListFolder(const QString& folder, const QString& pattern);

// The name of a backup archive: ALBA_Backup FilesDk-05_MARCH_2019_1432.zip for the prefix
// Alba, the deck department, 5 March 2019 (the day the window opened) and 14:32 (the time
// the backup was chosen).
QString BackupArchiveName(const QString& shipFilePrefix, int curDept, QDate openedOn,
                          QTime chosenAt);
// The same for the department code ("Dk", "Eng").
QString BackupArchiveNameOf(const QString& shipFilePrefix, const QString& deptCode, QDate openedOn,
                            QTime chosenAt);

// True when an archive's stem (its name up to the first ".") is one of this ship's and this
// department's backups: the upper-case prefix before the first "_" (at least 3 characters)
// and the department code 13 characters after that "_".
bool ArchiveBelongsToDept(const QString& stem, const QString& shipFilePrefix,
                          const QString& deptCode);

// True for the name of one of the department's crew workbooks with the ship's calc extension
// (lib::IsCrewCalcFileName): the one rule by which the calcs folder's list, the backup and the
// restore (of archive entries too) tell crew workbooks.
bool IsDeptCalcFile(const QString& name, const QString& deptCode, const QString& calcFileExt);

// True for a name that a user takes for one of the department's crew workbooks, though it may
// not be one: it ends in the ship's calc extension and its part before the first "." holds
// "_Dk_" or "_Eng_" (a copy, "ADAMS_Dk_4610050000 (copy).c01", or "....old.c01").
bool LooksLikeDeptCalcFile(const QString& name, const QString& deptCode,
                           const QString& calcFileExt);

// The name shown for a crew workbook: the file name without its last 15 characters (the
// "_", crew id, "." and extension), "" for a shorter name.
QString ShownCalcName(const QString& name);

// The part of a file name before its first ".".
QString StemOf(const QString& name);

} // namespace files
