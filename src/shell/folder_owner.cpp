#include "shell/folder_owner.h"

#include "lib/messages.h"
#include "lib/notices.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    if (user != nullptr && user->pw_name != nullptr && *user->pw_name != '\0')
        return QStringLiteral("%1 (user id %2)")
            .arg(QString::fromLocal8Bit(user->pw_name))
            .arg(uid);
    return QStringLiteral("with the user id %1").arg(uid);
}

} // namespace

bool ProgramFolderIsOwn(const QString& programFolder) {
    struct stat st {};
    if (::stat(QFile::encodeName(programFolder).constData(), &st) != 0 || st.st_uid == ::geteuid())
        return true;
    const QString br = lib::kLineBreak;
    const QString owner = userName(st.st_uid);
    lib::ShowMessage(QStringLiteral("The program folder  %1  belongs to the user %2.")
                         .arg(QDir::cleanPath(QDir(programFolder).absolutePath()), owner) +
                     br + br +
                     QStringLiteral("The program runs only in a folder of the user who starts "
                                    "it, the administrator included: the folder's files and links "
                                    "are its owner's, and nothing in it is opened with the rights "
                                    "of another user.") +
                     br + br + QStringLiteral("Start the program as the user %1.").arg(owner) + br +
                     QStringLiteral("Nothing was written; therefore program will be "
                                    "terminated"));
    return false;
}

} // namespace shell
