// A backup killed while it writes an archive whose name is a link leaves its hidden temporary
// file beside the file the link leads to: the next start and the next backup remove it there,
// and nothing that only looks like it, whatever it holds.
#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "lib/archive_leftovers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using lib::MessageScript;
using shelltest::flat;

class BackupLeftovers : public filestest::BackupWindow {
protected:
    // Outside the program folder: where the archive's link leads, and what a link leads to.
    QString elsewhere() const { return QDir::cleanPath(programFolder() + "/../Elsewhere") + "/"; }
    QString outside() const { return QDir::cleanPath(programFolder() + "/../Outside") + "/"; }
    // The archives moved elsewhere, and linked back under their names.
    QString linkEnd() const { return elsewhere() + QFileInfo(archive("1432")).fileName(); }
    // The backup's hidden temporary files beside the link's end (the zip library's own beside
    // them included).
    QStringList temporaries() const {
        static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            "\\." + QRegularExpression::escape(QFileInfo(archive("1432")).fileName()) +
            "\\.[0-9a-f]{8}\\.tmp(\\.[A-Za-z0-9]{6})?"));
        return QDir(elsewhere())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .filter(pattern);
    }
    // Runs the backup in a child process and kills it, as a user or a power cut would, as soon
    // as the zip library's temporary file appears beside the link's end. False when the backup
    // ended first or the child stalled (it is then killed too).
    bool backupKilledWhileWriting() {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const files::DeptFiles dept = files::DeptFiles::fromState();
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), archive("1432"));
            ::_exit(0);
        }
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        for (;;) {
            const bool writing = !temporaries().isEmpty();
            if (writing || waited.elapsed() > 60000) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return writing;
            }
            if (::waitpid(child, &status, WNOHANG) != 0)
                return false;
            ::usleep(500);
        }
    }
};

TEST_F(BackupLeftovers, AKilledBackupThroughALinkLeavesNothingAfterTheNextStartOrBackup) {
    ASSERT_TRUE(QDir().mkpath(elsewhere()));
    ASSERT_TRUE(QDir().mkpath(outside()));
    writeBytes(outside() + "keep.txt", "keep");
    ASSERT_TRUE(QFile::link(linkEnd(), archive("1432")));
    // A colour file large enough that the archive is still being written when the kill comes.
    const QByteArray colour = fileBytes(colourPath());
    QByteArray large(24 << 20, Qt::Uninitialized);
    QRandomGenerator(40).fillRange(reinterpret_cast<quint32*>(large.data()), large.size() / 4);
    writeBytes(colourPath(), large);

    bool killed = false;
    for (int attempt = 0; attempt < 3 && !killed; ++attempt) {
        writeBytes(linkEnd(), "older archive");
        killed = backupKilledWhileWriting();
    }
    ASSERT_TRUE(killed);
    // The archive's hidden temporary, and the zip library's own beside it when the kill came
    // while the library wrote.
    const QStringList left = temporaries();
    ASSERT_GE(left.size(), 1);
    ASSERT_LE(left.size(), 2);
    const QString leftover = elsewhere() + left[0];
    const QByteArray leftBytes = fileBytes(leftover);
    EXPECT_EQ(fileBytes(linkEnd()), "older archive");
    writeBytes(colourPath(), colour);

    // Beside the end, what only looks like the backup's file is someone's own: a visible name
    // (as earlier versions named their temporaries), another archive's, or a link (to a file
    // that looks like one).
    const QString end = QFileInfo(linkEnd()).fileName();
    const std::map<QString, QByteArray> ownFiles = {
        {end + ".backup", leftBytes},
        {end + ".Ab12Cd", leftBytes},
        {end + ".12345678.tmp", leftBytes},
        {".Other.zip.12345678.tmp", "PK\3\4 another archive's"},
        {"keep.txt", "keep"},
    };
    for (const auto& [name, bytes] : ownFiles)
        writeBytes(elsewhere() + name, bytes);
    writeBytes(outside() + end + ".Zz99Yy", "PK\3\4 outside");
    ASSERT_TRUE(
        QFile::link(outside() + end + ".Zz99Yy", elsewhere() + "." + end + ".0a1b2c3d.tmp"));
    const auto untouched = [&] {
        for (const auto& [name, bytes] : ownFiles)
            EXPECT_EQ(fileBytes(elsewhere() + name), bytes) << name.toStdString();
        EXPECT_TRUE(QFileInfo(elsewhere() + "." + end + ".0a1b2c3d.tmp").isSymLink());
        EXPECT_EQ(fileBytes(outside() + end + ".Zz99Yy"), "PK\3\4 outside");
        EXPECT_EQ(fileBytes(linkEnd()), "older archive");
        EXPECT_TRUE(QFileInfo(archive("1432")).isSymLink());
    };

    endProcess();
    {
        MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "after the next start";
    for (const QString& name : left)
        EXPECT_FALSE(QFileInfo::exists(elsewhere() + name)) << "after the next start";
    untouched();

    // Put back, it goes with the next backup, made under a name of its own.
    writeBytes(leftover, leftBytes);
    lib::SetClockForTests(QDateTime(QDate(2019, 3, 5), QTime(14, 33)));
    open();
    click("cmdMode0");
    startBackupZippingEveryFile();
    EXPECT_TRUE(QFileInfo(archive("1433")).isFile());
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "after the next backup";
    untouched();
}

// Only hidden temporaries of the name a save gives them go, in the archive folder and beside the
// end of a link named as one of the program's archives, whatever they hold; every file the user
// can see stays, whatever its name and content (whole archives under the names of earlier
// versions' temporaries too), through a backup and a start.
TEST_F(BackupLeftovers, OnlyHiddenTemporariesOfTheProgramsOwnPatternGo) {
    const QString dated = "TARVO_Backup FilesDk-05_MARCH_2019_0900.zip";
    const QByteArray whole = [this] {
        const files::DeptFiles dept = files::DeptFiles::fromState();
        EXPECT_TRUE(
            files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), archive("0800")).written);
        const QByteArray bytes = fileBytes(archive("0800"));
        QFile::remove(archive("0800"));
        return bytes;
    }();
    struct Case {
        QString folder;
        QString name;
        QByteArray bytes;
        bool removed;
    };
    std::vector<Case> cases = {
        {zipPath(), "." + dated + ".0123abcd.tmp", whole, true},
        {zipPath(), "." + dated + ".0123abcd.tmp.Zz9Yy8", "", true},
        {zipPath(), ".ship.zip.89abcdef.tmp", "any bytes", true},
        {zipPath(), dated + ".a1B2c3", "", false},
        {zipPath(), dated + ".Zz9Yy8", whole, false},
        {zipPath(), dated + ".backup", whole, false},
        {zipPath(), dated + ".copy01", whole, false},
        {zipPath(), dated + ".notes", "the user's own notes", false},
        {zipPath(), "TARVO_Backup FilesDk-05_MARCH_2019_0900_BeforeRestore.zip.abcdef", whole,
         false},
        {zipPath(), dated + ".0123abcd.tmp", whole, false},
        {zipPath(), "." + dated + ".0123ABCD.tmp", whole, false},
        {zipPath(), "." + dated + ".0123abc.tmp", whole, false},
        {zipPath(), "." + dated + ".tmp", whole, false},
        {zipPath(), "." + dated + ".0123abcd.tmp.Zz9Y", whole, false},
        {zipPath(), "." + dated + ".0123abcd.temp", whole, false},
    };
    // Beside the ends of links: one to an archive of the program's name, one to the user's own
    // archive, and one of a name the program never writes.
    ASSERT_TRUE(QDir().mkpath(elsewhere()));
    const QString linkedDated = "TARVO_Backup FilesDk-05_MARCH_2019_1100.zip";
    writeBytes(elsewhere() + linkedDated, "older archive");
    ASSERT_TRUE(QFile::link(elsewhere() + linkedDated, zipPath() + linkedDated));
    writeBytes(elsewhere() + "ship.zip", "the user's archive");
    ASSERT_TRUE(QFile::link(elsewhere() + "ship.zip",
                            zipPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1000.zip"));
    const QString unlinked = "TARVO_Backup FilesDk-05_MARCH_2019_1200.zip";
    writeBytes(elsewhere() + unlinked, "not the program's link");
    ASSERT_TRUE(QFile::link(elsewhere() + unlinked, zipPath() + "mine.zip"));
    cases.push_back({elsewhere(), "." + linkedDated + ".0123abcd.tmp", whole, true});
    cases.push_back({elsewhere(), "." + linkedDated + ".0123abcd.tmp.q1W2e3", "", true});
    cases.push_back({elsewhere(), ".ship.zip.0123abcd.tmp", whole, true});
    cases.push_back({elsewhere(), linkedDated + ".q1W2e3", whole, false});
    cases.push_back({elsewhere(), linkedDated + ".backup", whole, false});
    cases.push_back({elsewhere(), linkedDated + ".copy01", "the user's own notes", false});
    cases.push_back({elsewhere(), "ship.zip.a1b2c3", whole, false});
    cases.push_back({elsewhere(), "." + dated + ".0123abcd.tmp", whole, false});
    cases.push_back({elsewhere(), "." + unlinked + ".0123abcd.tmp", whole, false});
    // Neither a folder nor a link named as a temporary is one.
    const QString folderTemporary = zipPath() + "." + dated + ".00000000.tmp";
    const QString linkTemporary = zipPath() + "." + dated + ".11111111.tmp";
    ASSERT_TRUE(QDir().mkpath(outside()));
    writeBytes(outside() + "kept.zip", "");
    const auto plant = [&] {
        for (const Case& c : cases)
            writeBytes(c.folder + c.name, c.bytes);
        ASSERT_TRUE(QDir().mkpath(folderTemporary + "/inside"));
        QFile::link(outside() + "kept.zip", linkTemporary);
    };
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const Case& c : cases) {
            SCOPED_TRACE((c.folder + c.name).toStdString());
            if (c.removed)
                EXPECT_FALSE(QFileInfo::exists(c.folder + c.name));
            else
                EXPECT_EQ(fileBytes(c.folder + c.name), c.bytes);
        }
        EXPECT_TRUE(QFileInfo(folderTemporary + "/inside").isDir());
        EXPECT_TRUE(QFileInfo(linkTemporary).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(outside() + "kept.zip"));
        EXPECT_EQ(fileBytes(elsewhere() + linkedDated), "older archive");
        EXPECT_EQ(fileBytes(elsewhere() + "ship.zip"), "the user's archive");
    };

    plant();
    const files::DeptFiles dept = files::DeptFiles::fromState();
    ASSERT_TRUE(files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), archive("1432")).written);
    check("a backup");
    plant();
    endProcess();
    {
        MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    check("a start");
}

} // namespace
