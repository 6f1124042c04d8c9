#pragma once

#include <QByteArray>
#include <QString>

namespace sheet {

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether a link in a file's own place is followed or refused.
enum class LinkUse { Follow, Refuse };

// A regular file (or, with LinkUse::Follow, a link to one) opened for reading. The open does
// not wait, so a named pipe or a device in a file's place cannot stall the program: anything
// but a regular file is refused with 75, and the read guard (sheet/file_guard.h) may refuse the
// file it opened. Throws sheet::Error as readWholeFile does.
FileDescriptor openPlainFile(const QString& path, LinkUse links = LinkUse::Follow);

// The whole contents of a plain file opened as openPlainFile opens it; a file of more than
// limit bytes is refused with err::BadFile before it is read, tooLarge naming why.
QByteArray readPlainFile(const QString& path, qint64 limit, LinkUse links, const QString& tooLarge);

// The whole contents of a plain file. Throws sheet::Error with the mapped operating-system
// number (53 no such file, 76 no such folder, 70 no permission, 75 a folder or device) or
// err::BadFile for a file too large to be a workbook.
QByteArray readWholeFile(const QString& path);

} // namespace sheet
