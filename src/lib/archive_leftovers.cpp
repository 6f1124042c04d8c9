#include "lib/archive_leftovers.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFileInfo>

namespace lib {

void RemoveBackupLeftovers(const QString& zipFolder, const ArchiveNameRule& isProgramArchive) {
    sheet::removeLeftoverTemporariesIn(zipFolder);
    const QFileInfoList entries = QDir(zipFolder).entryInfoList(
        {QStringLiteral("*.zip")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A backup writes through a link of its own name only.
        if (!entry.isSymLink() || !isProgramArchive(entry.fileName()))
            continue;
        try {
            const QString end = sheet::linkTargetOf(entry.filePath());
            if (IsPlainFolder(QFileInfo(end).path()))
                sheet::removeLeftoverTemporaries(end);
        } catch (const sheet::Error&) {
            // A loop of links leads nowhere a backup could have written.
        }
    }
}

} // namespace lib
