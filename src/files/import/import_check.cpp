#include "files/import/import_check.h"

#include "lib/paths.h"

#include <QDir>

namespace files {

ImportCheck CheckImportFile(const QString& folder, const QString& name,
                            const QString& shipFilePrefix, const QString& zipPath) {
    ImportCheck check;
    // A separator is added only when missing, so "/a" and "/a/" both give "/a/name".
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += name;
    check.verdict = QStringLiteral(" File will be Imported to [ ZipFiles ] folder !!");
    // Without an underscore, or with one first, shipPart is empty and the prefix check fails. For
    // "SHIP_x.zip", shipPart is "SHIP" and passes against a prefix of "ship", but "ship_x.zip"
    // fails, since only the prefix is upper-cased.
    const int underscore = int(name.indexOf(QLatin1Char('_')));
    const QString shipPart = underscore > 0 ? name.left(underscore) : QString();
    const QString prefix = shipFilePrefix.toUpper();
    bool passed = true;
    if (shipPart != prefix) {
        check.verdict = QStringLiteral(" Wrong File selected !!   the Ship's Name Must be [ ") +
                        prefix + QStringLiteral(" ]  ");
        passed = false;
    } else if (!lib::IsPlainFileName(name)) {
        // The copy must keep one plain name inside the archive folder.
        check.verdict =
            QStringLiteral(" Wrong File selected !!   the File Name must not hold [ \\ ]  ");
        passed = false;
    } else if (QDir::cleanPath(lib::FolderOfPath(path)) ==
               QDir::cleanPath(lib::FolderOfPath(zipPath + name))) {
        check.verdict = QStringLiteral("Selected File  can NOT be copied to the same Directory !!");
        passed = false;
    }
    // The first failing check's verdict stands; source and target are filled only when all passed.
    if (passed) {
        check.accepted = true;
        check.source = path;
        check.target = zipPath + name;
    }
    return check;
}

} // namespace files
