/*
 * Lists the archive folder's "*.zip" files and keeps those that ArchiveBelongsToDept matches to
 * the ship and department, in the folder listing's order. It also sizes the archive grid and
 * builds the too-many-files message.
 */
#include "files/zip_bkup_files/archive_list.h"

#include "files/dept_files.h"
#include "lib/messages.h"

namespace files {

ArchiveListing ListDeptArchives(const QString& zipPath, const QString& shipFilePrefix,
                                const QString& deptCode) {
    ArchiveListing listing;
    const QStringList all = ListFolder(zipPath, QStringLiteral("*.zip"));
    listing.zipCount = int(all.size());
    for (const QString& name : all) {
        if (ArchiveBelongsToDept(StemOf(name), shipFilePrefix, deptCode))
            listing.deptArchives << name;
    }
    return listing;
}

int ArchiveGridRows(int zipCount) {
    // For example, 30 archives give 51 rows, 50 give 60, and 120 give 130.
    return zipCount >= 50 ? zipCount + 10 : 51;
}

QString TooManyFilesText(int fileCount) {
    // For 1003 files the message asks for 3 to be deleted, the count past kMaxListedArchives.
    return QStringLiteral("More than 1000 files listed !!") + lib::kLineBreak +
           QStringLiteral("Must Delete ") + QString::number(fileCount - kMaxListedArchives) +
           QStringLiteral("  files") + lib::kLineBreak + QStringLiteral(" in order to Proceed");
}

} // namespace files
