#include "lib/files.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lib {

namespace {

// How much of a file a copy holds in memory at a time.
constexpr std::size_t kCopyChunk = std::size_t(1) << 20;

// An open descriptor, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens a regular file (or a link to one) for reading; anything else stays closed. The open
// does not wait: a named pipe or a device in a file's place must not stall the program.
OpenFile openRegularFile(const QString& path) {
    if (path.isEmpty())
        return OpenFile(-1);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return OpenFile(-1);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenFile(-1);
    }
    return OpenFile(fd);
}

[[noreturn]] void failCopy(int errnoValue, const QString& target) {
    throw sheet::Error(sheet::numberFromErrno(errnoValue),
                       QStringLiteral("Cannot write %1").arg(target));
}

// Writes everything still to be read from in into a new file at path, a chunk at a time.
void copyInto(int in, const QString& path, const QString& target) {
    const OpenFile out(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out.isOpen())
        failCopy(errno, target);
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failCopy(errno, target);
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failCopy(errno, target);
            }
            done += put;
        }
    }
    if (::fsync(out.get()) != 0)
        failCopy(errno, target);
}

} // namespace

bool FileExists(const QString& path) {
    return openRegularFile(path).isOpen();
}

bool CopyFileTo(const QString& source, const QString& target, bool failIfExists) {
    try {
        if (failIfExists && QFileInfo::exists(target))
            return false;
        if (QFileInfo(target).isDir())
            return false;
        const OpenFile in = openRegularFile(source);
        if (!in.isOpen())
            return false;
        sheet::writeFileAtomically(
            target, [&](const QString& temporary) { copyInto(in.get(), temporary, target); });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void MakeFolder(const QString& path) {
    if (path.isEmpty())
        throw sheet::Error(sheet::err::PathNotFound, QStringLiteral("Empty folder name"));
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    if (::mkdir(native.constData(), 0777) != 0) {
        const int saved = errno;
        // A missing parent folder is a path that is not there, not a missing file.
        const int number =
            saved == ENOENT ? sheet::err::PathNotFound : sheet::numberFromErrno(saved);
        throw sheet::Error(number, QStringLiteral("Cannot create folder %1").arg(path));
    }
}

} // namespace lib
