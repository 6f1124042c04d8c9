/*
 * Lists a department's files and builds or recognises their names. ListFolder narrows a directory
 * listing to regular files. BackupArchiveName and BackupArchiveNameOf compose a backup archive's
 * name, and ArchiveBelongsToDept reads one back by fixed offsets into that same layout. The
 * remaining helpers test or cut crew workbook names.
 */
#include "files/dept_files.h"

#include "lib/numbers.h"
#include "lib/paths.h"
#include "shell/file_names.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <sys/stat.h>

namespace files {

QStringList ListFolder(const QString& folder, const QString& pattern) {
    // A QDir made from an empty path means the current directory, so an empty folder is answered
    // here with no files.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // Names beginning with a dot are listed too: the platform's lists showed every file.
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
    // A link to a device counts as a file in that listing; only regular files are listed.
    names.removeIf([&dir](const QString& name) {
        struct stat st {};
        // stat follows links, so a link to a regular file is kept, while a broken link or one to a
        // device or folder is dropped.
        return ::stat(QFile::encodeName(dir.filePath(name)).constData(), &st) != 0 ||
               !S_ISREG(st.st_mode);
    });
    return names;
}

QString BackupArchiveName(const QString& shipFilePrefix, int curDept, QDate openedOn,
                          QTime chosenAt) {
    return BackupArchiveNameOf(shipFilePrefix, shell::DeptCodeOf(curDept), openedOn, chosenAt);
}

QString BackupArchiveNameOf(const QString& shipFilePrefix, const QString& deptCode, QDate openedOn,
                            QTime chosenAt) {
    // English month names whatever the user's locale, so archive names keep one form.
    const QString month = QLocale(QLocale::English).monthName(openedOn.month()).toUpper();
    return shipFilePrefix.toUpper() + QStringLiteral("_Backup Files") + deptCode +
           QLatin1Char('-') + lib::ZeroPad(openedOn.day(), 2) + QLatin1Char('_') + month +
           QLatin1Char('_') + lib::ZeroPad(openedOn.year(), 4) + QLatin1Char('_') +
           lib::ZeroPad(chosenAt.hour(), 2) + lib::ZeroPad(chosenAt.minute(), 2) +
           QStringLiteral(".zip");
}

bool ArchiveBelongsToDept(const QString& stem, const QString& shipFilePrefix,
                          const QString& deptCode) {
    const int underscore = stem.indexOf(QLatin1Char('_'));
    // Also rejects a stem with no "_" at all, whose index is -1.
    if (underscore < 3)
        return false;
    if (stem.left(underscore) != shipFilePrefix.toUpper())
        return false;
    // 13 is the length of "_Backup Files". For "ALBA_Backup FilesDk-05_MARCH_2019_1432" the "_" is
    // at 4, so mid(17, 2) gives "Dk".
    return stem.mid(underscore + 13, deptCode.size()) == deptCode;
}

bool IsDeptCalcFile(const QString& name, const QString& deptCode, const QString& calcFileExt) {
    return lib::IsCrewCalcFileName(name, deptCode, calcFileExt);
}

bool LooksLikeDeptCalcFile(const QString& name, const QString& deptCode,
                           const QString& calcFileExt) {
    if (calcFileExt.isEmpty() || !name.endsWith(calcFileExt))
        return false;
    return StemOf(name).contains(QLatin1Char('_') + deptCode + QLatin1Char('_'));
}

QString ShownCalcName(const QString& name) {
    // For "ADAMS_Dk_4610050000.c01" (23 characters) this keeps the first 8: "ADAMS_Dk".
    return name.size() > 15 ? name.left(name.size() - 15) : QString();
}

QString StemOf(const QString& name) {
    // The first dot, so "ADAMS_Dk.old.c01" gives "ADAMS_Dk".
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace files
