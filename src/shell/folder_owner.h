#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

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
// his own group. A group that cannot be looked up is taken to hold others.
bool GroupHoldsAnotherUser(gid_t group, uid_t user);

} // namespace shell
