#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

struct stat;

namespace shell {

// The program runs only in folders of its own user that no other user may write, as version
// control refuses a repository of another owner and a remote shell server refuses keys in a
// folder others can write: a file or link another user put in one of them, followed with the
// rights of the user who starts the program (an administrator's above all), would reach what
// only that user may. Each folder of the list (the program folder first, then each of its own
// folders) is looked at as it stands: one of another user, one that another user may write
// (every user, a group that holds another user, or a user or such a group its access list
// names), or a link in a folder's place, is refused
// with a box that names it and says what to do. True when every folder is this user's (a folder
// that is not there is made later by this user; one that cannot be looked at is reported by the
// start where it cannot do its work).
bool ProgramFoldersAreOwn(const QStringList& folders);

// Whether a user other than `user` is in the group: named among its members, or having it as
// his own group. A group that cannot be looked up is taken to hold others. Looked up once a run.
bool GroupHoldsAnotherUser(gid_t group, uid_t user);

// The user as a box names him: "name (user id N)", or "with the user id N".
QString UserName(uid_t uid);

// Reads an entry's POSIX access list as getxattr does: the size needed when into is null.
using AccessListReader = std::function<ssize_t(void* into, size_t room)>;

// Who besides its owner may write the folder or file st describes: "every user", "the users of
// the group ...", or a user or group its access list names; "" when no other user may. The
// same for a folder and for a file, so that the program trusts both alike. Safe from several
// threads at once.
QString OtherWriters(const struct stat& st, const AccessListReader& readAccessList);

} // namespace shell
