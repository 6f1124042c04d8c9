#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "lib/progress.h"
#include "shell/crew_register.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <sys/stat.h>

namespace {

using lib::MessageScript;
using shelltest::flat;

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class RestoreWindow : public filestest::BackupWindow {
protected:
    // A backup of the v1 files through the window, then the department moved on to v2.
    void backUpThenChange() {
        open();
        click("cmdMode0");
        {
            MessageScript boxes{lib::vbOK};
            click("cmdStart");
        }
        window.reset();
        writeDeptFiles("v2");
        calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    }
    // Restore from the first listed archive through the window; the boxes shown after the
    // question before a restore are answered as given.
    void restoreFirstArchive(MessageScript& boxes) {
        open();
        click("cmdMode1");
        keyOnArchiveRow(1, Qt::Key_Return);
        ASSERT_TRUE(button("cmdStart")->isEnabled());
        click("cmdStart");
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Warn Message");
    }
    QStringList hiddenIn(const QString& folder) const {
        return QDir(folder).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    }
};

// Restored files are saved as the program saves: the permission bits of the file replaced are
// kept, and a register that is a link is written through to its file, the link staying.
TEST_F(RestoreWindow, RestoredFilesKeepTheirModeAndALinkedRegisterIsWrittenThrough) {
    backUpThenChange();
    const QString elsewhere = programFolder() + "/../Elsewhere/";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString linked = elsewhere + shell::state().CrewFileName;
    ASSERT_TRUE(QFile::rename(registerPath(), linked));
    ASSERT_TRUE(QFile::link(linked, registerPath()));
    setMode(linked, 0600);
    setMode(calcPath() + "ADAMS_Dk_0000000001.c01", 0600);
    setMode(ranksPath(), 0640);

    MessageScript boxes{lib::vbYes, lib::vbOK};
    restoreFirstArchive(boxes);
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    EXPECT_TRUE(QFileInfo(registerPath()).isSymLink());
    EXPECT_EQ(markerOf(linked), "register v1");
    EXPECT_EQ(modeOf(linked), 0600u);
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v1");
    EXPECT_EQ(modeOf(calcPath() + "ADAMS_Dk_0000000001.c01"), 0600u);
    EXPECT_EQ(markerOf(ranksPath()), "ranks v1");
    EXPECT_EQ(modeOf(ranksPath()), 0640u);
    EXPECT_EQ(hiddenIn(elsewhere), QStringList());
    EXPECT_EQ(hiddenIn(dataPath()), QStringList());
    // The archive the box names is listed once the box is closed.
    QStringList listed;
    for (int row = 1; row <= 5; ++row)
        listed << window->archiveList().TextSRC(1, row, 2);
    EXPECT_TRUE(listed.contains("TARVO_Backup FilesDk-05_MARCH_2019_1432_BeforeRestore"))
        << listed.join(", ").toStdString();
}

// A linked register whose file another user replaced with a link of his own (in the folder the
// register's link leads to, which he may write) is refused as its save refuses it: nothing is
// restored, and the file his link leads to stays as it was.
TEST_F(RestoreWindow, ALinkOfAnotherUserWhereTheRegistersLinkLeadsIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can make a link another user owns";
    backUpThenChange();
    const QString elsewhere = programFolder() + "/../Elsewhere/";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeBytes(elsewhere + "root only", "root's");
    const QString linked = elsewhere + shell::state().CrewFileName;
    ASSERT_TRUE(QFile::link(elsewhere + "root only", linked));
    ASSERT_EQ(::lchown(QFile::encodeName(linked).constData(), 4242, 4242), 0);
    ASSERT_TRUE(QFile::remove(registerPath()));
    ASSERT_TRUE(QFile::link(linked, registerPath()));

    MessageScript boxes{lib::vbYes, lib::vbAbort, lib::vbOK};
    restoreFirstArchive(boxes);
    EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed to Restore ..."));
    EXPECT_TRUE(boxes.last().text.contains(QDir::cleanPath(linked) + " is a link of another user"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(shell::state().CrewFilesRestored, 0);
    EXPECT_EQ(fileBytes(elsewhere + "root only"), "root's");
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(markerOf(ranksPath()), "ranks v2");
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v2");
    EXPECT_EQ(hiddenIn(calcPath()), QStringList());
    EXPECT_EQ(hiddenIn(dataPath()), QStringList());
    EXPECT_EQ(hiddenIn(elsewhere), QStringList());
}

// A read-only file is refused with the box a save of it shows, and nothing is restored.
TEST_F(RestoreWindow, AReadOnlyTargetIsRefusedWithTheSavesMessage) {
    backUpThenChange();
    setMode(registerPath(), 0444);
    lib::MessageRecord saveBox;
    {
        MessageScript boxes{lib::vbAbort};
        EXPECT_FALSE(shell::SaveCrewDataBook());
        ASSERT_EQ(boxes.count(), 1);
        saveBox = boxes.last();
    }
    MessageScript boxes{lib::vbYes, lib::vbAbort, lib::vbOK};
    restoreFirstArchive(boxes);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.boxes()[1].title, saveBox.title);
    EXPECT_EQ(boxes.boxes()[1].text, saveBox.text);
    EXPECT_EQ(boxes.boxes()[1].title, "System File Error number 70 !");
    EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed to Restore ..."));
    EXPECT_TRUE(boxes.last().text.contains("read-only")) << boxes.last().text.toStdString();
    EXPECT_EQ(shell::state().CrewFilesRestored, 0);
    EXPECT_EQ(markerOf(registerPath()), "register v2");
    EXPECT_EQ(markerOf(ranksPath()), "ranks v2");
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v2");
    EXPECT_EQ(modeOf(registerPath()), 0444u);
    EXPECT_EQ(hiddenIn(calcPath()), QStringList());
    EXPECT_EQ(hiddenIn(dataPath()), QStringList());
}

// A Data folder that may not be written is refused with the box and number a save there
// shows, before anything is replaced.
TEST_F(RestoreWindow, AnUnwritableDataFolderIsRefusedWithTheSavesMessage) {
    backUpThenChange();
    setMode(dataPath(), 0555);
    MessageScript boxes{lib::vbYes, lib::vbAbort, lib::vbOK};
    {
        const filestest::WithoutPermissionOverride asAnyUser;
        ASSERT_TRUE(asAnyUser.active());
        restoreFirstArchive(boxes);
    }
    setMode(dataPath(), 0755);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.boxes()[1].title, "System File Error number 70 !");
    EXPECT_TRUE(boxes.boxes()[1].text.contains(dataPath() + ": Permission denied"))
        << boxes.boxes()[1].text.toStdString();
    EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed to Restore ..."));
    EXPECT_EQ(shell::state().CrewFilesRestored, 0);
    EXPECT_EQ(markerOf(registerPath()), "register v2");
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v2");
    EXPECT_EQ(hiddenIn(calcPath()), QStringList());
    EXPECT_EQ(hiddenIn(dataPath()), QStringList());
}

// Entries that together hold far more than a department's files are refused before a byte is
// written; the archive itself is small.
TEST_F(RestoreWindow, AnArchiveTooLargeForADepartmentIsRefusedBeforeAnythingIsWritten) {
    const QByteArray sixtyMegabytes(60 * 1024 * 1024, '\0');
    std::vector<std::pair<QString, QByteArray>> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back({QStringLiteral("BIG%1_Dk_000000000%1.c01").arg(i), sixtyMegabytes});
    entries.push_back({shell::state().CrewFileName, fileBytes(registerPath())});
    filestest::WriteRawArchive(archive("1200"), entries);
    ASSERT_LT(QFileInfo(archive("1200")).size(), 2 * 1024 * 1024);
    // The program's own limit is some GB; filling the disk to it would take the test long.
    shell::SetDepartmentLimitForTests({100, 64 * 1024 * 1024, 256 * 1024 * 1024});
    ASSERT_GT(5 * qint64(sixtyMegabytes.size()), shell::DepartmentFilesLimit().totalBytes);

    const QStringList calcsBefore = QDir(calcPath()).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray reg = fileBytes(registerPath());
    MessageScript boxes{lib::vbYes, lib::vbOK};
    restoreFirstArchive(boxes);
    shell::SetDepartmentLimitForTests({});
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed to Restore ..."));
    EXPECT_TRUE(boxes.last().text.contains("MB")) << boxes.last().text.toStdString();
    EXPECT_EQ(QDir(calcPath()).entryList(QDir::AllEntries | QDir::Hidden), calcsBefore);
    EXPECT_EQ(fileBytes(registerPath()), reg);
    EXPECT_EQ(hiddenIn(dataPath()), QStringList());
}

// A restore shows its progress (files done of all, in each of its steps) in the window and the
// status bar while the window takes no input; both go when it ends.
TEST_F(RestoreWindow, ARestoreShowsItsProgress) {
    for (int i = 0; i < 8; ++i)
        calcFile(QStringLiteral("CREW%1_Dk_000000001%1.c01").arg(i), "crew");
    backUpThenChange();
    QProgressBar bar;
    lib::InitStatusProgress(&bar);
    QStringList shown;
    bool windowTookInput = false;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int) {
        shown << window->findChild<QLabel*>("lblProgress")->text();
        windowTookInput = windowTookInput || window->isEnabled();
    });
    MessageScript boxes{lib::vbYes, lib::vbOK};
    restoreFirstArchive(boxes);
    lib::InitStatusProgress(nullptr);
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    // 13 files restored (the eight, ADAMS, BROWN, the ranks workbook, the colour file and the
    // register), each of which stood before.
    for (const QString step :
         {"Checking the Zipped File : 13 of 13", "Reading the crew files : 13 of 13",
          "Zipping the crew files : 13 of 13", "Restoring the crew files : 1 of 13",
          "Restoring the crew files : 13 of 13"})
        EXPECT_TRUE(shown.contains(step)) << step.toStdString() << "\n"
                                          << shown.join("\n").toStdString();
    EXPECT_FALSE(windowTookInput);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(window->findChild<QLabel*>("lblProgress")->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// What restores of earlier versions left is named at every start and never removed, neither by
// the start nor by a backup or restore; so is an archive's temporary file that an earlier
// version left under a visible name. A hidden temporary of the program's own pattern goes.
TEST_F(RestoreWindow, EarlierVersionsLeftoversAreNamedAndKept) {
    const QString outside = programFolder() + "/../Outside/";
    ASSERT_TRUE(QDir().mkpath(outside));
    writeBytes(outside + "keep.txt", "keep");
    for (const QString& folder : {calcPath(), dataPath()}) {
        ASSERT_TRUE(QDir().mkpath(folder + ".restore-AbC123/old"));
        writeBytes(folder + ".restore-AbC123/old/TarvoCrewDk.vts", "old copy");
    }
    writeBytes(zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip.Ab12Cd", "PK\3\4part");
    writeBytes(zipPath() + ".TARVO_Backup FilesDk-01_MAY_2026_1200.zip.0123abcd.tmp.Ab12Cd",
               "PK\3\4part");
    ASSERT_TRUE(QDir().mkpath(calcPath() + ".restore-notours"));
    ASSERT_TRUE(QFile::link(outside, calcPath() + ".restore-LnK123"));
    writeBytes(zipPath() + "notes.zip.txt", "not a leftover");
    const QStringList keptInCalcs{".restore-AbC123", ".restore-LnK123", ".restore-notours"};
    const QStringList keptInData{".restore-AbC123"};
    endProcess();
    {
        MessageScript boxes{lib::vbOK};
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(flat(boxes.last()),
                  "An interrupted restore of an earlier version of this program left these "
                  "behind in the program folder:|Calcs/.restore-AbC123|Calcs/.restore-LnK123|"
                  "Calcs/.restore-notours|Data/.restore-AbC123||They are neither used nor "
                  "removed: the crew files in place are used as they are. Move them away once you "
                  "no longer need them.");
    }
    EXPECT_EQ(hiddenIn(calcPath()), keptInCalcs);
    EXPECT_EQ(hiddenIn(dataPath()), keptInData);
    EXPECT_EQ(fileBytes(zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip.Ab12Cd"),
              "PK\3\4part");
    EXPECT_FALSE(QFile::exists(zipPath() +
                               ".TARVO_Backup FilesDk-01_MAY_2026_1200.zip.0123abcd.tmp.Ab12Cd"));

    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
    }
    window.reset();
    MessageScript boxes{lib::vbYes, lib::vbOK};
    restoreFirstArchive(boxes);
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    EXPECT_EQ(hiddenIn(calcPath()), keptInCalcs);
    EXPECT_EQ(hiddenIn(dataPath()), keptInData);
    EXPECT_EQ(fileBytes(calcPath() + ".restore-AbC123/old/TarvoCrewDk.vts"), "old copy");
    EXPECT_EQ(fileBytes(outside + "keep.txt"), "keep");
    EXPECT_EQ(fileBytes(zipPath() + "notes.zip.txt"), "not a leftover");
    for (const QString& folder : {calcPath(), dataPath()})
        QDir(folder + ".restore-AbC123").removeRecursively();
    QDir(calcPath() + ".restore-notours").removeRecursively();
    QFile::remove(calcPath() + ".restore-LnK123");
}

} // namespace
