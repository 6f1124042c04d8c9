#include "shell_fixture.h"

#include "../files/files_fixture.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_register.h"
#include "shell/folder_owner.h"
#include "shell/holders.h"
#include "shell/instance_lock.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_selection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace shell;
using lib::MessageScript;

// A plain user of this computer, whom a copy may run as.
struct PlainUser {
    uid_t uid;
    gid_t gid;
};

// Another copy of the program in a process of its own: it takes the lock as the program does
// and holds it until it is killed, which gives it no chance to clean up. Given a user, it runs
// as that user.
class OtherCopy {
public:
    explicit OtherCopy(const QString& lockPath, std::optional<PlainUser> user = {}) {
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            char taken = 'e';
            QByteArray why;
            if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 ||
                         ::setuid(user->uid) != 0))
                why = "cannot become the user";
            try {
                if (why.isEmpty())
                    taken = TakeInstanceLock(lockPath) ? 'y' : 'n';
            } catch (const sheet::Error& error) {
                why = error.message().toUtf8();
            }
            const QByteArray answer = taken + why;
            if (::write(ready[1], answer.constData(), size_t(answer.size())) != answer.size())
                ::_exit(1);
            ::close(ready[1]);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // A child forked from a threaded process can stall before it gets going.
        pollfd answer{ready[0], POLLIN, 0};
        char bytes[1024];
        const ssize_t got =
            pid_ < 0 || ::poll(&answer, 1, 60000) != 1 ? -1 : ::read(ready[0], bytes, sizeof bytes);
        if (got < 1)
            ADD_FAILURE() << "the other copy did not answer";
        else {
            taken_ = bytes[0];
            why_ = QString::fromUtf8(bytes + 1, int(got - 1));
        }
        ::close(ready[0]);
    }
    ~OtherCopy() { kill(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // 'y' it holds the lock, 'n' another copy does, 'e' no lock could be taken.
    char taken() const { return taken_; }
    // Why no lock could be taken.
    const QString& why() const { return why_; }
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char taken_ = 0;
    QString why_;
};

class Startup : public shelltest::ShellTest {
protected:
    QString selectionFile() const { return calcPath() + QStringLiteral("ShipProgID.vts"); }

    void writeSelection(const std::function<void(sheet::Book&)>& fill) {
        QDir().mkpath(calcPath());
        sheet::Book book;
        fill(book);
        writeBook(book, selectionFile());
    }
    static void setWritable(const QString& path, bool writable) {
        if (path.isEmpty())
            return;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner |
                                        (writable ? QFile::WriteOwner : QFile::Permissions()));
    }
};

TEST_F(Startup, FirstStartBuildsFoldersFilesAndSettings) {
    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 0);

    for (const char* folder : {"Calcs", "Forms", "Data", "Excel", "ZipFiles"})
        EXPECT_TRUE(QFileInfo(programFolder() + u'/' + QLatin1String(folder)).isDir()) << folder;

    QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
    EXPECT_EQ(settings.value("Author").toString(), "R.M");
    EXPECT_EQ(settings.value("Location").toString(), programFolder());

    sheet::Book selection;
    readBook(selection, selectionFile());
    EXPECT_EQ(selection.NumberSRC(1, 1, 1), 1);
    EXPECT_EQ(selection.TypeSRC(1, 2, 1), 1);
    EXPECT_EQ(selection.NumberSRC(1, 2, 1), 0);

    // The register is a copy of its template; the ranks workbook the built-in one with the
    // ship's cells.
    EXPECT_EQ(fileBytes(dataPath() + "TarvoCrewDk.vts").isEmpty(), false);
    sheet::Book ranks;
    readBook(ranks, calcPath() + "CrewRanksDk.v01");
    EXPECT_EQ(ranks.NumberSRC(1, 2, 11), 2);
    EXPECT_EQ(ranks.NumberSRC(1, 1, 4), 1);
    EXPECT_EQ(ranks.TextSRC(1, 1, 7), "TARVO");
    EXPECT_EQ(ranks.TextSRC(1, 2, 7), "Tarvo");

    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 1);
    EXPECT_EQ(s.CurDept, 0);
    EXPECT_EQ(s.DeptShort, "Dk");
    EXPECT_EQ(s.CrewFileName, "TarvoCrewDk.vts");
    EXPECT_EQ(s.SignOfficerNo, 2);
    EXPECT_EQ(s.SignOfficerTitle, "CH. OFFICER");
    EXPECT_EQ(s.CalcPath, calcPath());
    EXPECT_EQ(s.MainCaption, "   RURU  VURE  DADA  DEVUZ :    TARVO    ( DECK DEPARTMENT ) : ");
    EXPECT_EQ(s.ToolbarCaption, "  TARVO    ( DECK DEPARTMENT )          ");
    EXPECT_EQ(s.CrewCount, 0);
    EXPECT_EQ(s.CrewLastName.size(), 51); // 50 entries from 1
    // The work/rest holder starts with the empty template.
    EXPECT_EQ(WorkBook().FileName(), formsPath() + "QWorkDat.vts");
}

TEST_F(Startup, SecondStartRewritesNothing) {
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    endProcess();
    const QStringList files = {selectionFile(), dataPath() + "TarvoCrewDk.vts",
                               calcPath() + "CrewRanksDk.v01"};
    std::vector<QByteArray> before;
    std::vector<QDateTime> stamps;
    for (const QString& f : files) {
        before.push_back(fileBytes(f));
        stamps.push_back(QFileInfo(f).lastModified());
    }
    {
        QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
        settings.setValue("Location", QStringLiteral("/somewhere/else"));
    }

    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 0);
    for (int i = 0; i < int(files.size()); ++i) {
        EXPECT_EQ(fileBytes(files[i]), before[std::size_t(i)]) << files[i].toStdString();
        EXPECT_EQ(QFileInfo(files[i]).lastModified(), stamps[std::size_t(i)])
            << files[i].toStdString();
    }
    QSettings settings(QStringLiteral("Kestrova"), QStringLiteral("Program"));
    EXPECT_EQ(settings.value("Location").toString(), "/somewhere/else");
}

TEST_F(Startup, MissingRequiredTemplateEndsTheProgram) {
    struct Case {
        QStringList removed;
        const char* reported; // nullptr: the start goes on
    };
    const Case cases[] = {
        {{"QWrkTbl.vts"}, "QWRKTBL.VTS"},
        {{"QWorkDat.vts"}, "QWORKDAT.VTS"},
        {{"QCrewShips.vts"}, "QCREWSHIPS.VTS"},
        {{"QWrkErrorsXL.vts", "QShipList.vts"}, "QSHIPLIST.VTS"}, // the first in table order
        {{"QCrewErrXL.vts"}, nullptr},
        {{"QWorkRpt.vts"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.join(' ').toStdString());
        TearDown();
        SetUp();
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::remove(formsPath() + name));
        MessageScript boxes;
        if (c.reported)
            boxes.answer(lib::vbOK);
        const StartupResult result = startUp();
        if (!c.reported) {
            EXPECT_EQ(result, StartupResult::Ok);
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        EXPECT_EQ(result, StartupResult::MissingTemplate);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Missing Program File");
        EXPECT_EQ(boxes.last().icon, lib::vbCritical);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  QStringLiteral("Program File [ %1 ]  NOT found !  ||therefore program will be "
                                 "terminated|Contact Halvenstone Software Deved")
                      .arg(QLatin1String(c.reported)));
        // Nothing of the department was touched.
        EXPECT_FALSE(QFile::exists(selectionFile()));
    }
}

// The ship list holds the user's ships; one that cannot be read ends the program rather than
// letting it fall back to the default ship and create files for it.
TEST_F(Startup, DamagedShipListEndsTheProgram) {
    addShip(3, "NORDIC STAR", "Nord", true);
    writeSelection([](sheet::Book& b) {
        b.SetNumberSRC(1, 1, 1, 3);
        b.SetNumberSRC(1, 2, 1, 0);
    });
    const QByteArray selection = fileBytes(selectionFile());
    const QString shipList = formsPath() + QStringLiteral("QCrewShips.vts");
    const QByteArray good = fileBytes(shipList);
    const QString damaged = "is damaged and can not be read !";
    const struct {
        const char* name;
        QByteArray bytes;
        QString cause;
        bool folder = false;
    } cases[] = {
        {"cut", good.left(good.size() / 2), damaged},
        {"overwritten", QByteArray("Ship;Name\n3;NORDIC STAR\n"), damaged},
        {"emptied", QByteArray(), damaged},
        // Named for what it is, not as missing.
        {"replaced by a folder", QByteArray(), shipList + " is not a file", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endProcess();
        if (c.folder) {
            ASSERT_TRUE(QFile::remove(shipList));
            ASSERT_TRUE(QDir().mkpath(shipList));
        } else {
            ASSERT_NO_FATAL_FAILURE(writeBytes(shipList, c.bytes));
        }
        MessageScript boxes{lib::vbOK};
        EXPECT_EQ(startUp(), StartupResult::MissingTemplate);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Damaged Program File");
        EXPECT_EQ(boxes.last().icon, lib::vbCritical);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  QStringLiteral("Program File [ %1 ]|%2|therefore program will be terminated|"
                                 "Contact Halvenstone Software Deved")
                      .arg(shipList, c.cause));
        // No register, ranks workbook or selection was created or changed for any ship.
        EXPECT_EQ(QDir(dataPath()).entryList(QDir::Files), QStringList{"Tarvorest.lock"});
        EXPECT_EQ(QDir(calcPath()).entryList(QDir::Files), QStringList{"ShipProgID.vts"});
        EXPECT_EQ(fileBytes(selectionFile()), selection);
        if (!c.folder) {
            EXPECT_EQ(fileBytes(shipList), c.bytes);
        }
    }
}

TEST_F(Startup, MissingRegisterTemplateStartsWithoutARegister) {
    ASSERT_TRUE(QFile::remove(formsPath() + "CrewData.vts"));
    MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Missing Program File");
    EXPECT_TRUE(boxes.last().text.contains("CrewData.vts"));
    EXPECT_FALSE(QFile::exists(dataPath() + "TarvoCrewDk.vts"));
    EXPECT_EQ(state().CrewCount, 0);
}

TEST_F(Startup, LastShipAndDepartmentFromTheSelectionFile) {
    addShip(3, "NORDIC STAR", "Nord");
    writeSelection([](sheet::Book& b) {
        b.SetNumberSRC(1, 1, 1, 3);
        b.SetNumberSRC(1, 2, 1, 1);
    });
    MessageScript boxes;
    ASSERT_EQ(startUp(), StartupResult::Ok);
    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 3);
    EXPECT_EQ(s.CurDept, 1);
    EXPECT_EQ(s.SelDept, 1);
    EXPECT_EQ(s.DeptShort, "Eng");
    EXPECT_EQ(s.CrewFileName, "NordCrewEng.vts");
    EXPECT_TRUE(QFile::exists(dataPath() + "NordCrewEng.vts"));
    EXPECT_TRUE(QFile::exists(calcPath() + "CrewRanksEng.v03"));
    EXPECT_EQ(s.MainCaption,
              "   RURU  VURE  DADA  DEVUZ :    NORDIC STAR    ( ENGINE DEPARTMENT ) : ");
}

TEST_F(Startup, NonsenseInTheSelectionFileGivesShipOneDeck) {
    const std::vector<std::function<void(sheet::Book&)>> fills = {
        [](sheet::Book& b) { b.SetTextSRC(1, 1, 1, "abc"); },
        [](sheet::Book& b) { b.SetTextSRC(1, 1, 1, ""); },
        [](sheet::Book& b) { b.SetNumberSRC(1, 1, 1, -4); },
        [](sheet::Book& b) { b.SetNumberSRC(1, 1, 1, 1e9); },
        [](sheet::Book& b) {
            b.SetNumberSRC(1, 1, 1, 2);
            b.SetNumberSRC(1, 2, 1, 7); // no such department
        },
    };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        writeSelection(fills[i]);
        const QByteArray before = fileBytes(selectionFile());
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
        EXPECT_EQ(state().CurShipNo, 1);
        EXPECT_EQ(state().CurDept, 0);
        EXPECT_EQ(state().CrewFileName, "TarvoCrewDk.vts");
        EXPECT_EQ(fileBytes(selectionFile()), before);
    }
}

TEST_F(Startup, DamagedSelectionFileIsReportedAndShipOneLoads) {
    QDir().mkpath(calcPath());
    QFile file(selectionFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), StartupResult::Ok);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(state().CurShipNo, 1);
    EXPECT_EQ(state().CurDept, 0);
}

// One copy runs at a time and none runs unguarded: the lock lives in the Data folder, where
// the program must write anyway, and goes with the copy that holds it, however that copy
// ends; what a lock file left behind holds does not matter. A lock that cannot be taken is
// named with its cause, and nothing in the lock's place is followed or waited for.
TEST_F(Startup, OneCopyRunsAtATime) {
    const QString lockPath = dataPath() + "Tarvorest.lock";
    const QString outside = QDir::cleanPath(programFolder() + "/../Outside");
    const QString missingTarget = QDir::cleanPath(programFolder() + "/../Elsewhere/lock");
    const QString noLock = "The program can not make sure that no other copy of it runs :|%1|"
                           "therefore program will be terminated";
    const QString running = "An instance of this program|is already running !";
    std::unique_ptr<OtherCopy> otherCopy;
    const auto leaveLock = [&](const QByteArray& bytes) {
        QDir().mkpath(dataPath());
        writeBytes(lockPath, bytes);
    };
    bool unmade = false;
    struct Case {
        std::string what;
        std::function<void()> make;
        QString box;           // empty: the start goes on, holding the lock
        QString readOnly = {}; // a folder or file that may not be written, whoever runs the test
        bool startedOnce = false;
        bool unreadable = false; // readOnly may not even be read
    };
    std::vector<Case> cases = {
        {"another copy runs",
         [&] {
             QDir().mkpath(dataPath());
             otherCopy = std::make_unique<OtherCopy>(lockPath);
             ASSERT_EQ(otherCopy->taken(), 'y');
         },
         running},
        {"a copy was killed",
         [&] {
             QDir().mkpath(dataPath());
             OtherCopy killed(lockPath);
             ASSERT_EQ(killed.taken(), 'y');
             killed.kill();
         },
         {}},
        {"an empty lock file, as a power cut leaves it", [&] { leaveLock({}); }, {}},
        {"a lock file of garbage",
         [&] { leaveLock(QByteArray("-1\n\xff\0garbage\n", 13).repeated(100)); },
         {}},
        {"another computer's lock file", [&] { leaveLock("4242\nTarvorest\nbridge-pc\n"); }, {}},
        {"the program folder may not be written", [] {}, {}, programFolder(), true},
        {"a lock file in a Data folder that may not be written", [] {}, {}, dataPath(), true},
        {"the Data folder is a file",
         [&] { writeBytes(QDir::cleanPath(dataPath()), "not a folder"); },
         noLock.arg("Cannot make " + lockPath + ": " + QDir::cleanPath(dataPath()) +
                    " is not a folder")},
        {"the Data folder may not be written", [&] { QDir().mkpath(dataPath()); },
         noLock.arg("Cannot write " + lockPath + ": Permission denied"), dataPath()},
        // Locked through a descriptor that only reads.
        {"a lock file that may not be written", [&] { leaveLock({}); }, {}, lockPath},
        {"a lock file that may not be read", [&] { leaveLock({}); },
         noLock.arg("Cannot open " + lockPath +
                    ": Permission denied. Remove that file, then start the program again."),
         lockPath, false, true},
    };
    for (const filestest::HostileKind& kind : filestest::HostileKinds()) {
        const bool link = QString(kind.what).contains("link");
        cases.push_back({std::string("a ") + kind.what + " in the lock's place",
                         [&, kind] {
                             QDir().mkpath(dataPath());
                             QDir().mkpath(outside);
                             unmade = !filestest::PlantHostile(kind.kind, lockPath, outside,
                                                               missingTarget);
                         },
                         noLock.arg(lockPath + (link ? " is a link" : " is not a file") +
                                    ". Remove it, then start the program again.")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        QDir(programFolder()).removeRecursively();
        SetUp();
        if (c.startedOnce) {
            MessageScript none;
            ASSERT_EQ(startUp(), StartupResult::Ok);
            endProcess();
        }
        c.make();
        if (unmade) {
            std::fprintf(stderr, "[ skipped ] %s: cannot be made here\n", c.what.c_str());
            unmade = false;
            continue;
        }
        const QString placeBefore = filestest::EntryKind(lockPath);
        const auto outsideBefore = filestest::DescribeTree(outside);
        setWritable(c.readOnly, false);
        if (c.unreadable)
            QFile::setPermissions(c.readOnly, QFile::Permissions());
        MessageScript boxes{lib::vbOK};
        StartupResult result;
        bool secondCopyRefused = false;
        {
            const filestest::WithoutPermissionOverride asAnyUser;
            if (!c.readOnly.isEmpty() && !asAnyUser.active()) {
                std::fprintf(stderr, "[ skipped ] %s: permissions do not bind here\n",
                             c.what.c_str());
                setWritable(c.readOnly, true);
                continue;
            }
            const filestest::HangGuard guard(QString::fromStdString(c.what), 60);
            result = startUp();
            // A copy started after it is refused.
            if (result == StartupResult::Ok)
                secondCopyRefused = !CheckProgramInstance(programFolder());
        }
        setWritable(c.readOnly, true);
        otherCopy.reset();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Message !");
        EXPECT_EQ(filestest::DescribeTree(outside), outsideBefore);
        EXPECT_FALSE(lib::EntryPresent(missingTarget));
        if (c.box.isEmpty()) {
            EXPECT_EQ(result, StartupResult::Ok);
            EXPECT_TRUE(secondCopyRefused);
            EXPECT_EQ(shelltest::flat(boxes.last()), running);
            EXPECT_EQ(OtherCopy(lockPath).taken(), 'n');
            // Given back when the copy ends, the file left in place.
            endProcess();
            EXPECT_EQ(OtherCopy(lockPath).taken(), 'y');
            continue;
        }
        EXPECT_EQ(result, StartupResult::AlreadyRunning);
        EXPECT_EQ(shelltest::flat(boxes.last()), c.box);
        EXPECT_EQ(filestest::EntryKind(lockPath), placeBefore);
        // Refused before anything is built.
        if (!c.startedOnce) {
            EXPECT_FALSE(QFileInfo(calcPath()).exists());
        }
    }
}

// A save killed after it made its temporary file leaves that file beside the one it saves: the
// next start removes every such file from the program's folders, and nothing that only looks
// like one, nor what a link named like one leads to.
TEST_F(Startup, KilledSavesTemporariesGoAtTheNextStart) {
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    const QString registerPath = dataPath() + state().CrewFileName;
    const QByteArray crewRegister = fileBytes(registerPath);
    endProcess();
    // A save of the register killed while it writes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        sheet::writeFileAtomically(registerPath, [](const QString& temporary) {
            QFile file(temporary);
            if (file.open(QIODevice::WriteOnly))
                file.write("half a register");
            file.close();
            ::_exit(0);
        });
        ::_exit(1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    const QStringList killedSave =
        QDir(dataPath()).entryList({".TarvoCrewDk.vts.*.tmp"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(killedSave.size(), 1);

    const QString outside = QDir::cleanPath(programFolder() + "/../Outside") + "/";
    ASSERT_TRUE(QDir().mkpath(outside));
    writeBytes(outside + "kept.txt", "kept");
    const QStringList leftovers = {".ADAMS_Dk_0000000001.c01.0123abcd.tmp", ".a.b.ffffffff.tmp"};
    const QStringList lookAlikes = {".x.1234567.tmp",      ".x.123456789.tmp", ".x.ABCDEF12.tmp",
                                    ".x.1234567g.tmp",     "x.12345678.tmp",   ".x.12345678.TMP",
                                    ".x.12345678.tmp.bak", ".12345678.tmp",    ".x.12345678.tmp~",
                                    "..12345678.tmp.tmp"};
    const QStringList folders = {calcPath(), dataPath(), formsPath(), programFolder() + "/Excel/",
                                 programFolder() + "/ZipFiles/"};
    for (const QString& folder : folders) {
        for (const QString& name : leftovers + lookAlikes)
            writeBytes(folder + name, name.toUtf8());
        ASSERT_TRUE(QDir().mkpath(folder + ".folder.12345678.tmp/inside"));
        ASSERT_TRUE(QFile::link(outside + "kept.txt", folder + ".link.12345678.tmp"));
        ASSERT_TRUE(QFile::link(outside + "gone.txt", folder + ".gone.12345678.tmp"));
    }
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    EXPECT_FALSE(QFileInfo::exists(dataPath() + killedSave[0]));
    EXPECT_EQ(fileBytes(registerPath), crewRegister);
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        for (const QString& name : leftovers)
            EXPECT_FALSE(QFileInfo::exists(folder + name)) << name.toStdString();
        for (const QString& name : lookAlikes)
            EXPECT_EQ(fileBytes(folder + name), name.toUtf8()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(folder + ".folder.12345678.tmp/inside").isDir());
        EXPECT_TRUE(QFileInfo(folder + ".link.12345678.tmp").isSymLink());
        EXPECT_TRUE(QFileInfo(folder + ".gone.12345678.tmp").isSymLink());
    }
    EXPECT_EQ(fileBytes(outside + "kept.txt"), "kept");
}

// An administrator's start in the user's program folder leaves a lock file that belongs to
// the administrator and that the user may only read: the user's own start still takes the
// lock, holds it against every other copy, and gives it back when it ends.
TEST_F(Startup, ALockFileLeftByAnAdministratorLetsItsUserStart) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0)
        GTEST_SKIP() << "needs the administrator and a plain user";
    const PlainUser user{nobody->pw_uid, nobody->pw_gid};
    const QString lockPath = dataPath() + "Tarvorest.lock";
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
        endProcess();
    }
    const QByteArray native = QFile::encodeName(lockPath);
    ASSERT_EQ(::chown(native.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    // The folders are the user's; the test's own folder above them lets him through.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(programFolder()).path()).constData(), 0711), 0);
    for (const QString& folder : {programFolder(), dataPath()})
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid), 0);

    OtherCopy usersCopy(lockPath, user);
    ASSERT_EQ(usersCopy.taken(), 'y') << usersCopy.why().toStdString();
    EXPECT_EQ(OtherCopy(lockPath).taken(), 'n');
    EXPECT_EQ(OtherCopy(lockPath, user).taken(), 'n');
    {
        // The administrator's own start in the user's folder is refused before the lock.
        MessageScript boxes{lib::vbOK};
        EXPECT_EQ(startUp(), StartupResult::ForeignFolder);
        ASSERT_EQ(boxes.count(), 1);
    }
    usersCopy.kill();
    EXPECT_EQ(OtherCopy(lockPath, user).taken(), 'y');
    // The user's own now, which no other user may open.
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, user.uid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// No other user may open the lock file, let alone lock it and so keep the user's start out: it
// is the user's alone, and one an earlier version left that others could open (and may hold
// open, locked) is replaced by the start.
TEST_F(Startup, AnotherUserCannotOpenTheLockFile) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0)
        GTEST_SKIP() << "needs the administrator and a plain user";
    const PlainUser user{nobody->pw_uid, nobody->pw_gid};
    const QString lockPath = dataPath() + "Tarvorest.lock";
    const QByteArray native = QFile::encodeName(lockPath);
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    // The test's own folder above the program folder lets the other user through.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(programFolder()).path()).constData(), 0711), 0);
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    OtherCopy whileRunning(lockPath, user);
    EXPECT_EQ(whileRunning.taken(), 'e');
    whileRunning.kill(); // forked while the lock was held, it held it too
    EXPECT_TRUE(whileRunning.why().contains("Permission denied"))
        << whileRunning.why().toStdString();
    endProcess();
    OtherCopy afterwards(lockPath, user);
    EXPECT_EQ(afterwards.taken(), 'e');
    afterwards.kill();

    // One an earlier version made, readable by all, that the other user holds locked.
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    OtherCopy holder(lockPath, user);
    ASSERT_EQ(holder.taken(), 'y') << holder.why().toStdString();
    {
        MessageScript none;
        EXPECT_EQ(startUp(), StartupResult::Ok);
        EXPECT_EQ(none.count(), 0);
    }
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(OtherCopy(lockPath).taken(), 'n');
}

// A workbook or register of another user in the program's folders is refused before it is read,
// with a box that names it, its owner and what to do; a file of the user's own that other users
// may write (made under an earlier version's umask) is narrowed to him alone, with a box that
// names it, and read as before.
TEST_F(Startup, FilesOfAnotherUserAreRefusedAndFilesOthersMayWriteNarrowed) {
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    const ProgramState& s = state();
    const QString crewRegister = dataPath() + s.CrewFileName;
    const QString ranks = calcPath() + s.CrewRanksFileName;
    struct Case {
        const char* what;
        QString file;
        uid_t owner; // -1: the user's own
        mode_t mode;
        QString said;
    };
    const QString ofAnother = " belongs to the user with the user id 4242.";
    const Case cases[] = {
        {"a register of another user", crewRegister, 4242, 0644, crewRegister + ofAnother},
        {"a ranks workbook of another user", ranks, 4242, 0644, ranks + ofAnother},
        {"a register every user may write", crewRegister, uid_t(-1), 0666,
         "Other users could write these files of the program:|" + QDir::cleanPath(crewRegister)},
        {"a ranks workbook its group's other users may write", ranks, uid_t(-1), 0664,
         "Other users could write these files of the program:|" + QDir::cleanPath(ranks)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != uid_t(-1) && ::geteuid() != 0) {
            std::fprintf(stderr, "[ skipped ] %s: only an administrator gives files away\n",
                         c.what);
            continue;
        }
        const QByteArray native = QFile::encodeName(c.file);
        // A group that cannot be looked up is taken to hold other users.
        if (c.mode == 0664 && ::chown(native.constData(), uid_t(-1), 4242) != 0) {
            std::fprintf(stderr, "[ skipped ] %s: cannot give the file to a group\n", c.what);
            continue;
        }
        endProcess();
        if (c.owner != uid_t(-1)) {
            ASSERT_EQ(::chown(native.constData(), c.owner, c.owner), 0);
        }
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        const QByteArray before = fileBytes(c.file);
        {
            MessageScript boxes{c.owner != uid_t(-1) ? lib::vbAbort : lib::vbOK};
            EXPECT_EQ(startUp(), StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(shelltest::flat(boxes.last()).contains(c.said))
                << boxes.last().text.toStdString();
        }
        EXPECT_EQ(fileBytes(c.file), before);
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        if (c.owner == uid_t(-1)) {
            EXPECT_EQ(st.st_mode & 07777, 0644u);
        }
        ASSERT_EQ(::chown(native.constData(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    }
}

// A program folder of another user is refused at start, whoever starts it (the administrator
// included), before anything is made or written there: the box names the folder and its owner
// and says to start the program as that user. Its owner's own start is not refused.
bool runProgram(const QString& program, const QStringList& args) {
    return QProcess::execute(program, args) == 0;
}

TEST_F(Startup, AProgramFolderOfAnotherUserIsRefused) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0)
        GTEST_SKIP() << "needs the administrator and a plain user";
    const QString outside = QDir::cleanPath(programFolder() + "/../Outside") + "/";
    ASSERT_TRUE(QDir().mkpath(outside));
    writeBytes(outside + "root only", "root's");
    ASSERT_EQ(::chmod(QFile::encodeName(outside + "root only").constData(), 0600), 0);
    // A fresh folder, and one started before whose colour file the user made a link outside.
    for (const bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "started before" : "fresh");
        if (startedBefore) {
            MessageScript none;
            ASSERT_EQ(startUp(), StartupResult::Ok);
            endProcess();
            QFile::remove(calcPath() + "TBarColor.txt");
            ASSERT_TRUE(QFile::link(outside + "root only", calcPath() + "TBarColor.txt"));
        }
        ASSERT_TRUE(runProgram(
            "chown", {"-R", QStringLiteral("%1:%2").arg(nobody->pw_uid).arg(nobody->pw_gid),
                      programFolder()}));
        const auto before = filestest::DescribeTree(programFolder());
        MessageScript boxes{lib::vbOK};
        EXPECT_EQ(startUp(), StartupResult::ForeignFolder);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(shelltest::flat(boxes.last()),
                  "The program folder  " + QDir::cleanPath(programFolder()) +
                      "  belongs to the user nobody (user id " + QString::number(nobody->pw_uid) +
                      ").||The program runs only in a folder of the user who starts it, the "
                      "administrator included: the folder's files and links are its owner's, and "
                      "nothing in it is opened with the rights of another user.||Start the "
                      "program as the user nobody (user id " +
                      QString::number(nobody->pw_uid) +
                      ").|Nothing was written; therefore program will be terminated");
        EXPECT_EQ(filestest::DescribeTree(programFolder()), before);
        EXPECT_EQ(fileBytes(outside + "root only"), "root's");
        ASSERT_TRUE(runProgram("chown", {"-R", "0:0", programFolder()}));
    }
    // Its owner's own start goes on.
    std::fflush(nullptr);
    ASSERT_TRUE(
        runProgram("chown", {"-R", QStringLiteral("%1:%2").arg(nobody->pw_uid).arg(nobody->pw_gid),
                             programFolder()}));
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(programFolder()).path()).constData(), 0711), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            ::_exit(9);
        MessageScript boxes{lib::vbOK, lib::vbOK, lib::vbOK};
        const StartupResult started = startUp();
        ::_exit(started == StartupResult::ForeignFolder ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A register, ranks book or ship selection that may be written but not read is reported by
// name when the department opens, and nothing is laid out afresh over it, nor saved over it
// later. With rights that read
// any file, the opening runs in a child process as a plain user who owns the folders.
TEST_F(Startup, AStoredFileThatMayBeWrittenButNotReadIsNeverLaidOutAfresh) {
    {
        MessageScript none;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    const passwd* nobody = ::getpwnam("nobody");
    const bool root = ::geteuid() == 0;
    if (root && (nobody == nullptr || nobody->pw_uid == 0))
        GTEST_SKIP() << "needs a plain user";
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(programFolder()).path()).constData(), 0711),
                  0);
        for (const QString& folder : {programFolder(), dataPath(), calcPath()})
            ASSERT_EQ(
                ::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const shell::ProgramState& s = shell::state();
    const struct {
        const char* what;
        QString path;
        void (*open)();
        void (*save)(); // a later save of what is held, refused with a box of its own
    } cases[] = {
        {"register", dataPath() + s.CrewFileName, shell::OpenCrewDataBook,
         [] { shell::SaveCrewDataBook(); }},
        {"ranks book", calcPath() + s.CrewRanksFileName, shell::OpenRanksBook,
         shell::SaveRanksBook},
        {"ship selection", selectionFile(), shell::LoadShipDeptSelection, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray native = QFile::encodeName(c.path);
        // Contents of its own, unlike anything a template lays out.
        const QByteArray stored = QByteArray("the department's own ") + c.what;
        ASSERT_NO_FATAL_FAILURE(writeBytes(c.path, stored));
        if (root) {
            ASSERT_EQ(::chown(native.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_EQ(::chmod(native.constData(), 0200), 0);
        const QString name = QFileInfo(c.path).fileName();
        // 0: each step showed one box, and each named the file; otherwise 1 + the boxes shown.
        const auto openAndCount = [&] {
            MessageScript boxes{lib::vbAbort};
            c.open();
            if (c.save) {
                boxes.answer(MessageScript::kPressEnter);
                c.save();
            }
            bool allNamed = true;
            for (const lib::MessageRecord& box : boxes.boxes())
                allNamed = allNamed && box.text.contains(name);
            return boxes.count() == (c.save ? 2 : 1) && allNamed ? 0 : 1 + boxes.count();
        };
        int outcome = 0;
        if (root) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                    ::_exit(99);
                ::_exit(openAndCount());
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            outcome = WEXITSTATUS(status);
        } else {
            outcome = openAndCount();
        }
        EXPECT_EQ(outcome, 0);
        ASSERT_EQ(::chmod(native.constData(), 0600), 0);
        EXPECT_EQ(fileBytes(c.path), stored);
    }
}

TEST_F(Startup, MissingTemplateRefusesOnlyTheWindowThatAsks) {
    {
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    for (const char* name : {"QWorkRpt.vts", "QCrewErrXL.vts", "QWrkTbl.vts"})
        ASSERT_TRUE(QFile::remove(formsPath() + QLatin1String(name)));
    state().CalcDirty = -1;
    sheet::Book grid;
    grid.SetTextSRC(1, 1, 1, "kept");
    MessageScript boxes{lib::vbOK, lib::vbOK, lib::vbOK};
    EXPECT_EQ(LoadFormTemplate(grid, kWorkRptTemplate, TemplateUse::Window), TemplateLoad::Missing);
    EXPECT_EQ(LoadFormTemplate(grid, kCrewErrXlTemplate, TemplateUse::Window),
              TemplateLoad::Missing);
    EXPECT_EQ(LoadFormTemplate(grid, kWrkTblTemplate, TemplateUse::Window), TemplateLoad::Missing);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().title, "Missing Program File");
    EXPECT_EQ(shelltest::flat(boxes.boxes()[0]),
              "Program File [ QWorkRpt.vts ]|is NOT found !|therefore it can not be loaded now|"
              "Contact Halvenstone Software Deved");
    EXPECT_EQ(grid.TextSRC(1, 1, 1), "kept");
    EXPECT_EQ(state().CalcDirty, -1); // unsaved work is still there to save

    // Present: read into the grid; entries that are only tested load nothing.
    EXPECT_EQ(LoadFormTemplate(grid, kShipListFile, TemplateUse::Window), TemplateLoad::Loaded);
    EXPECT_EQ(grid.FileName(), formsPath() + "QShipList.vts");
    EXPECT_EQ(LoadFormTemplate(grid, kCrewWorkXlTemplate, TemplateUse::Window),
              TemplateLoad::Loaded);
    EXPECT_EQ(grid.FileName(), formsPath() + "QShipList.vts");
}

} // namespace
