#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "files/backup/restore_marker.h"
#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/file_guard.h"
#include "shell/calc_save.h"
#include "shell/crew_register.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/restore_recovery.h"
#include "shell/ship_selection.h"
#include "shell/startup.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using shelltest::flat;
using Entries = std::vector<std::pair<QString, QByteArray>>;
// Each file of the department by name: its bytes, or nothing when it is missing.
using FileSet = std::map<QString, std::optional<QByteArray>>;

constexpr int kStopped = 10; // the hook stopped the process
constexpr int kDone = 11;
constexpr int kRefused = 12;

const QString kAdams = QStringLiteral("ADAMS_Dk_0000000001.c01");
const QString kClark = QStringLiteral("CLARK_Dk_0000000003.c01"); // only in the archive
const QString kBrown = QStringLiteral("BROWN_Dk_0000000002.c01"); // only on disk
const QString kArchive = QStringLiteral("TARVO_Backup FilesDk-01_MAY_2026_1200.zip");
// The archive of the files in place, made at the fixture's clock.
const QString kBefore = QStringLiteral("TARVO_Backup FilesDk-05_MARCH_2019_1432_BeforeRestore.zip");
const QString kMarker = QStringLiteral("RestoreInProgress.txt");

// What happens to the program folder between a killed restore and the next start.
enum class Move {
    InPlace,
    Renamed,
    MovedDeeper,
    CopiedA,
    CopiedFollowingLinks,
    CopiedNoHidden,
    OtherFs
};
struct MoveRow {
    Move move;
    const char* what;
};
const MoveRow kMoves[] = {
    {Move::InPlace, "left in place"},
    {Move::Renamed, "renamed"},
    {Move::MovedDeeper, "moved deeper"},
    {Move::CopiedA, "copied with cp -a"},
    {Move::CopiedFollowingLinks, "copied with cp -rL"},
    {Move::CopiedNoHidden, "copied without its top-level hidden files"},
    {Move::OtherFs, "copied to another file system"},
};

QString root(const QString& programFolder) {
    return QDir::cleanPath(programFolder + "/..");
}

bool run(const QString& program, const QStringList& args) {
    return QProcess::execute(program, args) == 0;
}

// The other file system the copy goes to, or "" when there is none apart from the test's.
QString otherFileSystem(const QString& from) {
    struct stat here {
    }, there{};
    if (::stat(QFile::encodeName(from).constData(), &here) != 0 ||
        ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        return {};
    return QStringLiteral("/dev/shm/tarvorest-restore-%1").arg(::getpid());
}

class RestoreCrash : public filestest::BackupWindow {
protected:
    void SetUp() override {
        BackupWindow::SetUp();
        archived = {{kAdams, book("adams new")},
                    {kClark, book("clark new")},
                    {shell::state().CrewRanksFileName, book("ranks new")},
                    {"TBarColor.txt", filestest::ColourFileBytes("new")},
                    {shell::state().CrewFileName, book("register new")}};
        filestest::WriteRawArchive(zipPath() + kArchive, archived);
    }
    void TearDown() override {
        files::SetRestoreOperationHookForTests({});
        BackupWindow::TearDown();
    }
    QByteArray book(const QString& marker) const {
        const QString scratch = root(programFolder()) + "/scratch.vts";
        writeMarkedBook(scratch, marker);
        const QByteArray bytes = fileBytes(scratch);
        QFile::remove(scratch);
        return bytes;
    }
    QString pathIn(const QString& folder, const QString& name) const {
        return folder + (name == shell::state().CrewFileName ? "/Data/" : "/Calcs/") + name;
    }
    QString elsewhere() const { return root(programFolder()) + "/Elsewhere/"; }
    // The department as it was before the restore; the register optionally a link to a file
    // in another folder.
    void writeOldFiles(bool registerIsLink) {
        calcFile(kAdams, "adams current");
        calcFile(kBrown, "brown kept");
        QFile::remove(calcPath() + kClark);
        if (QFileInfo(registerPath()).isSymLink())
            QFile::remove(registerPath());
        writeDeptFiles("current");
        if (registerIsLink) {
            QDir().mkpath(elsewhere());
            QFile::remove(elsewhere() + shell::state().CrewFileName);
            ASSERT_TRUE(QFile::rename(registerPath(), elsewhere() + shell::state().CrewFileName));
            ASSERT_TRUE(QFile::link(elsewhere() + shell::state().CrewFileName, registerPath()));
        }
    }
    // Back to the files before any restore: the marker and every archive but the restored one
    // go.
    void startOver(bool registerIsLink) {
        QFile::remove(dataPath() + kMarker);
        for (const QString& name : QDir(zipPath()).entryList(QDir::Files)) {
            if (name != kArchive)
                QFile::remove(zipPath() + name);
        }
        writeOldFiles(registerIsLink);
    }
    FileSet current(const QString& folder) const {
        FileSet set;
        for (const auto& [name, bytes] : archived) {
            const QString path = pathIn(folder, name);
            set[name] = QFileInfo::exists(path) ? std::optional(fileBytes(path)) : std::nullopt;
        }
        set[kBrown] = fileBytes(pathIn(folder, kBrown));
        return set;
    }
    FileSet restoredSet() const {
        FileSet set;
        for (const auto& [name, bytes] : archived)
            set[name] = bytes;
        set[kBrown] = book("brown kept");
        return set;
    }
    // Hidden entries (save temporaries, zip temporaries) and archives other than the restored
    // one and the one made before it: none may outlast a start.
    QStringList leftovers(const QString& folder) const {
        QStringList found;
        for (const QString sub : {"", "/Calcs", "/Data", "/ZipFiles"}) {
            for (const QString& name : QDir(folder + sub)
                                           .entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
                const bool archive =
                    QString(sub) == "/ZipFiles" && name != kArchive && name != kBefore;
                if (name.startsWith('.') || name == kMarker || archive)
                    found << folder + sub + "/" + name;
            }
        }
        for (const QString& name : QDir(elsewhere()).entryList(QDir::Hidden | QDir::Files))
            if (name.startsWith('.'))
                found << elsewhere() + name;
        return found;
    }
    shell::StartupResult startAt(const QString& folder) {
        shell::StartupEnv env;
        env.programFolder = folder;
        env.desktopFolder = root(programFolder()) + "/Desktop";
        env.readSystemLocale = false;
        return shell::RunStartup(env);
    }
    // Runs work in a child process that dies, as a killed program would, right after the k-th
    // file operation of a restore (its replay included). kDone when it came to its end first.
    int stoppedAfter(int k, const std::function<bool()>& work) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            int count = 0;
            files::SetRestoreOperationHookForTests([&count, k] {
                if (++count == k)
                    ::_exit(kStopped);
            });
            ::_exit(work() ? kDone : kRefused);
        }
        // A child forked from a threaded process can deadlock before it gets going; one that
        // has not ended in a minute is killed there, which is one more kill at a random moment.
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (waited.elapsed() > 60000) {
                std::fprintf(stderr, "child stalled; killed at operation %d or later\n", k);
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return kStopped;
            }
            ::usleep(2000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int restoreStoppedAfter(int k) {
        return stoppedAfter(k, [this] {
            const files::RestoreResult result =
                files::RestoreCrewFiles(files::DeptFiles::fromState(), zipPath() + kArchive);
            if (!result.restored)
                std::fprintf(stderr, "refused: %s\n", qPrintable(result.failure));
            return result.restored;
        });
    }
    int startStoppedAfter(int k, const QString& folder) {
        return stoppedAfter(k, [this, folder] {
            lib::MessageScript boxes{lib::vbOK, lib::vbOK};
            return startAt(folder) == shell::StartupResult::Ok;
        });
    }
    // A restore of the archive on a disk that is full from the moment the marker stands.
    files::RestoreResult restoreStoppedByAFullDisk() {
        files::SetRestoreOperationHookForTests([] {
            if (QFileInfo::exists(shell::state().DataPath + kMarker))
                sheet::setWriteFailureAfterBytesForTests(0);
        });
        const files::RestoreResult result =
            files::RestoreCrewFiles(files::DeptFiles::fromState(), zipPath() + kArchive);
        files::SetRestoreOperationHookForTests({});
        sheet::setWriteFailureAfterBytesForTests(-1);
        return result;
    }
    // The program folder after move, "" when that cannot be done here.
    QString moved(Move move) {
        const QString from = programFolder();
        const QString base = root(from);
        switch (move) {
        case Move::InPlace:
            return from;
        case Move::Renamed:
            return QDir().rename(from, base + "/Renamed") ? base + "/Renamed" : QString();
        case Move::MovedDeeper:
            QDir().mkpath(base + "/Deeper/Down");
            return QDir().rename(from, base + "/Deeper/Down/Program")
                       ? base + "/Deeper/Down/Program"
                       : QString();
        case Move::CopiedA:
            return run("cp", {"-a", from, base + "/CopyA"}) ? base + "/CopyA" : QString();
        case Move::CopiedFollowingLinks:
            return run("cp", {"-rL", from, base + "/CopyL"}) ? base + "/CopyL" : QString();
        case Move::CopiedNoHidden: {
            const QString to = base + "/CopyNoHidden";
            QDir().mkpath(to);
            for (const QString& name :
                 QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                if (!run("cp", {"-a", from + "/" + name, to + "/"}))
                    return {};
            return to;
        }
        case Move::OtherFs: {
            const QString other = otherFileSystem(from);
            if (other.isEmpty())
                return {};
            QDir().mkpath(other);
            return run("cp", {"-a", from, other + "/Program"}) ? other + "/Program" : QString();
        }
        }
        return {};
    }
    void moveBack(Move move, const QString& folder) {
        if (move == Move::Renamed || move == Move::MovedDeeper)
            EXPECT_TRUE(QDir().rename(folder, programFolder()));
        else if (move == Move::OtherFs)
            QDir(root(folder)).removeRecursively();
        else if (move != Move::InPlace)
            QDir(folder).removeRecursively();
    }
    // The box of a save refused while the restore is unsettled.
    static QString heldText(const QString& name) {
        return name +
               " is NOT saved.||An interrupted restore is still to be settled "
               "(Data/RestoreInProgress.txt names its Zipped Files): the crew files in place may "
               "be a mix of the files from before it and restored ones. Restore ZipFiles/" +
               kArchive + " or ZipFiles/" + kBefore +
               " in the Files window to settle it, or start the program again: it finishes the "
               "restore when it can.||Nothing was written: your changes stay in the window. Save "
               "them once the restore is settled.";
    }
    // The saves of each kind of file a restore writes, through the program's own save paths,
    // each with the file it writes and the change it saves in its holder.
    struct Save {
        const char* what;
        QString name;
        QString path;
        std::function<bool()> save; // true when it says it saved
    };
    std::vector<Save> saves() {
        shell::ProgramState& s = shell::state();
        return {
            {"the open crew workbook", kAdams, calcPath() + kAdams,
             [this, &s] {
                 readBook(shell::WorkBook(), calcPath() + kAdams);
                 shell::WorkBook().SetTextSRC(1, 1, 1, "adams edited");
                 s.CalcFileName = calcPath() + kAdams;
                 s.CalcDirty = -1;
                 return shell::SaveCalc() == shell::StepOutcome::Done && s.CalcDirty == 0;
             }},
            {"the crew register", s.CrewFileName, registerPath(),
             [&s] {
                 shell::CrewBook().SetTextSRC(1, 1, 1, "register edited");
                 s.DataChanged = 1;
                 return shell::SaveCrewDataBook();
             }},
            {"the ranks workbook", s.CrewRanksFileName, ranksPath(),
             [&s] {
                 shell::RanksBook().SetTextSRC(1, 1, 1, "ranks edited");
                 s.InfoChanged = 1;
                 shell::SaveRanksBook();
                 return s.InfoChanged == 0;
             }},
            {"the colour file", "TBarColor.txt", colourPath(),
             [&s] {
                 s.ToolbarColor = 7;
                 shell::SaveToolbarState();
                 return true;
             }},
        };
    }
    // Runs each save, which must be refused with its box and write nothing.
    void expectEverySaveRefused() {
        for (const Save& save : saves()) {
            SCOPED_TRACE(save.what);
            const QByteArray bytes = fileBytes(save.path);
            lib::MessageScript boxes{lib::vbOK};
            save.save();
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), heldText(save.name));
            EXPECT_EQ(fileBytes(save.path), bytes);
        }
        // The work stays in its holder, to be saved later.
        EXPECT_EQ(shell::WorkBook().TextSRC(1, 1, 1), "adams edited");
        EXPECT_EQ(shell::state().CalcDirty, -1);
        EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1), "register edited");
        EXPECT_EQ(shell::state().DataChanged, 1);
    }
    // Each save writes its file, without a box.
    void expectEverySaveWritten() {
        for (const Save& save : saves()) {
            SCOPED_TRACE(save.what);
            const QByteArray bytes = fileBytes(save.path);
            lib::MessageScript none;
            EXPECT_TRUE(save.save());
            EXPECT_NE(fileBytes(save.path), bytes);
        }
    }
    QString finishedText() const {
        return "The interrupted restore of ZipFiles/" + kArchive +
               " was finished: its crew files are in place.||The crew files it replaced are kept "
               "in ZipFiles/" +
               kBefore + ".";
    }
    Entries archived;
};

// A restore killed after any of its file operations, the folder then moved or copied, the
// replay at the start killed after each of its own: after a clean start the new files are in
// place, or the old ones where the kill came before the marker; the archive made before the
// restore holds the old ones; no marker and nothing else is left, and one true box says so.
TEST_F(RestoreCrash, AKillAnywhereThenAnyMoveEndsWithOneWholeSetAndATrueBox) {
    // The restore's file operations: the archive of the files in place, the marker, the five
    // files, the marker's removal.
    constexpr int kMarkerWritten = 2;
    constexpr int kMarkerRemoved = 8;
    for (const bool registerIsLink : {false, true}) {
        for (const MoveRow& row : kMoves) {
            // A linked register differs only where a link is kept or followed.
            if (registerIsLink && row.move != Move::InPlace && row.move != Move::CopiedA &&
                row.move != Move::CopiedFollowingLinks && row.move != Move::OtherFs)
                continue;
            SCOPED_TRACE(registerIsLink ? "register is a link" : "plain files");
            SCOPED_TRACE(row.what);
            for (int k = 1;; ++k) {
                SCOPED_TRACE("restore killed after operation " + std::to_string(k));
                startOver(registerIsLink);
                const FileSet oldSet = current(programFolder());
                const int outcome = restoreStoppedAfter(k);
                ASSERT_TRUE(outcome == kStopped || outcome == kDone) << outcome;
                if (outcome == kDone) {
                    EXPECT_EQ(k, kMarkerRemoved + 1);
                    break;
                }
                const bool markerStands = QFileInfo::exists(dataPath() + kMarker);
                EXPECT_EQ(markerStands, k >= kMarkerWritten && k < kMarkerRemoved);
                endProcess();
                const QString folder = moved(row.move);
                if (folder.isEmpty()) {
                    std::fprintf(stderr, "[ skipped ] %s: cannot be done here\n", row.what);
                    lib::MessageScript none;
                    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
                    break;
                }
                // The replay killed after each of its operations in turn, each run starting
                // where the one before was killed: after each file it writes again and, for
                // every other kill of the restore, after it removed the marker too. In place
                // after every kill of the restore; moved or copied, after one half way.
                const int replayOps = kMarkerRemoved - kMarkerWritten;
                const bool killReplay = row.move == Move::InPlace || k == kMarkerWritten + 3;
                const int lastKill = !killReplay ? 0 : k % 2 == 0 ? replayOps : replayOps - 1;
                for (int j = 1; markerStands && j <= lastKill; ++j)
                    ASSERT_EQ(startStoppedAfter(j, folder), kStopped) << "replay " << j;
                const bool replayLeft = markerStands && lastKill < replayOps;
                EXPECT_EQ(QFileInfo::exists(folder + "/Data/" + kMarker), replayLeft);
                lib::MessageScript boxes;
                if (replayLeft)
                    boxes.answer(lib::vbOK);
                ASSERT_EQ(startAt(folder), shell::StartupResult::Ok);
                const FileSet after = current(folder);
                const FileSet expected = k < kMarkerWritten ? oldSet : restoredSet();
                EXPECT_TRUE(after == expected);
                EXPECT_EQ(leftovers(folder), QStringList());
                EXPECT_EQ(QFileInfo(folder + "/Data/" + shell::state().CrewFileName).isSymLink(),
                          registerIsLink && row.move != Move::CopiedFollowingLinks);
                // The start read the register on disk, never saved an empty one of its own.
                EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1),
                          after == restoredSet() ? "register new" : "register current");
                // The archive made before the restore holds the files it replaced.
                const QString before = folder + "/ZipFiles/" + kBefore;
                EXPECT_EQ(unzipList(before),
                          (QStringList{kAdams, shell::state().CrewRanksFileName, "TBarColor.txt",
                                       shell::state().CrewFileName}));
                for (const QString& name : unzipList(before))
                    EXPECT_EQ(unzipEntry(before, name), oldSet.at(name).value_or(""))
                        << name.toStdString();
                // One box, only where the start finished a restore.
                ASSERT_EQ(boxes.count(), replayLeft ? 1 : 0);
                if (replayLeft) {
                    EXPECT_EQ(flat(boxes.last()), finishedText());
                }
                endProcess();
                moveBack(row.move, folder);
                QFile::remove(dataPath() + kMarker);
                lib::MessageScript none;
                ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            }
        }
    }
}

// A marker naming an archive that cannot be read (gone, or damaged): the start writes no crew
// file and says what stands where; no backup is made meanwhile, no template takes the place of
// a missing register, and restoring the archive made before the restore settles it.
TEST_F(RestoreCrash, AMarkedArchiveThatCannotBeReadIsNamedAndSettledByARestore) {
    struct Case {
        const char* what;
        std::function<void(const QString& archive)> spoil;
        QString why;
    };
    const Case cases[] = {
        {"gone", [](const QString& archive) { QFile::remove(archive); },
         "ZipFiles/" + kArchive + " is not there"},
        {"damaged",
         [this](const QString& archive) {
             QByteArray bytes = fileBytes(archive);
             bytes.truncate(bytes.size() / 2);
             writeBytes(archive, bytes);
         },
         "ZipFiles/" + kArchive + " cannot be read: Not a zip archive"},
        // A whole archive, but reached through a link: named for what it is.
        {"replaced by a link to a whole archive",
         [this](const QString& archive) {
             QDir().mkpath(elsewhere());
             QFile::remove(elsewhere() + kArchive);
             ASSERT_TRUE(QFile::rename(archive, elsewhere() + kArchive));
             ASSERT_TRUE(QFile::link(elsewhere() + kArchive, archive));
         },
         "ZipFiles/" + kArchive + " is a link to " + QDir::cleanPath(elsewhere() + kArchive) +
             ", not the Zipped File itself: a link or anything else in its place is never "
             "restored from"},
    };
    const QByteArray whole = fileBytes(zipPath() + kArchive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(zipPath() + kArchive, whole);
        startOver(false);
        const FileSet oldSet = current(programFolder());
        // Killed once ADAMS and CLARK were written, before the ranks workbook and the register.
        ASSERT_EQ(restoreStoppedAfter(4), kStopped);
        c.spoil(zipPath() + kArchive);
        // The register is missing too, as after a kill in a restore that wrote it last.
        ASSERT_TRUE(QFile::remove(registerPath()));
        endProcess();
        const auto before = filestest::DescribeTree(programFolder() + "/Calcs");
        lib::MessageScript boxes{lib::vbOK};
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(flat(boxes.last()),
                  "An interrupted restore could not be finished: " + c.why +
                      ".||No crew file was written. The crew files in place may be a mix of the "
                      "files from before the restore and restored ones. The crew files it "
                      "replaced are kept in ZipFiles/" +
                      kBefore +
                      ".||Data/RestoreInProgress.txt names the restore and stays until it is "
                      "settled: restore ZipFiles/" +
                      kArchive + " or ZipFiles/" + kBefore +
                      " in the Files window. Until then no crew file is saved and no backup is "
                      "made.");
        EXPECT_EQ(filestest::DescribeTree(programFolder() + "/Calcs"), before);
        EXPECT_FALSE(QFileInfo::exists(registerPath()));
        const files::DeptFiles dept = files::DeptFiles::fromState();
        const files::BackupResult backup =
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "backup.zip");
        EXPECT_FALSE(backup.written);
        EXPECT_EQ(backup.failure, files::RestoreUnsettledText(dept));
        EXPECT_FALSE(QFileInfo::exists(zipPath() + "backup.zip"));
        // The way back: every file the restore replaced is as it was, and the marker is gone.
        const files::RestoreResult back = files::RestoreCrewFiles(dept, zipPath() + kBefore);
        ASSERT_TRUE(back.restored) << back.failure.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dataPath() + kMarker));
        FileSet expected = oldSet;
        expected[kClark] = archived[1].second; // added by the restore: not in the way back
        EXPECT_TRUE(current(programFolder()) == expected);
        endProcess();
        lib::MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
}

// The archives' folder cannot be synced right after the archive of the files in place is
// renamed into it: that archive is whole, and the restore says so, and that it replaced
// nothing. A backup in the same plight says that its archive is there.
TEST_F(RestoreCrash, AFolderThatCannotBeSyncedAfterTheArchiveOfTheFilesInPlaceSaysItIsThere) {
    startOver(false);
    const FileSet oldSet = current(programFolder());
    const files::DeptFiles dept = files::DeptFiles::fromState();
    // The first sync is of the zip library's own rename into the temporary's name.
    lib::SetFolderSyncFailureForTests(zipPath(), 1);
    const files::RestoreResult result = files::RestoreCrewFiles(dept, zipPath() + kArchive);
    lib::SetFolderSyncFailureForTests(zipPath(), 1);
    const files::BackupResult backup =
        files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "b.zip");
    lib::SetFolderSyncFailureForTests({});
    EXPECT_FALSE(result.restored);
    EXPECT_EQ(result.failure, "the crew files in place were kept whole in ZipFiles/" + kBefore +
                                  ", but the folder " + QDir::cleanPath(zipPath()) +
                                  " cannot be synced: Input/output error, so that Zipped File "
                                  "might not last through a power cut. The restore was not "
                                  "begun: no crew file was replaced");
    EXPECT_TRUE(current(programFolder()) == oldSet);
    EXPECT_FALSE(QFileInfo::exists(dataPath() + kMarker));
    EXPECT_EQ(unzipList(zipPath() + kBefore),
              (QStringList{kAdams, shell::state().CrewRanksFileName, "TBarColor.txt",
                           shell::state().CrewFileName}));
    EXPECT_FALSE(backup.written);
    EXPECT_TRUE(backup.inPlaceNotSynced);
    EXPECT_TRUE(unzipList(zipPath() + "b.zip").contains(kAdams));
}

// A workbook that was damaged before the restore goes into the archive made before it as it
// was, and the box names it; restoring that archive puts back every readable file and names
// the damaged one, which it leaves as it is. An ordinary archive with a damaged workbook is
// still refused whole.
TEST_F(RestoreCrash, AWorkbookDamagedBeforeTheRestoreIsKeptAsItWasAndNamed) {
    startOver(false);
    const QByteArray damaged = "not a workbook at all";
    writeBytes(calcPath() + kAdams, damaged);
    const files::DeptFiles dept = files::DeptFiles::fromState();
    const files::RestoreResult result = files::RestoreCrewFiles(dept, zipPath() + kArchive);
    ASSERT_TRUE(result.restored) << result.failure.toStdString();
    EXPECT_EQ(result.beforeRestore, kBefore);
    EXPECT_EQ(result.damagedBefore, QStringList{kAdams});
    EXPECT_EQ(files::RestoredText(result).replace("\r\n", "|"),
              "All Crew Record Backup files|Restored Successfully||The crew files it replaced are "
              "kept in TARVO_Backup FilesDk-05_MARCH_2019_1432_BeforeRestore of the [ ZipFiles ] "
              "Folder: restoring it puts them back.||These were damaged before the restore (not "
              "readable workbooks), and are kept in it as they were:|" +
                  kAdams);
    EXPECT_EQ(unzipEntry(zipPath() + kBefore, kAdams), damaged);
    EXPECT_TRUE(current(programFolder()) == restoredSet());

    const files::RestoreResult back = files::RestoreCrewFiles(dept, zipPath() + kBefore);
    ASSERT_TRUE(back.restored) << back.failure.toStdString();
    EXPECT_EQ(back.keptAsFound, QStringList{kAdams});
    EXPECT_EQ(fileBytes(calcPath() + kAdams), archived[0].second);
    EXPECT_EQ(fileBytes(registerPath()), book("register current"));
    EXPECT_TRUE(files::RestoredText(back)
                    .replace("\r\n", "|")
                    .endsWith("Not restored, as the Zipped File holds them damaged, and left as "
                              "they are:|" +
                              kAdams));

    // The same bytes in an archive that does not say it keeps them as found.
    Entries spoilt = archived;
    spoilt[0].second = damaged;
    filestest::WriteRawArchive(zipPath() + "spoilt.zip", spoilt);
    const auto calcs = filestest::DescribeTree(calcPath());
    const files::RestoreResult refused = files::RestoreCrewFiles(dept, zipPath() + "spoilt.zip");
    EXPECT_FALSE(refused.restored);
    EXPECT_EQ(refused.failure, kAdams + " is not a readable workbook");
    EXPECT_EQ(filestest::DescribeTree(calcPath()), calcs);
}

// An archive outside the program folder, reached through a link in the archives' folder, is
// copied in whole first: the marker names the copy, so that any copy of the program folder
// finishes the restore from it.
TEST_F(RestoreCrash, AnArchiveOutsideIsCopiedInBeforeItIsRestored) {
    startOver(false);
    const QString outside = root(programFolder()) + "/Stick/";
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::rename(zipPath() + kArchive, outside + kArchive));
    ASSERT_TRUE(QFile::link(outside + kArchive, zipPath() + kArchive));
    QString marker;
    files::SetRestoreOperationHookForTests([&] {
        if (marker.isEmpty() && QFileInfo::exists(dataPath() + kMarker))
            marker = fileBytes(dataPath() + kMarker);
    });
    const files::RestoreResult result =
        files::RestoreCrewFiles(files::DeptFiles::fromState(), zipPath() + kArchive);
    ASSERT_TRUE(result.restored) << result.failure.toStdString();
    const QString copy = "TARVO_Backup FilesDk-01_MAY_2026_1200_Copy.zip";
    EXPECT_TRUE(lib::IsRegularFile(zipPath() + copy));
    EXPECT_EQ(fileBytes(zipPath() + copy), fileBytes(outside + kArchive));
    EXPECT_TRUE(marker.contains("\narchive=ZipFiles/" + copy + "\n")) << marker.toStdString();
    EXPECT_TRUE(marker.contains("\nbefore=ZipFiles/" + kBefore + "\n")) << marker.toStdString();
    EXPECT_TRUE(current(programFolder()) == restoredSet());
    EXPECT_TRUE(QFileInfo(zipPath() + kArchive).isSymLink());
}

// A disk that fills while the files are written: the restore says the files may be a mix until
// the next start runs it again, and that start finishes it.
TEST_F(RestoreCrash, ARestoreBrokenOffByAFullDiskIsFinishedByTheNextStart) {
    startOver(false);
    const files::RestoreResult result = restoreStoppedByAFullDisk();
    ASSERT_FALSE(result.restored);
    EXPECT_TRUE(result.failure.startsWith(kAdams + " cannot be written: "))
        << result.failure.toStdString();
    EXPECT_TRUE(result.failure.endsWith(". The crew files in place may be a mix until the restore "
                                        "is finished: the program runs it again at its next start"))
        << result.failure.toStdString();
    ASSERT_TRUE(QFileInfo::exists(dataPath() + kMarker));
    endProcess();
    // The replay shows its progress in a window of its own while it writes, closed before its
    // box (shown at once here, where a real replay waits a moment).
    files::SetReplayProgressDelayForTests(0);
    QStringList shown;
    files::SetRestoreOperationHookForTests([&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "ReplayProgress" && window->isVisible())
                shown << window->findChild<QLabel*>("lblProgress")->text();
        }
    });
    lib::MessageScript boxes;
    boxes.onShow = [](const lib::MessageRecord&) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(window->objectName() == "ReplayProgress" && window->isVisible());
        }
    };
    boxes.answer(lib::vbOK);
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    files::SetReplayProgressDelayForTests(700);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), finishedText());
    EXPECT_EQ(
        shown,
        (QStringList{"Checking the Zipped File : 5 of 5", "Restoring the crew files : 1 of 5",
                     "Restoring the crew files : 2 of 5", "Restoring the crew files : 3 of 5",
                     "Restoring the crew files : 4 of 5", "Restoring the crew files : 5 of 5"}));
    EXPECT_TRUE(current(programFolder()) == restoredSet());
    EXPECT_EQ(leftovers(programFolder()), QStringList());
}

// The files written cannot be made durable (their folder cannot be synced): the marker stays,
// and the next start writes the whole set again.
TEST_F(RestoreCrash, ASetThatCannotBeMadeDurableKeepsItsMarkerForTheNextStart) {
    startOver(false);
    lib::SetFolderSyncFailureForTests(calcPath(), 0);
    const files::RestoreResult result =
        files::RestoreCrewFiles(files::DeptFiles::fromState(), zipPath() + kArchive);
    lib::SetFolderSyncFailureForTests({});
    EXPECT_FALSE(result.restored);
    EXPECT_EQ(result.failure, QDir::cleanPath(calcPath()) +
                                  " cannot be synced. The crew files in place may be a mix until "
                                  "the restore is finished: the program runs it again at its next "
                                  "start");
    EXPECT_TRUE(QFileInfo::exists(dataPath() + kMarker));
    endProcess();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), finishedText());
    EXPECT_TRUE(current(programFolder()) == restoredSet());
    EXPECT_EQ(leftovers(programFolder()), QStringList());
}

// What restores of earlier versions left (their journal and staging folders) is named at the
// start and never used, emptied or removed.
TEST_F(RestoreCrash, WhatEarlierVersionsLeftIsNamedAndNeverTouched) {
    startOver(false);
    writeBytes(programFolder() + "/.restore-journal", "Tarvorest replace journal 2\n");
    QDir().mkpath(calcPath() + ".restore-Ab12Cd/old");
    writeBytes(calcPath() + ".restore-Ab12Cd/old/" + kAdams, book("adams older"));
    QDir().mkpath(dataPath() + ".restored-Xy34Zw");
    writeBytes(dataPath() + ".restored-Xy34Zw/" + shell::state().CrewFileName, book("register"));
    const FileSet files = current(programFolder());
    const auto tree = filestest::DescribeTree(programFolder());
    endProcess();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()),
              "An interrupted restore of an earlier version of this program left these behind in "
              "the program folder:|.restore-journal|Calcs/.restore-Ab12Cd|Data/.restored-Xy34Zw||"
              "They are neither used nor removed: the crew files in place are used as they are. "
              "Move them away once you no longer need them.");
    EXPECT_TRUE(current(programFolder()) == files);
    auto after = filestest::DescribeTree(programFolder());
    EXPECT_EQ(after, tree);
    for (const QString& name : {QString(".restore-journal"), QString("Calcs/.restore-Ab12Cd"),
                                QString("Data/.restored-Xy34Zw")})
        filestest::RemoveEntry(programFolder() + "/" + name);
}

// While a restore stands unsettled, only the restore writes the files it owns: a save of each
// kind, through the program's own save paths, is refused with a box that names the restore and
// how to settle it, writes nothing and keeps the work in its holder; a file of another
// department saves. Once the next start finishes the restore, the restored files are in place
// and saves work again. Two roads there: a restore stopped by a full disk, then saves in the
// same session; and a kill whose replay cannot finish at the next start (the archive moved
// away), then saves until the archive is back.
TEST_F(RestoreCrash, ASaveWhileARestoreIsUnsettledIsRefusedWithItsBox) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed, the archive moved away" : "a full disk");
        startOver(false);
        if (killed) {
            ASSERT_EQ(restoreStoppedAfter(3), kStopped);
            QDir().mkpath(elsewhere());
            ASSERT_TRUE(QFile::rename(zipPath() + kArchive, elsewhere() + kArchive));
            endProcess();
            lib::MessageScript boxes{lib::vbOK};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(flat(boxes.last())
                            .startsWith("An interrupted restore could not be finished: ZipFiles/" +
                                        kArchive + " is not there."));
        } else {
            ASSERT_FALSE(restoreStoppedByAFullDisk().restored);
        }
        ASSERT_TRUE(QFileInfo::exists(dataPath() + kMarker));
        expectEverySaveRefused();
        // Not a file the restore writes.
        const QString engine = calcPath() + "CLARK_Eng_0000000003.c01";
        {
            lib::MessageScript none;
            sheet::Book book;
            readBook(book, engine);
            book.SetTextSRC(1, 1, 1, "engine edited");
            writeBook(book, engine);
            EXPECT_EQ(markerOf(engine), "engine edited");
        }
        if (killed) {
            ASSERT_TRUE(QFile::rename(elsewhere() + kArchive, zipPath() + kArchive));
        }
        endProcess();
        {
            lib::MessageScript boxes{lib::vbOK};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), finishedText());
        }
        EXPECT_TRUE(current(programFolder()) == restoredSet());
        expectEverySaveWritten();
    }
}

// Whatever stands at the marker's place is settled through the program's boxes. Anything but a
// regular file is named, with the words to remove it, and never removed by the program; until
// it goes, saves, backups and restores are refused. An empty or garbage marker, and a marker
// whose two archives are gone, ask whether to keep the crew files as they are: No leaves the
// marker, Yes gives the restore up without touching a crew file. Then backups and saves work.
TEST_F(RestoreCrash, EveryStandingMarkerIsSettledThroughTheBoxes) {
    const QString marker = dataPath() + kMarker;
    const QString outside = root(programFolder()) + "/Outside/";
    const QString keepQuestion =
        "||Keep the crew files as they are now ?||Yes: the restore is given up: "
        "Data/RestoreInProgress.txt goes, no crew file is touched, and saves and backups work "
        "again.|No: Data/RestoreInProgress.txt stays: ";
    const QString untilThen = ". Until then no crew file is saved and no backup is made.";
    const QString mix = "||No crew file was written. The crew files in place may be a mix of the "
                        "files from before the restore and restored ones.";
    struct Case {
        const char* what;
        std::function<void()> plant;
        QString box; // "" for something the user removes
    };
    const auto killedWith = [this](const std::function<void()>& then) {
        return [this, then] {
            ASSERT_EQ(restoreStoppedAfter(3), kStopped);
            then();
        };
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { QDir().mkpath(marker + "/inside"); }, {}},
        {"a named pipe",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(marker).constData(), 0644), 0); },
         {}},
        {"a link to a sound marker",
         killedWith([&] {
             QDir().mkpath(outside);
             ASSERT_TRUE(QFile::rename(marker, outside + kMarker));
             ASSERT_TRUE(QFile::link(outside + kMarker, marker));
         }),
         {}},
        {"an empty marker", [&] { writeBytes(marker, ""); },
         "An interrupted restore could not be finished: Data/RestoreInProgress.txt is empty." +
             mix + keepQuestion +
             "restore a Zipped File of the department in the Files window to settle it" +
             untilThen},
        {"a garbage marker", [&] { writeBytes(marker, QByteArray("archive=../x\n\xff\0", 15)); },
         "An interrupted restore could not be finished: Data/RestoreInProgress.txt cannot be "
         "read." +
             mix + keepQuestion +
             "restore a Zipped File of the department in the Files window to settle it" +
             untilThen},
        {"both archives gone", killedWith([&] {
             ASSERT_TRUE(QFile::remove(zipPath() + kArchive));
             ASSERT_TRUE(QFile::remove(zipPath() + kBefore));
         }),
         "An interrupted restore could not be finished: ZipFiles/" + kArchive + " is not there." +
             mix + " Nor can the Zipped File of the files it replaced settle it: ZipFiles/" +
             kBefore + " is not there." + keepQuestion + "put ZipFiles/" + kArchive +
             " or ZipFiles/" + kBefore +
             " back into the ZipFiles folder, and the next start settles the restore" + untilThen},
    };
    const QByteArray whole = fileBytes(zipPath() + kArchive);
    const files::DeptFiles dept = files::DeptFiles::fromState();
    const QString crewRegister = registerPath();
    const auto backupWorks = [&] {
        const files::BackupResult backup =
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "backup.zip");
        EXPECT_TRUE(backup.written) << backup.failure.toStdString();
        QFile::remove(zipPath() + "backup.zip");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filestest::RemoveEntry(marker);
        writeBytes(zipPath() + kArchive, whole);
        startOver(false);
        c.plant();
        const QString kind = filestest::EntryKind(marker);
        endProcess();
        const auto crewFiles = [&] {
            auto tree = filestest::DescribeTree(calcPath());
            tree[crewRegister] = fileBytes(crewRegister);
            return tree;
        };
        const auto before = crewFiles();
        if (c.box.isEmpty()) {
            const QString kindShown = kind == "folder" ? "a folder"
                                      : kind == "pipe" ? "a named pipe"
                                                       : "a link";
            const QString named = "Data/RestoreInProgress.txt is " + kindShown + " (" +
                                  QDir::cleanPath(marker) +
                                  "). The program keeps an interrupted restore's marker there, "
                                  "so while anything stands there no crew file is saved, no "
                                  "backup is made and no restore runs. The program never removes "
                                  "it: remove it yourself, then start the program again.";
            lib::MessageScript boxes{lib::vbOK};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), named);
            EXPECT_EQ(filestest::EntryKind(marker), kind);
            const files::BackupResult backup =
                files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "b.zip");
            EXPECT_EQ(backup.failure, named);
            const files::RestoreResult restore =
                files::RestoreCrewFiles(dept, zipPath() + kArchive);
            EXPECT_FALSE(restore.restored);
            EXPECT_EQ(restore.failure, named);
            {
                lib::MessageScript held{lib::vbOK};
                shell::RanksBook().SetTextSRC(1, 1, 1, "ranks edited");
                shell::SaveRanksBook();
                ASSERT_EQ(held.count(), 1);
                EXPECT_TRUE(
                    flat(held.last())
                        .startsWith(shell::state().CrewRanksFileName + " is NOT saved.||" + named));
            }
            EXPECT_EQ(crewFiles(), before);
            EXPECT_EQ(filestest::EntryKind(marker), kind);
            filestest::RemoveEntry(marker);
        } else {
            {
                lib::MessageScript boxes{lib::vbNo};
                ASSERT_EQ(startUp(), shell::StartupResult::Ok);
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_EQ(flat(boxes.last()), c.box);
                EXPECT_EQ(boxes.last().buttons, lib::vbYesNo);
            }
            EXPECT_TRUE(lib::IsRegularFile(marker));
            EXPECT_FALSE(
                files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "b.zip")
                    .written);
            endProcess();
            lib::MessageScript boxes{lib::vbYes};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), c.box);
            EXPECT_FALSE(lib::EntryPresent(marker));
            EXPECT_EQ(crewFiles(), before);
        }
        endProcess();
        {
            lib::MessageScript none;
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        }
        backupWorks();
        expectEverySaveWritten();
    }
}

// Names with a line break or a "%" in the marker read back whole; a marker of an earlier build,
// without the encoding line, reads as it stands. A restore of such an archive killed after its
// marker is finished by the next start.
TEST_F(RestoreCrash, MarkerNamesReadBackWhole) {
    const files::RestoreMarker odd{"ZipFiles/A\nB%41.zip", "ZipFiles/C\r\nD\x7f.zip", "Eng", "c01",
                                   "CrewRanksEng.r01",     "TarvoCrewEng.vts"};
    const QString path = root(programFolder()) + "/marker.txt";
    files::WriteRestoreMarker(path, odd);
    const std::optional<files::RestoreMarker> back = files::ReadRestoreMarker(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->archive, odd.archive);
    EXPECT_EQ(back->before, odd.before);
    EXPECT_EQ(back->deptCode, odd.deptCode);
    writeBytes(path, "heading\narchive=ZipFiles/A%41.zip\nbefore=\ndepartment=Dk\nextension=c01\n"
                     "ranks=r\nregister=g\n");
    ASSERT_TRUE(files::ReadRestoreMarker(path).has_value());
    EXPECT_EQ(files::ReadRestoreMarker(path)->archive, "ZipFiles/A%41.zip");

    startOver(false);
    const QString odder = "TARVO\nBackup 100%.zip";
    ASSERT_TRUE(QFile::rename(zipPath() + kArchive, zipPath() + odder));
    ASSERT_EQ(stoppedAfter(3,
                           [this, odder] {
                               return files::RestoreCrewFiles(files::DeptFiles::fromState(),
                                                              zipPath() + odder)
                                   .restored;
                           }),
              kStopped);
    endProcess();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "The interrupted restore of ZipFiles/" + odder +
                                     " was finished: its crew files are in place.\r\n\r\nThe "
                                     "crew files it replaced are kept in ZipFiles/" +
                                     kBefore + ".");
    EXPECT_TRUE(current(programFolder()) == restoredSet());
}

// The archive a marker names, or the marker itself, that is another user's or that another user
// may write is never replayed from: another user may have put his crew member's hours in it. The
// start names the file, who owns or may write it and what to do; no crew file is written.
TEST_F(RestoreCrash, AMarkedArchiveOrMarkerOfAnotherUserIsNeverReplayed) {
    struct Case {
        const char* what;
        QString file;
        uid_t owner; // -1: the user's own
        mode_t mode;
        QString said;
        int answer; // to the box the start shows
    };
    const QString marker = dataPath() + kMarker;
    const QString marked = zipPath() + kArchive;
    const QString ofAnother = " belongs to the user with the user id 4242.";
    const QString everyUser = " may be written by every user.";
    const Case cases[] = {
        {"an archive of another user", marked, 4242, 0644, marked + ofAnother, lib::vbOK},
        {"an archive every user may write", marked, uid_t(-1), 0666, marked + everyUser, lib::vbOK},
        {"a marker of another user", marker, 4242, 0644, marker + ofAnother, lib::vbNo},
        {"a marker every user may write", marker, uid_t(-1), 0666, marker + everyUser, lib::vbNo},
    };
    const QByteArray whole = fileBytes(marked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != uid_t(-1) && ::geteuid() != 0) {
            std::fprintf(stderr, "[ skipped ] %s: only an administrator gives files away\n",
                         c.what);
            continue;
        }
        writeBytes(marked, whole);
        startOver(false);
        ASSERT_EQ(restoreStoppedAfter(4), kStopped);
        // His own crew member's hours in the marked archive.
        filestest::WriteRawArchive(marked, {{kAdams, book("adams by another user")}});
        const QByteArray native = QFile::encodeName(c.file);
        if (c.owner != uid_t(-1)) {
            ASSERT_EQ(::chown(native.constData(), c.owner, c.owner), 0);
        }
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        endProcess();
        const auto calcs = filestest::DescribeTree(programFolder() + "/Calcs");
        {
            lib::MessageScript boxes{c.answer};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.contains(c.said)) << boxes.last().text.toStdString();
        }
        EXPECT_EQ(filestest::DescribeTree(programFolder() + "/Calcs"), calcs);
        EXPECT_NE(markerOf(calcPath() + kAdams), "adams by another user");
        EXPECT_TRUE(QFileInfo::exists(marker));
        ASSERT_EQ(::chown(native.constData(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    }
}

// The program folder is a user's; the administrator runs a restore that is killed, and saves
// one of the user's workbooks: every file keeps the user as its owner (a new one takes its
// folder's), so that the user's own start finishes the restore, and his saves, backups and
// restores work.
TEST_F(RestoreCrash, WhatTheAdministratorWritesStaysTheUsers) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0)
        GTEST_SKIP() << "needs the administrator and a plain user";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    startOver(false);
    ASSERT_EQ(::chmod(QFile::encodeName(root(programFolder())).constData(), 0711), 0);
    ASSERT_TRUE(run("chown", {"-R", QStringLiteral("%1:%2").arg(uid).arg(gid), programFolder()}));
    // The program never reads another user's files (its start refuses his folder, and each
    // read refuses his file): only what the writers leave is looked at here, so the
    // administrator's reads are let through.
    sheet::setReadGuard({});
    {
        // A save by the administrator.
        lib::MessageScript none;
        sheet::Book book;
        readBook(book, calcPath() + kBrown);
        book.SetTextSRC(1, 1, 1, "brown by root");
        writeBook(book, calcPath() + kBrown);
    }
    ASSERT_EQ(restoreStoppedAfter(4), kStopped);
    const auto ownedByOthers = [&] {
        QStringList found;
        for (const QString sub : {"/Calcs", "/Data", "/ZipFiles"}) {
            for (const QFileInfo& entry :
                 QDir(programFolder() + sub)
                     .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                struct stat st {};
                if (::lstat(QFile::encodeName(entry.filePath()).constData(), &st) == 0 &&
                    (st.st_uid != uid || st.st_gid != gid))
                    found << entry.filePath();
            }
        }
        return found;
    };
    EXPECT_EQ(ownedByOthers(), QStringList());
    FileSet restored = restoredSet();
    restored[kBrown] = fileBytes(calcPath() + kBrown);
    endProcess();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(20);
        lib::MessageScript boxes{lib::vbOK};
        if (startUp() != shell::StartupResult::Ok || boxes.count() != 1 ||
            flat(boxes.last()) != finishedText()) {
            std::fprintf(stderr, "start: %s\n", qPrintable(flat(boxes.last())));
            ::_exit(21);
        }
        if (!(current(programFolder()) == restored))
            ::_exit(22);
        shell::ProgramState& s = shell::state();
        readBook(shell::WorkBook(), calcPath() + kBrown);
        s.CalcFileName = calcPath() + kBrown;
        s.CalcDirty = -1;
        if (shell::SaveCalc() != shell::StepOutcome::Done)
            ::_exit(23);
        const files::DeptFiles dept = files::DeptFiles::fromState();
        const files::BackupResult backup =
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "b.zip");
        if (!backup.written) {
            std::fprintf(stderr, "backup: %s\n", qPrintable(backup.failure));
            ::_exit(24);
        }
        const files::RestoreResult back = files::RestoreCrewFiles(dept, zipPath() + kBefore);
        if (!back.restored) {
            std::fprintf(stderr, "restore: %s\n", qPrintable(back.failure));
            ::_exit(25);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ownedByOthers(), QStringList());
    EXPECT_EQ(markerOf(calcPath() + kAdams), "adams current");
    EXPECT_EQ(markerOf(calcPath() + kBrown), "brown by root");
}

} // namespace
