#pragma once

#include <QString>
#include <QStringList>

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
    // The current ship and department of the program state.
    static DeptFiles fromState();
};

// The department's crew workbooks in the calcs folder, in the listing's order.
QStringList ListDeptCalcFiles(const DeptFiles& dept);

struct BackupResult {
    bool written = false; // the archive is complete on disk
    QStringList notAdded; // crew workbooks or the register that could not be read
    QString failure;      // why the archive could not be written
};

// Writes the archive: the listed crew workbooks, the ranks workbook, the colour file and the
// crew register, under their bare names in that order. A missing ranks or colour file is left
// out; a crew workbook or register that cannot be read is named in notAdded.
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
};

// Restores the department's files from an archive. Only entries that are plain names of this
// department's crew workbooks, or exactly its ranks workbook, colour file or crew register,
// are taken. Every taken entry is read whole and checked (CRC, size, workbooks readable) in a
// folder beside its target before any file is touched; then the files are put in place one by
// one, the old ones kept aside and put back when any step fails. An archive without the crew
// register restores nothing.
RestoreResult RestoreCrewFiles(const DeptFiles& dept, const QString& archivePath);

// The largest entry a restore takes, in bytes (tests lower it; <= 0 restores the default).
void SetRestoreEntryLimitForTests(qint64 bytes);

} // namespace files
