#include "lib/archive_leftovers.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lib {
namespace {

// The zip library writes an archive's first record as soon as it writes anything: a file that
// holds something else is someone's own, whatever its name.
bool holdsNothingOrZipStart(const QString& path) {
    const sheet::FileDescriptor fd(::open(QFile::encodeName(path).constData(),
                                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char head[4];
    ssize_t got = 0;
    do
        got = ::read(fd.get(), head, sizeof head);
    while (got < 0 && errno == EINTR);
    return got == 0 || (got == 4 && std::memcmp(head, "PK\3\4", 4) == 0);
}

// The temporary files that the zip library left in folder beside archives of the program's
// names that it was writing when it was interrupted.
void removeTemporariesIn(const QString& folder, const ArchiveNameRule& isProgramArchive) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")));
    sheet::removeLeftovers(folder, QStringLiteral("*.zip.??????"), pattern, false,
                           [&isProgramArchive](const QString& path) {
                               return IsArchiveTemporaryName(QFileInfo(path).fileName(),
                                                             isProgramArchive) &&
                                      holdsNothingOrZipStart(path);
                           });
}

} // namespace

void RemoveBackupLeftovers(const QString& zipFolder, const ArchiveNameRule& isProgramArchive) {
    removeTemporariesIn(zipFolder, isProgramArchive);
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
                removeTemporariesIn(QFileInfo(end).path(), [&](const QString& name) {
                    return name == QFileInfo(end).fileName() && isProgramArchive(name);
                });
        } catch (const sheet::Error&) {
            // A loop of links leads nowhere a backup could have written.
        }
    }
}

} // namespace lib
