#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/restore_staging.h"
#include "lib/replace_journal.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "shell/department_limit.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"
#include "shell/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using shelltest::flat;
using Entries = std::vector<std::pair<QString, QByteArray>>;
// Each file of the restored set by name: its bytes, or nothing when it is missing.
using FileSet = std::map<QString, std::optional<QByteArray>>;

constexpr int kStopped = 10; // the hook stopped the restore
constexpr int kRestored = 11;
constexpr int kRefused = 12;

const QString kAdams = QStringLiteral("ADAMS_Dk_0000000001.c01");
const QString kClark = QStringLiteral("CLARK_Dk_0000000003.c01"); // only in the archive
const QString kBrown = QStringLiteral("BROWN_Dk_0000000002.c01"); // only on disk

class RestoreCrash : public filestest::BackupWindow {
protected:
    void SetUp() override {
        BackupWindow::SetUp();
        archived = {{kAdams, book("adams new")},
                    {kClark, book("clark new")},
                    {shell::state().CrewRanksFileName, book("ranks new")},
                    {"TBarColor.txt", "colour new\r\n"},
                    {shell::state().CrewFileName, book("register new")}};
        filestest::WriteRawArchive(archive(), archived);
    }
    QString archive() const { return zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip"; }
    QByteArray book(const QString& marker) const {
        const QString scratch = programFolder() + "/scratch.vts";
        writeMarkedBook(scratch, marker);
        const QByteArray bytes = fileBytes(scratch);
        QFile::remove(scratch);
        return bytes;
    }
    QString pathOf(const QString& name) const {
        return (name == shell::state().CrewFileName ? dataPath() : calcPath()) + name;
    }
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
            const QString elsewhere = this->elsewhere();
            QDir().mkpath(elsewhere);
            QFile::remove(elsewhere + shell::state().CrewFileName);
            ASSERT_TRUE(QFile::rename(registerPath(), elsewhere + shell::state().CrewFileName));
            ASSERT_TRUE(QFile::link(elsewhere + shell::state().CrewFileName, registerPath()));
        }
    }
    // The folder outside the program folder that a linked register leads to.
    QString elsewhere() const { return QDir::cleanPath(programFolder() + "/../Elsewhere") + "/"; }
    // Where the program folder stood when a restore in it was killed, before it was moved.
    QString formerFolder() const { return programFolder() + "-before"; }
    // Back to the old files after a killed restore, without a start.
    void startOver(bool registerIsLink = false) {
        lib::RecoverReplaceJournal(shell::RestoreJournalPath(), {calcPath(), dataPath()},
                                   shell::RestoreJournalLimit());
        writeOldFiles(registerIsLink);
    }
    // The journal as an older build wrote it, every path whole, in the folder given; the
    // program folder has since moved away from there.
    void asOlderJournal(const QString& stoodIn) {
        QList<QByteArray> lines = fileBytes(shell::RestoreJournalPath()).split('\n');
        lines[0] = "Tarvorest replace journal 1";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QList<QByteArray> fields = lines[i].split('\t');
            if (fields.size() != 5)
                continue;
            for (int f = 2; f < 5; ++f) {
                const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[f]));
                if (!QDir::isAbsolutePath(path))
                    fields[f] = QUrl::toPercentEncoding(stoodIn + "/" + path);
            }
            lines[i] = fields.join('\t');
        }
        writeBytes(shell::RestoreJournalPath(), lines.join('\n'));
    }
    // The linked register replaced by a copy of the file it leads to, as a copy of the program
    // folder that follows links makes it; a link that leads nowhere is not copied at all.
    void copyRegisterLinkAsFile() {
        ASSERT_TRUE(QFileInfo(registerPath()).isSymLink());
        const QString end = QFileInfo(registerPath()).symLinkTarget();
        ASSERT_TRUE(QFile::remove(registerPath()));
        if (QFileInfo::exists(end)) {
            ASSERT_TRUE(QFile::copy(end, registerPath()));
        }
    }
    // What the restores left beside the linked register's file, which no start removes once
    // no link leads there.
    void clearElsewhere() {
        for (const QString& name :
             QDir(elsewhere())
                 .entryList({".restore*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(elsewhere() + name).removeRecursively();
    }
    FileSet current() const {
        FileSet set;
        for (const auto& [name, bytes] : archived) {
            const QString path = pathOf(name);
            set[name] = QFileInfo::exists(path) ? std::optional(fileBytes(path)) : std::nullopt;
        }
        return set;
    }
    FileSet restoredSet() const {
        FileSet set;
        for (const auto& [name, bytes] : archived)
            set[name] = bytes;
        return set;
    }
    // Hidden staging folders, the journal and its temporary files: none may outlast a start.
    QStringList leftovers() const {
        QStringList found;
        for (const QString& folder : {calcPath(), dataPath(), programFolder() + "/", elsewhere()}) {
            for (const QString& name : QDir(folder).entryList(
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                if (name.contains("restore"))
                    found << folder + name;
            }
        }
        return found;
    }
    // Runs the restore in a child process that dies, as a killed program would, right after
    // the restore's k-th file operation (k 0: never). With moved, the restore runs in the
    // program folder as it stood before it was renamed to where it is now.
    int restoreStoppedAfter(int k, bool moved = false) {
        const int outcome = runRestoreStoppedAfter(k, moved);
        if (moved && QFileInfo::exists(formerFolder())) {
            EXPECT_TRUE(QDir().rename(formerFolder(), programFolder()));
        }
        return outcome;
    }
    // The first k whose restore, killed right after its k-th file operation, leaves reached()
    // true; each restore before it is put back with startOver. 0 when one was not stopped.
    int firstStopWhere(const std::function<bool()>& reached, bool registerIsLink = false) {
        for (int k = 1;; ++k) {
            const int outcome = restoreStoppedAfter(k);
            EXPECT_EQ(outcome, kStopped) << "after " << k;
            if (outcome != kStopped)
                return 0;
            if (reached())
                return k;
            startOver(registerIsLink);
        }
    }
    int runRestoreStoppedAfter(int k, bool moved) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            QString zip = archive();
            if (moved) {
                if (!QDir().rename(programFolder(), formerFolder()))
                    ::_exit(kRefused);
                shell::BuildProgramPaths(formerFolder());
                zip.replace(programFolder(), formerFolder());
            }
            int count = 0;
            files::SetRestoreOperationHookForTests([&count, k] {
                if (++count == k)
                    ::_exit(kStopped);
            });
            const files::RestoreResult result =
                files::RestoreCrewFiles(files::DeptFiles::fromState(), zip);
            if (!result.restored)
                std::fprintf(stderr, "refused: %s\n", qPrintable(result.failure));
            ::_exit(result.restored ? kRestored : kRefused);
        }
        // A child forked from a threaded process can deadlock before it gets going; one that
        // has not ended in a minute is killed there, which is one more kill at a random moment.
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (waited.elapsed() > 60000) {
                std::fprintf(stderr, "restore child stalled; killed at operation %d or later\n", k);
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return kStopped;
            }
            ::usleep(2000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Entries archived;
};

// After a kill at every point of a restore the next start finds one whole set of files, all
// old or all new, and nothing of the restore's own left behind; also when the program folder
// was renamed between the kill and the start, and beside a linked register's file.
TEST_F(RestoreCrash, AKillAtAnyFileOperationLeavesAllOldOrAllNewAfterTheNextStart) {
    for (const auto& [registerIsLink, moved] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(registerIsLink ? "register is a link" : "plain files");
        SCOPED_TRACE(moved ? "folder moved after the kill" : "folder in place");
        writeOldFiles(registerIsLink);
        const FileSet oldSet = current();
        const FileSet newSet = restoredSet();
        ASSERT_NE(oldSet, newSet);
        int undone = 0, completed = 0, untouched = 0, cleanedUp = 0, toldOld = 0, toldNew = 0;
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE(k);
            const int outcome = restoreStoppedAfter(k, moved);
            ASSERT_TRUE(outcome == kStopped || outcome == kRestored) << outcome;
            if (outcome == kRestored)
                break;
            const bool journalLeft = QFileInfo::exists(shell::RestoreJournalPath());
            // Staging folders or a journal's temporary file: the start says what they mean.
            const bool somethingLeft = !leftovers().isEmpty();
            endProcess();
            lib::MessageScript boxes;
            if (somethingLeft)
                boxes.answer(lib::vbOK);
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            const FileSet after = current();
            EXPECT_TRUE(after == oldSet || after == newSet);
            EXPECT_EQ(leftovers(), QStringList());
            EXPECT_EQ(fileBytes(calcPath() + kBrown), book("brown kept"));
            EXPECT_EQ(QFileInfo(registerPath()).isSymLink(), registerIsLink);
            // The start read the register that is on disk, never saved an empty one of its own.
            EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1),
                      after == newSet ? "register new" : "register current");
            ASSERT_EQ(boxes.count(), somethingLeft ? 1 : 0);
            // The one line tells truly which files are in place.
            const QString text = somethingLeft ? boxes.last().text : QString();
            EXPECT_FALSE(text.contains("\r\n"));
            if (journalLeft) {
                if (after == newSet) {
                    EXPECT_EQ(text, "An interrupted restore was completed: the restored crew "
                                    "files are in place.");
                    ++completed;
                } else {
                    EXPECT_EQ(text, "An interrupted restore was undone: the crew files are as "
                                    "they were before it.");
                    ++undone;
                }
            } else if (after == oldSet) {
                ++untouched; // killed before the journal was complete
                if (somethingLeft) {
                    EXPECT_EQ(text, "An interrupted restore had replaced no file yet: the crew "
                                    "files are as they were before it.");
                    ++toldOld;
                }
            } else {
                ++cleanedUp; // killed after the journal was removed
                if (somethingLeft) {
                    EXPECT_EQ(text, "An interrupted restore had replaced every file: the "
                                    "restored crew files are in place.");
                    ++toldNew;
                }
            }
            writeOldFiles(registerIsLink);
        }
        EXPECT_EQ(current(), newSet);
        EXPECT_EQ(leftovers(), QStringList());
        // A finished restore also clears what killed ones left beside the linked register.
        EXPECT_EQ(QDir(elsewhere())
                      .entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        // Kills fell before the journal, between the renames and during the clean-up.
        EXPECT_GE(untouched, 5);
        EXPECT_GE(undone, 8);
        EXPECT_GE(completed, 1);
        EXPECT_GE(cleanedUp, 2);
        // Leftovers without a journal were met on both sides of it, and told.
        EXPECT_GE(toldOld, 3);
        EXPECT_GE(toldNew, 1);
        files::SetRestoreOperationHookForTests({});
        endProcess();
        lib::MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
}

// A kill while the start-up itself puts files back is finished by the start after it.
TEST_F(RestoreCrash, AKilledRecoveryIsFinishedByTheNextOne) {
    writeOldFiles(false);
    const FileSet oldSet = current();
    // Stopped once ADAMS's new file is in place and before the register's is.
    const auto adamsIsNew = [&] { return fileBytes(calcPath() + kAdams) == archived[0].second; };
    ASSERT_GT(firstStopWhere(adamsIsNew), 0);
    ASSERT_EQ(current()[shell::state().CrewFileName], oldSet.at(shell::state().CrewFileName));
    ASSERT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
    const QString journal = fileBytes(shell::RestoreJournalPath());
    // Half a recovery: ADAMS's old file is back, the journal still there.
    const QStringList lines = journal.split('\n');
    ASSERT_GT(lines.size(), 2);
    const QStringList fields = lines[1].split('\t');
    ASSERT_EQ(fields.size(), 5);
    // Named relative to the program folder.
    const QString target =
        programFolder() + "/" + QByteArray::fromPercentEncoding(fields[3].toUtf8());
    const QString staging =
        programFolder() + "/" + QByteArray::fromPercentEncoding(fields[4].toUtf8());
    ASSERT_EQ(QFileInfo(target).fileName(), kAdams);
    ASSERT_TRUE(QFile::exists(staging + "/old/" + kAdams));
    ASSERT_EQ(::rename(QFile::encodeName(staging + "/old/" + kAdams).constData(),
                       QFile::encodeName(target).constData()),
              0);
    endProcess();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    EXPECT_EQ(current(), oldSet);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(flat(boxes.last()).startsWith("An interrupted restore was undone"));
}

// Through the window: a restore killed half way is undone before the next one, with one line
// saying so, and the next one then restores the whole set.
TEST_F(RestoreCrash, AJournalLeftBehindIsDealtWithBeforeTheNextRestore) {
    writeOldFiles(false);
    const FileSet oldSet = current();
    ASSERT_GT(firstStopWhere([&] { return current() != oldSet; }), 0);
    ASSERT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
    open();
    click("cmdMode1");
    keyOnArchiveRow(1, Qt::Key_Return);
    lib::MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbOK};
    click("cmdStart");
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(flat(boxes.boxes()[1]), "An interrupted restore was undone: the crew files are as "
                                      "they were before it.");
    EXPECT_EQ(flat(boxes.last()), "All Crew Record Backup files|Restored Successfully");
    EXPECT_EQ(current(), restoredSet());
    EXPECT_EQ(leftovers(), QStringList());
}

// A journal that is damaged, or names a file outside the department's folders, moves nothing:
// it is kept with the staging folders, and the start says so.
TEST_F(RestoreCrash, AJournalThatIsNotSoundMovesNothing) {
    writeOldFiles(false);
    const QString staging = lib::MakeStagingFolder(calcPath());
    ASSERT_FALSE(staging.isEmpty());
    const QString outside = programFolder() + "/outside.txt";
    writeBytes(outside, "keep me");
    // Staging folders that lead out of the program folder, each with a file to keep.
    const QString outsideStage = programFolder() + "/../OutsideStage";
    ASSERT_TRUE(QDir().mkpath(outsideStage + "/old"));
    writeBytes(outsideStage + "/" + kAdams, "keep me too");
    writeBytes(outsideStage + "/old/" + kAdams, "keep me three");
    const QString linkedStaging = calcPath() + ".restore-LnKabc";
    ASSERT_TRUE(QFile::link(outsideStage, linkedStaging));
    const QString oldLinked = lib::MakeStagingFolder(calcPath());
    ASSERT_TRUE(QDir(oldLinked).removeRecursively() && QDir().mkdir(oldLinked));
    ASSERT_TRUE(QFile::link(outsideStage + "/old", oldLinked + "/old"));
    enum class Put { Plain, ThroughALink, Sparse };
    struct Case {
        const char* what;
        QByteArray journal;
        Put put = Put::Plain;
    };
    const QByteArray header = "Tarvorest replace journal 1\n";
    const auto line = [](const QString& shown, const QString& target, const QString& stage) {
        return "F\t0\t" + QUrl::toPercentEncoding(shown) + '\t' + QUrl::toPercentEncoding(target) +
               '\t' + QUrl::toPercentEncoding(stage) + '\n';
    };
    const Case cases[] = {
        {"damaged", header + "F\t0\tabc"},
        {"no closing count", header + line(outside, outside, staging)},
        {"file outside the folders",
         header + line(outside, outside, programFolder() + "/.restore-abcdef") + "end\t1\n"},
        {"staging folder elsewhere",
         header + line(calcPath() + kAdams, calcPath() + kAdams, programFolder() + "/x") +
             "end\t1\n"},
        {"staging folder a link to a folder outside",
         header + line(calcPath() + kAdams, calcPath() + kAdams, linkedStaging) + "end\t1\n"},
        {"old folder a link to a folder outside",
         header + "F\t1\t" + QUrl::toPercentEncoding(calcPath() + kAdams) + '\t' +
             QUrl::toPercentEncoding(calcPath() + kAdams) + '\t' +
             QUrl::toPercentEncoding(oldLinked) + "\nend\t1\n"},
        {"a link to a sound journal",
         header + line(calcPath() + kAdams, calcPath() + kAdams, staging) + "end\t1\n",
         Put::ThroughALink},
        {"larger than any journal", header, Put::Sparse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileSet before = current();
        const auto outsideBefore = filestest::DescribeTree(outsideStage);
        filestest::RemoveEntry(shell::RestoreJournalPath());
        switch (c.put) {
        case Put::Plain:
            writeBytes(shell::RestoreJournalPath(), c.journal);
            break;
        case Put::ThroughALink:
            writeBytes(outside + ".journal", c.journal);
            ASSERT_TRUE(QFile::link(outside + ".journal", shell::RestoreJournalPath()));
            break;
        case Put::Sparse: {
            QFile journal(shell::RestoreJournalPath());
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(c.journal);
            ASSERT_TRUE(journal.resize(qint64(1) << 30));
            break;
        }
        }
        endProcess();
        lib::MessageScript boxes{lib::vbCancel};
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        EXPECT_TRUE(flat(boxes.last()).startsWith("An interrupted restore could not be"));
        EXPECT_EQ(current(), before);
        EXPECT_EQ(fileBytes(outside), "keep me");
        EXPECT_EQ(filestest::DescribeTree(outsideStage), outsideBefore);
        EXPECT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
        EXPECT_TRUE(QFileInfo(staging).isDir());
        // While the journal is there no restore runs.
        const files::RestoreResult result =
            files::RestoreCrewFiles(files::DeptFiles::fromState(), archive());
        EXPECT_FALSE(result.restored);
        EXPECT_EQ(current(), before);
        EXPECT_TRUE(QFileInfo(staging).isDir());
    }
}

// An undo that finds an old file neither in its place nor set aside says which one is missing,
// instead of saying that the files are as they were.
TEST_F(RestoreCrash, AnUndoNamesTheOldFilesItFoundNowhere) {
    writeOldFiles(false);
    const QString gone = calcPath() + ".restore-GoNe12";
    const QByteArray journal = "Tarvorest replace journal 1\nF\t1\t" +
                               QUrl::toPercentEncoding(calcPath() + kAdams) + '\t' +
                               QUrl::toPercentEncoding(calcPath() + kAdams) + '\t' +
                               QUrl::toPercentEncoding(gone) + "\nend\t1\n";
    writeBytes(shell::RestoreJournalPath(), journal);
    ASSERT_TRUE(QFile::remove(calcPath() + kAdams));
    endProcess();
    lib::MessageScript boxes{lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "An interrupted restore was undone, but these crew files were "
                                 "found neither in their place nor set aside, and are missing: " +
                                     kAdams);
    EXPECT_FALSE(QFileInfo::exists(shell::RestoreJournalPath()));
    EXPECT_EQ(fileBytes(calcPath() + kBrown), book("brown kept"));
}

// A journal that cannot be acted on, as an older build left it before the program folder was
// moved (whole paths where the folder once stood), with the register set aside: the start
// names the folders holding what was set aside and writes no register of its own; the user
// may undo the restore or finish it, each after a confirmation.
TEST_F(RestoreCrash, AJournalThatCannotBeActedOnIsUndoneOrFinishedAtTheUsersWord) {
    writeOldFiles(false);
    const FileSet oldSet = current();
    const int aside = firstStopWhere([&] { return !QFileInfo::exists(registerPath()); });
    ASSERT_GT(aside, 0);
    startOver();
    enum class Then { Kept, Undone, Finished };
    struct Case {
        const char* what;
        std::vector<int> answers;
        Then then;
        bool damaged = false; // the journal cannot be read at all
    };
    const Case cases[] = {
        {"left for now", {lib::vbCancel}, Then::Kept},
        {"undo not confirmed", {lib::vbYes, lib::vbNo}, Then::Kept},
        {"finish not confirmed", {lib::vbNo, lib::vbNo}, Then::Kept},
        {"undone", {lib::vbYes, lib::vbYes, lib::vbOK}, Then::Undone},
        {"finished", {lib::vbNo, lib::vbYes, lib::vbOK}, Then::Finished},
        {"damaged, undone", {lib::vbYes, lib::vbYes, lib::vbOK}, Then::Undone, true},
        {"damaged, finished", {lib::vbNo, lib::vbYes, lib::vbOK}, Then::Finished, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(restoreStoppedAfter(aside), kStopped);
        if (c.damaged)
            writeBytes(shell::RestoreJournalPath(), "Tarvorest replace journal 2\nF\t1");
        else
            asOlderJournal("/gone/Program");
        const FileSet halfWay = current();
        ASSERT_FALSE(halfWay.at(shell::state().CrewFileName));
        endProcess();
        lib::MessageScript boxes;
        for (const int answer : c.answers)
            boxes.answer(answer);
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        ASSERT_EQ(boxes.count(), int(c.answers.size()));
        const QString first = boxes.boxes()[0].text;
        EXPECT_TRUE(first.startsWith("An interrupted restore could not be finished or undone: " +
                                     shell::RestoreJournalPath() +
                                     (c.damaged ? " cannot be read" : " names /gone/Program/")))
            << first.toStdString();
        // Where the register and the workbooks it replaced wait.
        EXPECT_TRUE(first.contains(dataPath() + ".restore-")) << first.toStdString();
        EXPECT_TRUE(first.contains(calcPath() + ".restore-")) << first.toStdString();
        switch (c.then) {
        case Then::Kept:
            EXPECT_EQ(current(), halfWay);
            EXPECT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
            EXPECT_FALSE(shell::state().CrewBookLoaded);
            // Still there for the next start, which may undo it.
            endProcess();
            {
                lib::MessageScript undo{lib::vbYes, lib::vbYes, lib::vbOK};
                ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            }
            EXPECT_EQ(current(), oldSet);
            break;
        case Then::Undone:
            if (c.damaged) {
                EXPECT_EQ(flat(boxes.last()),
                          "The journal of the interrupted restore could not be read: every crew "
                          "file found set aside by it was put back in its place.");
                // Only the journal named the file the restore added and put in place already.
                FileSet withAdded = oldSet;
                withAdded[kClark] = halfWay.at(kClark);
                EXPECT_EQ(current(), withAdded);
            } else {
                EXPECT_EQ(flat(boxes.last()), "An interrupted restore was undone: the crew files "
                                              "are as they were before it.");
                EXPECT_EQ(current(), oldSet);
            }
            EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1), "register current");
            break;
        case Then::Finished:
            EXPECT_EQ(flat(boxes.last()),
                      c.damaged ? "The journal of the interrupted restore could not be read: "
                                  "every restored crew file found staged by it was put in its "
                                  "place."
                                : "An interrupted restore was completed: the restored crew files "
                                  "are in place.");
            EXPECT_EQ(current(), restoredSet());
            EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1), "register new");
            break;
        }
        EXPECT_FALSE(QFileInfo::exists(shell::RestoreJournalPath()));
        EXPECT_EQ(leftovers(), QStringList());
        writeOldFiles(false);
    }
}

// At every kill that leaves a journal, one that cannot be acted on is made of it: an older
// build's journal after the program folder moved, or the journal of a linked register that was
// then copied as a file. Yes ends with every old file and No with every new one, each saying
// so; no file is missing, and the start never puts the empty template in the register's place.
TEST_F(RestoreCrash, EitherWayOutAfterAKillAnywhereEndsWithAWholeSet) {
    enum class Made { OlderJournalAfterAMove, LinkCopiedAsAFile };
    struct Case {
        const char* what;
        Made made;
        int answer;
    };
    const Case cases[] = {
        {"older journal after a move, undone", Made::OlderJournalAfterAMove, lib::vbYes},
        {"older journal after a move, finished", Made::OlderJournalAfterAMove, lib::vbNo},
        {"linked register copied as a file, undone", Made::LinkCopiedAsAFile, lib::vbYes},
        {"linked register copied as a file, finished", Made::LinkCopiedAsAFile, lib::vbNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool moved = c.made == Made::OlderJournalAfterAMove;
        const bool undo = c.answer == lib::vbYes;
        writeOldFiles(!moved);
        const FileSet oldSet = current();
        const FileSet newSet = restoredSet();
        int offered = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            const int outcome = restoreStoppedAfter(k, moved);
            ASSERT_TRUE(outcome == kStopped || outcome == kRestored) << outcome;
            if (outcome == kRestored)
                break;
            if (!QFileInfo::exists(shell::RestoreJournalPath())) {
                startOver(!moved);
                continue;
            }
            if (moved)
                asOlderJournal(formerFolder());
            else
                copyRegisterLinkAsFile();
            endProcess();
            lib::MessageScript boxes{c.answer, lib::vbYes, lib::vbOK};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 3);
            EXPECT_TRUE(flat(boxes.boxes()[0])
                            .startsWith("An interrupted restore could not be finished or undone"));
            EXPECT_EQ(flat(boxes.last()),
                      undo ? "An interrupted restore was undone: the crew files are as they "
                             "were before it."
                           : "An interrupted restore was completed: the restored crew files "
                             "are in place.");
            EXPECT_EQ(current(), undo ? oldSet : newSet);
            EXPECT_EQ(fileBytes(calcPath() + kBrown), book("brown kept"));
            EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1),
                      undo ? "register current" : "register new");
            EXPECT_FALSE(QFileInfo::exists(shell::RestoreJournalPath()));
            for (const QString& left : leftovers()) {
                EXPECT_TRUE(left.startsWith(elsewhere())) << left.toStdString();
            }
            ++offered;
            clearElsewhere();
            writeOldFiles(!moved);
        }
        // From the journal written to the staging folders marked done: each kill in between.
        EXPECT_GE(offered, 12);
        files::SetRestoreOperationHookForTests({});
        clearElsewhere();
    }
}

// A way out broken off on the way (the disk is full while the register's old file is copied
// from beside the end of the link it had before it was copied as a file) says what it did and
// deletes nothing: the journal and every copy stay, and the next start's answer makes the set.
TEST_F(RestoreCrash, AWayOutBrokenOffOnTheWayKeepsEveryCopyForTheNextAnswer) {
    writeOldFiles(true);
    const FileSet oldSet = current();
    const QString crewFile = shell::state().CrewFileName;
    const QByteArray newRegister = *restoredSet().at(crewFile);
    ASSERT_GT(firstStopWhere(
                  [&] {
                      return QFileInfo::exists(registerPath()) &&
                             fileBytes(registerPath()) == newRegister;
                  },
                  true),
              0);
    copyRegisterLinkAsFile();
    endProcess();
    sheet::setWriteFailureAfterBytesForTests(0);
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbYes, lib::vbOK};
        const shell::StartupResult started = startUp();
        sheet::setWriteFailureAfterBytesForTests(-1);
        ASSERT_EQ(started, shell::StartupResult::Ok);
        ASSERT_EQ(boxes.count(), 3);
        const QString text = flat(boxes.last());
        EXPECT_TRUE(text.startsWith(
            "The interrupted restore was settled only in part: " + elsewhere() + ".restore-"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(". No crew file was deleted: the restore's journal and the "
                                  "folders holding its files are kept, and this is asked again "
                                  "at the next start."))
            << text.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
    EXPECT_FALSE(shell::state().CrewBookLoaded);
    endProcess();
    lib::MessageScript again{lib::vbYes, lib::vbYes, lib::vbOK};
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    EXPECT_EQ(flat(again.last()),
              "An interrupted restore was undone: the crew files are as they were before it.");
    EXPECT_EQ(current(), oldSet);
    EXPECT_EQ(shell::CrewBook().TextSRC(1, 1, 1), "register current");
    EXPECT_FALSE(QFileInfo::exists(shell::RestoreJournalPath()));
    clearElsewhere();
}

// A way out that cannot make its whole set, because the copy of a file it needs is gone while
// the other copy waits, changes nothing: it names the file, keeps the journal and every copy,
// and the other way out is still there at the next start.
TEST_F(RestoreCrash, AWayOutThatCannotMakeItsSetNamesTheFileAndKeepsEveryCopy) {
    writeOldFiles(false);
    const FileSet oldSet = current();
    const int aside = firstStopWhere([&] { return !QFileInfo::exists(registerPath()); });
    ASSERT_GT(aside, 0);
    startOver();
    const QString crewFile = shell::state().CrewFileName;
    struct Case {
        const char* what;
        bool removeOld; // else the restored register, staged, is removed
        int answer;
        QString why;
    };
    const Case cases[] = {
        {"undo without the old register", true, lib::vbYes,
         "the files the restore set aside for " + crewFile + " are found nowhere"},
        {"finish without the new register", false, lib::vbNo,
         "the restored files for " + crewFile + " are found nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(restoreStoppedAfter(aside), kStopped);
        asOlderJournal("/gone/Program");
        // The register's own, among what earlier kills left.
        QString staging;
        for (const QString& name :
             QDir(dataPath()).entryList({".restore-*"}, QDir::Dirs | QDir::Hidden)) {
            if (QFileInfo::exists(dataPath() + name + "/old/" + crewFile))
                staging = dataPath() + name;
        }
        ASSERT_FALSE(staging.isEmpty());
        ASSERT_TRUE(QFile::remove(staging + (c.removeOld ? "/old/" : "/") + crewFile));
        const FileSet halfWay = current();
        const auto kept = filestest::DescribeTree(staging);
        endProcess();
        {
            lib::MessageScript boxes{c.answer, lib::vbYes, lib::vbOK};
            ASSERT_EQ(startUp(), shell::StartupResult::Ok);
            ASSERT_EQ(boxes.count(), 3);
            EXPECT_EQ(flat(boxes.last()),
                      "Nothing was changed: " + c.why +
                          ". No crew file was deleted: the restore's journal and the folders "
                          "holding its files are kept, and this is asked again at the next "
                          "start.");
        }
        EXPECT_EQ(current(), halfWay);
        EXPECT_EQ(filestest::DescribeTree(staging), kept);
        EXPECT_TRUE(QFileInfo::exists(shell::RestoreJournalPath()));
        EXPECT_FALSE(shell::state().CrewBookLoaded);
        // The other way out makes its whole set from the copies kept.
        endProcess();
        lib::MessageScript other{c.answer == lib::vbYes ? lib::vbNo : lib::vbYes, lib::vbYes,
                                 lib::vbOK};
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        EXPECT_EQ(current(), c.answer == lib::vbYes ? restoredSet() : oldSet);
        EXPECT_FALSE(QFileInfo::exists(shell::RestoreJournalPath()));
        EXPECT_EQ(leftovers(), QStringList());
        writeOldFiles(false);
    }
}

} // namespace
