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

// The temporary files that the zip library leaves beside an archive it was writing when it
// was interrupted: "<name>.zip." and six letters or digits.
void removeArchiveLeftovers(const QString& folder) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")));
    sheet::removeLeftovers(folder, QStringLiteral("*.zip.*"), pattern, false);
}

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

void removeTemporariesBeside(const QString& end) {
    const QFileInfo info(end);
    if (!IsPlainFolder(info.path()))
        return;
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    sheet::removeLeftovers(info.path(), QStringLiteral("*.??????"), pattern, false,
                           holdsNothingOrZipStart);
}

} // namespace

void RemoveBackupLeftovers(const QString& zipFolder) {
    removeArchiveLeftovers(zipFolder);
    const QFileInfoList entries = QDir(zipFolder).entryInfoList(
        {QStringLiteral("*.zip")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink())
            continue;
        try {
            removeTemporariesBeside(sheet::linkTargetOf(entry.filePath()));
        } catch (const sheet::Error&) {
            // A loop of links leads nowhere a backup could have written.
        }
    }
}

} // namespace lib
