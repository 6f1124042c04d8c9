#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace files {

// The toolbar colour file of the calcs folder, backed up with the department's files.
inline constexpr char16_t kToolbarColorFileName[] = u"TBarColor.txt";

// The folders and file names of the current ship's department that a backup and a restore
// work on (all folders end in "/").
struct DeptFiles {
    QString calcPath, dataPath;
    QString deptCode;          // "Dk" or "Eng"
    QString calcFileExt;       // "c" and the ship's two digits
    QString crewRanksFileName; // in calcPath
    QString crewFileName;      // the crew register, in dataPath
    QString journalPath;       // where a restore keeps its journal
    // The current ship and department of the program state.
    static DeptFiles fromState();
};

// The department's crew workbooks in the calcs folder, in the listing's order.
QStringList ListDeptCalcFiles(const DeptFiles& dept);

struct BackupResult {
    bool written = false; // the archive is complete on disk
    QStringList notAdded; // files left out, each as "name (reason)" (LeftOutFile)
    QStringList damaged;  // workbooks left out: they do not read as workbooks
    QString failure;      // why the archive could not be written
};

// Writes the archive: the listed crew workbooks, the ranks workbook, the colour file and the
// crew register, under their bare names in that order, each read from its file while the
// archive is written. A missing ranks or colour file is left out; a listed crew workbook that
// cannot be read, a ranks or colour file that is there but cannot be read, and whatever in the
// calcs folder looks like a crew workbook but is none the restore takes (CalcFolderLeftOuts)
// are named in notAdded. Each workbook is first read as the restore reads it: one that
// does not read as a workbook would make the restore refuse the whole archive, so it is left
// out and named in damaged. Nothing is written when the crew register cannot be read or is
// damaged (a restore needs it), nor when the files are more than shell::DepartmentFilesLimit(),
// which a restore takes whole; failure says so. Temporary files that interrupted backups left
// in the archive's folder, or beside the files its links lead to, are removed at the end.
BackupResult ZipCrewFiles(const DeptFiles& dept, const QStringList& calcFiles,
                          const QString& archivePath);

// The department's crew workbook entries of an archive, in its order ("" list when it cannot
// be read).
QStringList ListDeptCalcEntries(const DeptFiles& dept, const QString& archivePath);

struct RestoreResult {
    bool restored = false; // every file the archive gives is in place
    QStringList replaced;  // the files written, by name
    QStringList skipped;   // entries that are not this department's files, with the reason
    QString failure;       // what stopped the restore; the folders are then as they were
    int errorNumber = 0;   // the error number a save would report for the failure (0: none)
};

// Restores the department's files from an archive, all or nothing (RestoreStaging), also when
// the program dies on the way. Only entries that are plain names of this department's crew
// workbooks, or exactly its ranks workbook, colour file or crew register, are taken. Nothing
// is written when the archive lacks the crew register, when its taken entries are more than
// shell::DepartmentFilesLimit() (by count, one entry's or all their claimed sizes), or when a
// target may not be saved (a read-only file). Every taken entry is read whole and checked (CRC,
// size, workbooks readable) beside its target before any file is touched. A journal left by an
// interrupted restore must be dealt with first (shell::RecoverInterruptedRestore): while it is
// there nothing is restored. progress, when given, is called with the part done in percent (0 to
// 99) after each entry. Staging folders left by earlier restores are removed at the end.
RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath,
                               const std::function<void(int)>& progress = {});

} // namespace files
