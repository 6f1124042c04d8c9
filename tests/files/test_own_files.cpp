// Every file the program makes is its user's alone to write, whatever the umask, and the files
// it trusts (archives, the restore marker) are refused when they are another user's or another
// user may write them: nothing of his is put in place.
#include "files_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "lib/files.h"
#include "sheet/book.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class OwnFiles : public filestest::FilesTest {
protected:
    void TearDown() override {
        files::SetRestoreOperationHookForTests({});
        FilesTest::TearDown();
    }
    QString archive(const QString& stem) const { return zipPath() + stem + ".zip"; }
};

TEST_F(OwnFiles, UnderAnOpenUmaskEveryFileTheProgramMakesIsWrittenByItsUserAlone) {
    writeDeptFiles("before");
    calcFile("ADAMS_Dk_0000000001.c01", "adams");
    const QString outside = QDir::cleanPath(programFolder() + "/../Stick") + "/";
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(desktopPath()));
    endProcess();
    QFile::remove(dataPath() + "Tarvorest.lock");

    const mode_t umaskBefore = ::umask(0);
    std::map<QString, mode_t> made; // each file the program made, as it was made
    {
        lib::MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    }
    made[dataPath() + "Tarvorest.lock"] = modeOf(dataPath() + "Tarvorest.lock");
    const files::DeptFiles dept = files::DeptFiles::fromState();
    const QString backup = archive("TARVO_Backup FilesDk-01_MAY_2026_1200");
    ASSERT_TRUE(files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), backup).written);
    made[backup] = modeOf(backup);
    // Restored from elsewhere: the copy the marker names, the archive of the files it replaces,
    // the marker and every file restored.
    const QString stick = outside + "TARVO_Backup FilesDk-02_MAY_2026_1200.zip";
    ASSERT_TRUE(QFile::copy(backup, stick));
    files::SetRestoreOperationHookForTests([&] {
        for (const QString& folder : {zipPath(), dataPath()})
            for (const QFileInfo& each : QDir(folder).entryInfoList(QDir::Files))
                made[each.absoluteFilePath()] = modeOf(each.absoluteFilePath());
    });
    const files::RestoreResult restored = files::RestoreCrewFiles(dept, stick);
    files::SetRestoreOperationHookForTests({});
    ASSERT_TRUE(restored.restored) << restored.failure.toStdString();
    EXPECT_TRUE(made.count(dataPath() + "RestoreInProgress.txt"));
    EXPECT_TRUE(made.count(zipPath() + "TARVO_Backup FilesDk-02_MAY_2026_1200_Copy.zip"));
    EXPECT_TRUE(made.count(zipPath() + restored.beforeRestore));
    for (const QString& path :
         {registerPath(), ranksPath(), colourPath(), calcPath() + "ADAMS_Dk_0000000001.c01"})
        made[path] = modeOf(path);
    // An import's copy, a report's Excel file and a copy on the Desktop.
    const QString imported = archive("TARVO_Backup FilesDk-03_MAY_2026_1200");
    ASSERT_TRUE(QFile::copy(backup, outside + "import.zip"));
    ASSERT_TRUE(
        lib::CopyFileTo(outside + "import.zip", imported, false, nullptr, sheet::LinkUse::Refuse));
    made[imported] = modeOf(imported);
    sheet::Book report;
    report.SetTextSRC(1, 1, 1, "report");
    report.Write(excelPath() + "report.xls", sheet::kFileTypeExcel97);
    made[excelPath() + "report.xls"] = modeOf(excelPath() + "report.xls");
    ASSERT_TRUE(lib::CopyFileTo(excelPath() + "report.xls", desktopPath() + "/report.xls", false));
    made[desktopPath() + "/report.xls"] = modeOf(desktopPath() + "/report.xls");
    ::umask(umaskBefore);

    for (const auto& [path, mode] : made) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_NE(mode, 0u);
        EXPECT_EQ(mode & 022, 0u) << std::oct << mode;
    }
    // No other user may open the lock file, let alone lock it.
    EXPECT_EQ(made[dataPath() + "Tarvorest.lock"], 0600u);
}

} // namespace
