#pragma once

#include <QString>
#include <QStringList>

namespace files {

// Archive lists hold at most this many archives; more must be deleted first.
constexpr int kMaxListedArchives = 1000;

// The "*.zip" files of the archive folder and those of them that are this ship's and
// department's backups, in the listing's order.
struct ArchiveListing {
    int zipCount = 0;         // every "*.zip" file of the folder
    QStringList deptArchives; // file names of this ship's and department's archives
};
ArchiveListing ListDeptArchives(const QString& zipPath, const QString& shipFilePrefix,
                                const QString& deptCode);

// Rows of the archive grid for a folder of zipCount archives: 51, or ten spare rows past
// them once there are 50 or more.
int ArchiveGridRows(int zipCount);

// "More than 1000 files listed !!" with how many must go, as the lists of archives and calc
// files show it.
QString TooManyFilesText(int fileCount);

} // namespace files
