#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
    QString programPath;       // the program folder, holding calcPath, dataPath and zipPath
    QString zipPath;           // the archives' folder
    QString shipFilePrefix;    // the ship's prefix, which begins its archives' names
    // The current ship and department of the program state.
    static DeptFiles fromState();
};

// How far a backup or restore has come: what it does, and the files done of all.
using FilesProgress = std::function<void(const QString& doing, int done, int all)>;

// The department's crew workbooks in the calcs folder, in the listing's order.
QStringList ListDeptCalcFiles(const DeptFiles& dept);

struct BackupResult {
    bool written = false; // the archive is complete on disk
    // The archive is whole in its place, but its folder could not be synced (failure says
    // so): it might not last through a power cut.
    bool inPlaceNotSynced = false;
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
// which a restore takes whole, nor while an interrupted restore of the department is still to be
// settled (the files in place may be a mix); failure says so. The archive is synced before this
// returns. Temporary files that interrupted backups left in the archive's folder, or beside the
// files its links lead to, are removed at the end.
BackupResult ZipCrewFiles(const DeptFiles& dept, const QStringList& calcFiles,
                          const QString& archivePath, const FilesProgress& progress = {});

// A file of the department, by its folder and bare name.
struct DeptFile {
    QString folder;
    QString name;
};

// The backup of the files a restore is about to replace, written by the same code as any backup
// and restored as any backup is. Unlike a backup it keeps a workbook that does not read as one
// as it is found, marked so in the archive and named in damaged, and the register is not
// required. files are those that stand: one that cannot be read fails it (named in notAdded).
BackupResult ZipFilesBeforeRestore(const DeptFiles& dept, const std::vector<DeptFile>& files,
                                   const QString& archivePath, const FilesProgress& progress = {});

// The department's crew workbook entries of an archive, in its order ("" list when it cannot
// be read).
QStringList ListDeptCalcEntries(const DeptFiles& dept, const QString& archivePath);

} // namespace files
