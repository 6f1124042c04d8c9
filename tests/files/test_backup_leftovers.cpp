// A backup killed while the zip library writes an archive whose name is a link leaves the
// library's temporary file beside the file the link leads to: the next start and the next
// backup remove it there, and nothing that only looks like it.
#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"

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

namespace {

using lib::MessageScript;
using shelltest::flat;

class BackupLeftovers : public filestest::BackupWindow {
protected:
    // Outside the program folder: where the archive's link leads, and what a link leads to.
    QString elsewhere() const { return QDir::cleanPath(programFolder() + "/../Elsewhere") + "/"; }
    QString outside() const { return QDir::cleanPath(programFolder() + "/../Outside") + "/"; }
    QString linkEnd() const { return elsewhere() + "Deck backup.zip"; }
    // The zip library's temporary files beside the link's end.
    QStringList temporaries() const {
        static const QRegularExpression pattern(
            QRegularExpression::anchoredPattern("Deck backup\\.zip\\.[A-Za-z0-9]{6}"));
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
    const QStringList left = temporaries();
    ASSERT_EQ(left.size(), 1);
    const QString leftover = elsewhere() + left[0];
    const QByteArray leftBytes = fileBytes(leftover);
    EXPECT_EQ(fileBytes(linkEnd()), "older archive");
    writeBytes(colourPath(), colour);

    // Beside the end, what only looks like the library's file is someone's own: another name,
    // one character short, not an archive's start, or a link (to a file that looks like one).
    const std::map<QString, QByteArray> ownFiles = {
        {"Deck backup.zip.backup", "the user's own notes"},
        {"Deck backup.zip.Ab12C", "PK\3\4 five characters"},
        {"Other.zip.Ab12Cd", "PK\3\4 another archive's"},
        {"keep.txt", "keep"},
    };
    for (const auto& [name, bytes] : ownFiles)
        writeBytes(elsewhere() + name, bytes);
    writeBytes(outside() + "Deck backup.zip.Zz99Yy", "PK\3\4 outside");
    ASSERT_TRUE(
        QFile::link(outside() + "Deck backup.zip.Zz99Yy", elsewhere() + "Deck backup.zip.LnK123"));
    const auto untouched = [&] {
        for (const auto& [name, bytes] : ownFiles)
            EXPECT_EQ(fileBytes(elsewhere() + name), bytes) << name.toStdString();
        EXPECT_TRUE(QFileInfo(elsewhere() + "Deck backup.zip.LnK123").isSymLink());
        EXPECT_EQ(fileBytes(outside() + "Deck backup.zip.Zz99Yy"), "PK\3\4 outside");
        EXPECT_EQ(fileBytes(linkEnd()), "older archive");
        EXPECT_TRUE(QFileInfo(archive("1432")).isSymLink());
    };

    endProcess();
    {
        MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "after the next start";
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

} // namespace
