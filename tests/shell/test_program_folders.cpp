// The start refuses every program folder (the top and each of its own folders) that is not the
// running user's own, that another user may write, or that is a link in a folder's place,
// before anything is made, read or written there: no file or link another user could have put
// in a program folder is ever opened, the administrator's start included.
#include "shell_fixture.h"

#include "../files/files_fixture.h"

#include "shell/folder_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using lib::MessageScript;
using shell::StartupResult;
using shelltest::flat;

// A user and a group no account of this computer has.
constexpr unsigned kStranger = 4242;

// Counts what is done to the watched files and folders (opened, read, written, made, removed),
// through whatever path, links included.
class Watch {
public:
    explicit Watch(const QStringList& paths) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        for (const QString& path : paths)
            EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_ALL_EVENTS),
                      0)
                << path.toStdString();
    }
    ~Watch() { ::close(fd_); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The events since the watch began (none: nothing was touched).
    int events() const {
        alignas(inotify_event) char buffer[8192];
        int count = 0;
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return count;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // What the watch itself does to its files.
                if ((event->mask & (IN_IGNORED | IN_Q_OVERFLOW)) == 0)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

void run(const QString& program, const QStringList& args) {
    ASSERT_EQ(QProcess::execute(program, args), 0) << program.toStdString();
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

void setOwner(const QString& path, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
}

class ProgramFolders : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        {
            MessageScript none;
            ASSERT_EQ(startUp(), StartupResult::Ok);
        }
        endProcess();
        ASSERT_TRUE(QDir().mkpath(outside()));
        writeBytes(outside() + "root only", "root's");
        setMode(outside() + "root only", 0600);
        writeBytes(outside() + "another", "another's");
        ASSERT_TRUE(QDir().mkpath(outside() + "Folder"));
        // Links another user could have put in the crew files' folder: a crew workbook that a
        // restore writes, and the colour file that a department change writes.
        QFile::remove(calcPath() + "TBarColor.txt");
        ASSERT_TRUE(QFile::link(outside() + "root only", calcPath() + "BAKER_Dk_4610150001.c01"));
        ASSERT_TRUE(QFile::link(outside() + "another", calcPath() + "TBarColor.txt"));
    }
    QString outside() const { return QDir::cleanPath(programFolder() + "/../Outside") + "/"; }
    QString folder(const QString& name) const {
        return name.isEmpty() ? programFolder() : programFolder() + "/" + name;
    }

    // Starts the program on the folders as they stand: refused with the one box, and nothing
    // in the program folder or outside it made, changed, opened or read.
    void expectRefused(const QString& box) {
        const auto before = filestest::DescribeTree(programFolder());
        const auto outsideBefore = filestest::DescribeTree(outside());
        StartupResult started;
        int touched = 0;
        QStringList shown;
        {
            Watch watch(
                {outside(), outside() + "root only", outside() + "another", outside() + "Folder"});
            MessageScript boxes{lib::vbOK};
            started = startUp();
            touched = watch.events();
            for (const lib::MessageRecord& each : boxes.boxes())
                shown << flat(each);
        }
        EXPECT_EQ(shown, QStringList{box});
        EXPECT_EQ(started, StartupResult::ForeignFolder);
        EXPECT_EQ(touched, 0);
        EXPECT_EQ(filestest::DescribeTree(programFolder()), before);
        EXPECT_EQ(filestest::DescribeTree(outside()), outsideBefore);
        EXPECT_EQ(fileBytes(outside() + "root only"), "root's");
        EXPECT_EQ(fileBytes(outside() + "another"), "another's");
        endProcess();
    }
};

QString ofAnotherUserBox(const QString& folder, const QString& user) {
    return "The program folder  " + folder + "  belongs to the user " + user +
           ".||The program runs only in a folder of the user who starts it, the administrator "
           "included: the folder's files and links are its owner's, and nothing in it is opened "
           "with the rights of another user.||Start the program as the user " +
           user + ".|Nothing was written; therefore program will be terminated";
}

QString writableBox(const QString& folder, const QString& writers) {
    return "The program folder  " + folder + "  may be written by " + writers +
           ".||The program runs only in folders that no other user may write, the administrator "
           "included: a file or link another user put there would be opened with the rights of "
           "the user who starts the program.||Let only its owner write in the folder (chmod go-w "
           " " +
           folder +
           " ), then start the program again.|Nothing was written; therefore program "
           "will be terminated";
}

QString linkBox(const QString& folder, const QString& target) {
    return "The program folder  " + folder + "  is a link to  " + target +
           " .||The program uses only its own folders, never a link in a folder's place: through "
           "a link, the files of a folder of another user would be opened with the rights of the "
           "user who starts the program.||Put the folder itself in the place of the link, then "
           "start the program again.|Nothing was written; therefore program will be terminated";
}

// The administrator on a program folder of his own whose folders are another user's, or that
// other users may write: refused, whichever folder it is.
TEST_F(ProgramFolders, AFolderOfAnotherUserOrWritableByOthersIsRefused) {
    const bool root = ::geteuid() == 0;
    const group* nogroup = ::getgrnam("nogroup");
    struct Case {
        const char* folder; // "" for the program folder itself
        bool needsRoot;     // ownership of another user or group
        uid_t uid;          // the folder's owner and group
        gid_t gid;          //
        mode_t mode;        //
        QString writers;    // who may write, as the box names them; empty: another owner
    };
    const uid_t self = ::geteuid();
    const gid_t ownGroup = ::getegid();
    std::vector<Case> cases;
    for (const char* name : {"Calcs", "Forms", "Data", "Excel", "ZipFiles", ""})
        cases.push_back({name, true, kStranger, kStranger, 0755, {}});
    cases.push_back({"", false, self, ownGroup, 0777, "every user"});
    cases.push_back({"Calcs", false, self, ownGroup, 0777, "every user"});
    cases.push_back({"Data", false, self, ownGroup, 01777, "every user"});
    cases.push_back({"ZipFiles", false, self, ownGroup, 0757, "every user"});
    cases.push_back(
        {"Calcs", true, self, kStranger, 0775, "the users of the group with the group id 4242"});
    if (nogroup != nullptr)
        cases.push_back(
            {"", true, self, nogroup->gr_gid, 0775,
             QStringLiteral("the users of the group nogroup (group id %1)").arg(nogroup->gr_gid)});
    for (const Case& c : cases) {
        const QString path = folder(c.folder);
        SCOPED_TRACE((path + " " + QString::number(c.mode, 8) + " " + QString::number(c.uid) + ":" +
                      QString::number(c.gid))
                         .toStdString());
        if (c.needsRoot && !root)
            continue;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        setOwner(path, c.uid, c.gid);
        setMode(path, c.mode);
        expectRefused(c.writers.isEmpty() ? ofAnotherUserBox(path, "with the user id 4242")
                                          : writableBox(path, c.writers));
        setOwner(path, st.st_uid, st.st_gid);
        setMode(path, st.st_mode & 07777);
    }
    // Folders their owner alone may write start, so do folders that a group of his alone may
    // write (the administrator's own group here).
    if (!shell::GroupHoldsAnotherUser(ownGroup, self)) {
        setMode(folder(""), 0775);
        setMode(folder("Calcs"), 0775);
    }
    MessageScript boxes;
    EXPECT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 0);
}

// An access list that lets another user write in a program folder, by his name or by a group
// that holds him, is refused as the mode's bits are; one whose mask takes the writing away, or
// that names only this user, starts.
TEST_F(ProgramFolders, AnAccessListThatLetsAnotherUserWriteIsRefused) {
    // The kernel's form: version 2, then a tag, the permissions and an id for each entry.
    enum : quint16 { Owner = 0x01, User = 0x02, OwnGroup = 0x04, Group = 0x08, Mask = 0x10 };
    enum : quint16 { Other = 0x20 };
    constexpr quint32 kNone = 0xffffffff;
    const auto setAccessList = [](const QString& path, quint16 tag, quint32 id, quint16 mask) {
        QByteArray list;
        const auto add = [&list](quint16 entryTag, quint16 permissions, quint32 entryId) {
            char bytes[8];
            qToLittleEndian<quint16>(entryTag, bytes);
            qToLittleEndian<quint16>(permissions, bytes + 2);
            qToLittleEndian<quint32>(entryId, bytes + 4);
            list.append(bytes, 8);
        };
        char version[4];
        qToLittleEndian<quint32>(2, version);
        list.append(version, 4);
        // In the order of their tags, as the kernel takes them.
        add(Owner, 7, kNone);
        if (tag == User)
            add(User, 7, id);
        add(OwnGroup, 5, kNone);
        if (tag == Group)
            add(Group, 7, id);
        add(Mask, mask, kNone);
        add(Other, 5, kNone);
        return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access",
                          list.constData(), size_t(list.size()), 0) == 0;
    };
    struct Case {
        const char* folder;
        quint16 tag;
        quint32 id;
        quint16 mask;
        QString writers; // empty: the start goes on
    };
    const quint32 self = ::geteuid();
    const Case cases[] = {
        {"Calcs", User, kStranger, 7, "the user with the user id 4242"},
        {"", User, kStranger, 7, "the user with the user id 4242"},
        {"Data", Group, kStranger, 7, "the users of the group with the group id 4242"},
        {"Calcs", User, kStranger, 5, {}},
        {"Calcs", User, self, 7, {}},
    };
    for (const Case& c : cases) {
        const QString path = folder(c.folder);
        SCOPED_TRACE((path + " " + c.writers).toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        if (!setAccessList(path, c.tag, c.id, c.mask))
            GTEST_SKIP() << "the file system keeps no access lists";
        if (c.writers.isEmpty()) {
            MessageScript boxes;
            EXPECT_EQ(startUp(), StartupResult::Ok);
            EXPECT_EQ(boxes.count(), 0);
            endProcess();
        } else {
            expectRefused(writableBox(path, c.writers));
        }
        ASSERT_EQ(::removexattr(QFile::encodeName(path).constData(), "system.posix_acl_access"), 0);
        setMode(path, st.st_mode & 07777);
    }
}

// The whole crew files' folder of another user, with the links he put in it: the
// administrator's start is refused before the restore's replay, the lock or the colour file.
TEST_F(ProgramFolders, TheAdministratorIsRefusedACrewFolderOfAnotherUserWithItsLinks) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator";
    writeBytes(dataPath() + "RestoreInProgress.txt", "not a marker");
    run("chown", {"-R", QStringLiteral("%1:%1").arg(kStranger), calcPath()});
    expectRefused(ofAnotherUserBox(QDir::cleanPath(calcPath()), "with the user id 4242"));
}

// A link in the place of a program folder, to a folder of this user or of another: refused,
// and nothing in the folder it leads to is opened.
TEST_F(ProgramFolders, ALinkInAFoldersPlaceIsRefused) {
    for (const char* name : {"Calcs", "Data", "ZipFiles", "Excel", "Forms"}) {
        const QString path = folder(name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(QDir().rename(path, path + ".real"));
        ASSERT_TRUE(QFile::link(outside() + "Folder", path));
        expectRefused(linkBox(path, outside() + "Folder"));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().rename(path + ".real", path));
    }
    // A link that leads nowhere, where a folder would be made.
    ASSERT_TRUE(QDir(folder("Excel")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside() + "Gone", folder("Excel")));
    expectRefused(linkBox(folder("Excel"), outside() + "Gone"));
    EXPECT_FALSE(QFileInfo::exists(outside() + "Gone"));
}

// A folder that others in its group may write counts only when the group holds another user:
// one named among its members, or one whose own group it is. A group nobody can look up is
// taken to hold others.
TEST(GroupOfAFolder, HoldsAnotherUserWhenAMemberOrAnOwnGroupIsAnothers) {
    struct Case {
        const char* group;
        const char* user;
        bool holdsAnother;
    };
    // root: the administrator's own group alone; nogroup: the own group of nobody and others;
    // ssl-cert: postgres among its members.
    const Case cases[] = {
        {"root", "root", false},         {"nogroup", "root", true},   {"ssl-cert", "root", true},
        {"ssl-cert", "postgres", false}, {"nogroup", "nobody", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " for " + c.user);
        const group* found = ::getgrnam(c.group);
        const passwd* user = ::getpwnam(c.user);
        if (found == nullptr || user == nullptr)
            continue;
        EXPECT_EQ(shell::GroupHoldsAnotherUser(found->gr_gid, user->pw_uid), c.holdsAnother);
    }
    EXPECT_TRUE(shell::GroupHoldsAnotherUser(kStranger, 0));
}

// The folders the start makes are writable by their owner alone, whatever the umask lets
// through, so that the next start takes them.
TEST_F(ProgramFolders, FoldersTheStartMakesAreItsUsersAlone) {
    for (const char* name : {"Calcs", "Data", "Excel", "ZipFiles"}) {
        const QString path = folder(name);
        run("rm", {"-rf", path});
    }
    const mode_t umaskBefore = ::umask(0);
    StartupResult first, second;
    {
        MessageScript none;
        first = startUp();
    }
    endProcess();
    ::umask(umaskBefore);
    {
        MessageScript none;
        second = startUp();
    }
    EXPECT_EQ(first, StartupResult::Ok);
    EXPECT_EQ(second, StartupResult::Ok);
    for (const char* name : {"Calcs", "Data", "Excel", "ZipFiles"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder(name)).constData(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 07777, 0755u) << name;
    }
}

} // namespace
