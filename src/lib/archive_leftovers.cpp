#include "lib/archive_leftovers.h"

#include "lib/replace_journal.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"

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

bool isPlainFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The zip library writes an archive's first record as soon as it writes anything: a file that
// holds something else is someone's own, whatever its name.
bool holdsNothingOrZipStart(const QByteArray& native) {
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ours = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char head[4];
        ssize_t got = 0;
        do
            got = ::read(fd, head, sizeof head);
        while (got < 0 && errno == EINTR);
        ours = got == 0 || (got == 4 && std::memcmp(head, "PK\3\4", 4) == 0);
    }
    ::close(fd);
    return ours;
}

void removeTemporariesBeside(const QString& end) {
    const QFileInfo info(end);
    if (!isPlainFolder(info.path()))
        return;
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir dir(info.path());
    const QStringList names =
        dir.entryList({QStringLiteral("*.??????")},
                      QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray native = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            holdsNothingOrZipStart(native))
            ::unlink(native.constData());
    }
}

} // namespace

void RemoveBackupLeftovers(const QString& zipFolder) {
    RemoveArchiveLeftovers(zipFolder);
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
