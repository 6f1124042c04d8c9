/*
 * Finds the calcs-folder entries a backup cannot take, each with its reason. CalcFolderLeftOuts
 * keeps the names that LooksLikeDeptCalcFile accepts. It asks WhyNotReadable only of those that
 * IsDeptCalcFile also accepts, so a name that merely looks like a crew workbook is reported as
 * misnamed without its file being touched.
 */
#include "files/backup/left_out.h"

#include "files/backup/crew_backup.h"
#include "files/dept_files.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace files {

QString WhyNotReadable(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat comes first so that a link is seen as a link; a path where lstat fails gives "" rather
    // than a reason.
    if (::lstat(native.constData(), &st) != 0)
        return {};
    // For a link, stat overwrites st with the target's mode, so the folder and regular-file checks
    // below judge where the link leads.
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0)
        return QStringLiteral("a link that leads nowhere");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("not a file");
    try {
        // Uses the opener that the archive code reads through; the descriptor is dropped at once,
        // since only whether it opens matters.
        sheet::openPlainFile(path);
    } catch (const sheet::Error&) {
        return QStringLiteral("cannot be read");
    }
    return {};
}

std::vector<LeftOutFile> CalcFolderLeftOuts(const DeptFiles& dept) {
    if (dept.calcPath.isEmpty())
        return {};
    const QDir folder(dept.calcPath);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
    std::vector<LeftOutFile> leftOut;
    for (const QString& name : names) {
        if (!LooksLikeDeptCalcFile(name, dept.deptCode, dept.calcFileExt))
            continue;
        const QString why = IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt)
                                ? WhyNotReadable(folder.filePath(name))
                                : QStringLiteral("not named as a crew workbook");
        if (!why.isEmpty())
            leftOut.push_back({name, why});
    }
    return leftOut;
}

} // namespace files
