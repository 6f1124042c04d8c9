#pragma once

#include <QString>
#include <QStringList>

struct stat;

namespace shell {

// Every file the program reads from its folders is the running user's own, and no other user
// may write it, as its folders are (folder_owner.h): a workbook, register, archive or restore
// marker of another user, or one another user may write, could hold his words as the user's
// records, or name what a replay puts in place. Installed as the read guard of every file the
// program opens (sheet/file_guard.h), so that each reader is refused before it reads a byte,
// with the mapped number 70 and a text that names the file, who owns or may write it, and what
// to do. Files outside programFolder (an archive picked for import) are not its.
void InstallTrustedFileGuard(const QString& programFolder);

// Why the open file st describes (fd its descriptor, path as asked for) is not trusted; "" when
// it is the user's own and no other user may write it.
QString UntrustedFileText(const QString& path, int fd, const struct stat& st);

// Files an earlier version made under the umask must not lock the user out: the regular files
// of the user's own in folders (not following links) that other users may write are narrowed
// to their owner's writes, and one box names them and says to look at what they hold. leftOut
// names files that must be refused rather than narrowed (the restore marker). The files
// narrowed.
QStringList NarrowOwnFilesOthersMayWrite(const QStringList& folders,
                                         const QStringList& leftOut = {});

} // namespace shell
