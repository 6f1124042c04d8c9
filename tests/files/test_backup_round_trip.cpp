/*
 * Drives the crew backup and restore end to end on the fixture's program folder. Each test builds
 * workbooks and department files through the FilesTest helpers, then does one of two things. It
 * passes ZipCrewFiles the list that ListDeptCalcFiles gives and reads the archive back with
 * unzipList and unzipEntry. Or it runs RestoreCrewFiles on that archive and compares bytes and
 * markers. DeptFiles::fromState() reads the department from shell::state(), so a test that
 * switches department must change the state before backUp() runs. Count and size limits come from
 * SetDepartmentLimitForTests, which only the limit test sets.
 */
#include "files_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "files/dept_files.h"
#include "lib/numbers.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

using files::DeptFiles;

// Each test starts with two deck workbooks, one engine workbook and one deck workbook with another
// ship's extension. A listing therefore shows both the department filter and the extension filter.
// writeDeptFiles tags the ranks and colour files with the version given, and the restore test
// checks those tags.
class BackupRoundTrip : public filestest::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        writeDeptFiles(QStringLiteral("v1"));
        calcFile(QStringLiteral("BROWN_Dk_0000000002.c01"), QStringLiteral("brown v1"));
        calcFile(QStringLiteral("ADAMS_Dk_0000000001.c01"), QStringLiteral("adams v1"));
        calcFile(QStringLiteral("CLARK_Eng_0000000003.c01"), QStringLiteral("clark engine"));
        // The c02 ending belongs to another ship, so this file must never enter a deck listing
        // made with c01.
        calcFile(QStringLiteral("DAVIS_Dk_0000000004.c02"), QStringLiteral("davis ship 2"));
    }
    // One fixed name, so every backUp() in a test writes over the same path; the replacement test
    // depends on this.
    QString archive() const {
        return zipPath() + QStringLiteral("TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
    }
    // DeptFiles is rebuilt from the state on each call, so any state change made before the call
    // takes effect.
    files::BackupResult backUp() {
        const DeptFiles dept = DeptFiles::fromState();
        return files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), archive());
    }
};

TEST_F(BackupRoundTrip, ArchiveHoldsTheDepartmentsFilesUnderBareNamesInOrder) {
    const files::BackupResult result = backUp();
    ASSERT_TRUE(result.written) << result.failure.toStdString();
    EXPECT_TRUE(result.notAdded.isEmpty());
    const QStringList expected = {"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01",
                                  "CrewRanksDk.v01", "TBarColor.txt", "TarvoCrewDk.vts"};
    EXPECT_EQ(unzipList(archive()), expected);
    for (const QString& name : expected) {
        // Only the register is taken from the data folder; the ranks and colour files sit beside
        // the workbooks in the calcs folder.
        const QString source = (name == "TarvoCrewDk.vts" ? dataPath() : calcPath()) + name;
        EXPECT_EQ(unzipEntry(archive(), name), fileBytes(source)) << name.toStdString();
    }
}

TEST_F(BackupRoundTrip, EngineDepartmentTakesOnlyItsOwnFiles) {
    shell::ProgramState& s = shell::state();
    // All four fields are switched together because DeptFiles::fromState reads them. The colour
    // file keeps one name for both departments, as the expected list shows.
    s.CurDept = 1;
    s.DeptShort = "Eng";
    s.CrewFileName = "TarvoCrewEng.vts";
    s.CrewRanksFileName = "CrewRanksEng.v01";
    writeDeptFiles("engine");
    ASSERT_TRUE(backUp().written);
    EXPECT_EQ(unzipList(archive()), (QStringList{"CLARK_Eng_0000000003.c01", "CrewRanksEng.v01",
                                                 "TBarColor.txt", "TarvoCrewEng.vts"}));
}

// A department file that is missing is left out without a word. A listed workbook that cannot be
// read is named in notAdded with its reason, and the archive is still written.
TEST_F(BackupRoundTrip, MissingRanksAndColourAreLeftOutUnreadableCalcIsNamed) {
    QFile::remove(ranksPath());
    QFile::remove(colourPath());
    const DeptFiles dept = DeptFiles::fromState();
    QStringList listed = files::ListDeptCalcFiles(dept);
    // Listed, then gone before the backup reads it.
    listed << "GONE_Dk_0000000009.c01";
    const files::BackupResult result = files::ZipCrewFiles(dept, listed, archive());
    ASSERT_TRUE(result.written);
    EXPECT_EQ(result.notAdded, QStringList{"GONE_Dk_0000000009.c01 (cannot be read)"});
    EXPECT_EQ(unzipList(archive()), (QStringList{"ADAMS_Dk_0000000001.c01",
                                                 "BROWN_Dk_0000000002.c01", "TarvoCrewDk.vts"}));
}

// Backup and restore tell crew workbooks by one rule: what the backup archives, the restore
// gives back, and what looks like a crew workbook but is none (a copy, an old one, a name with
// a line break) the backup names as left out instead of archiving what the restore would skip.
TEST_F(BackupRoundTrip, OddNamesAreRestoredOrNamedAsLeftOut) {
    const QStringList odd = {"ADAMS_Dk_0000000001 (copy).c01",  "ADAMS_Dk_0000000001 - Copy.c01",
                             "ADAMS_Dk_0000000001.old.c01",     "ADA\nMS_Dk_0000000001.c01",
                             "Copy of ADAMS_Dk_0000000001.c01", "A_Dk_1.c01",
                             "ADAMS_Dk_00000000011.c01",        "\tADAMS_Dk_0000000001.c01"};
    // Names the rule accepts even though they hold an underscore, an apostrophe, spaces or a
    // single letter.
    const QStringList kept = {"O_NEIL_Dk_0000000006.c01", "VAN DER BE_Dk_0000000007.c01",
                              "X_Dk_0000000008.c01", "O'BRIEN_Dk_0000000009.c01"};
    for (const QString& name : odd + kept)
        calcFile(name, name + " v1");
    const files::BackupResult result = backUp();
    ASSERT_TRUE(result.written) << result.failure.toStdString();
    const QStringList archived = unzipList(archive());
    for (const QString& name : odd) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(archived.contains(name));
        EXPECT_TRUE(result.notAdded.contains(name + " (not named as a crew workbook)"))
            << result.notAdded.join(" | ").toStdString();
    }
    // Equal counts show that no kept name was reported as left out.
    EXPECT_EQ(result.notAdded.size(), odd.size());
    for (const QString& name : kept)
        EXPECT_TRUE(archived.contains(name)) << name.toStdString();

    // Every file, ADAMS from SetUp included, is rewritten as v2 after the backup. Its marker then
    // tells a restored file from one the restore left alone.
    for (const QString& name : odd + kept + QStringList{"ADAMS_Dk_0000000001.c01"})
        calcFile(name, name + " v2");
    const files::RestoreResult restored =
        files::RestoreCrewFiles(DeptFiles::fromState(), archive());
    ASSERT_TRUE(restored.restored) << restored.failure.toStdString();
    EXPECT_EQ(restored.skipped, QStringList());
    for (const QString& name : kept)
        EXPECT_EQ(markerOf(calcPath() + name), name + " v1");
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v1");
    // What the backup named as left out is left as it is.
    for (const QString& name : odd)
        EXPECT_EQ(markerOf(calcPath() + name), name + " v2");
}

TEST_F(BackupRoundTrip, EveryCalcFileGoesInBeyondOneHundredAndOne) {
    // Ten-digit padding gives the crew id the rule requires; without it none of these would be
    // listed.
    for (int i = 10; i < 110; ++i)
        calcFile(QStringLiteral("CREW_Dk_%1.c01").arg(lib::ZeroPad(i, 10)), QString::number(i));
    ASSERT_TRUE(backUp().written);
    const QStringList names = unzipList(archive());
    // The 100 new workbooks and ADAMS and BROWN make 102, and the ranks, colour and register files
    // make 3 more.
    EXPECT_EQ(names.size(), 102 + 3);
    EXPECT_TRUE(names.contains("CREW_Dk_0000000109.c01"));
}

TEST_F(BackupRoundTrip, ASecondArchiveOfTheSameNameReplacesTheFirstWhole) {
    ASSERT_TRUE(backUp().written);
    // If the second backup added to the first archive, BROWN would still be listed; its absence
    // shows the archive was written anew.
    QFile::remove(calcPath() + "BROWN_Dk_0000000002.c01");
    ASSERT_TRUE(backUp().written);
    EXPECT_EQ(unzipList(archive()), (QStringList{"ADAMS_Dk_0000000001.c01", "CrewRanksDk.v01",
                                                 "TBarColor.txt", "TarvoCrewDk.vts"}));
}

TEST_F(BackupRoundTrip, ArchiveThatCannotBeWrittenIsReported) {
    const DeptFiles dept = DeptFiles::fromState();
    // The parent folder does not exist, so the archive cannot be created and the result must carry
    // a reason.
    const files::BackupResult result = files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept),
                                                           programFolder() + "/NoSuchFolder/x.zip");
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.failure.isEmpty());
}

TEST_F(BackupRoundTrip, RestoreGivesBackTheBackedUpFilesAndLeavesOthers) {
    ASSERT_TRUE(backUp().written);
    const QByteArray adams = fileBytes(calcPath() + "ADAMS_Dk_0000000001.c01");
    const QByteArray reg = fileBytes(registerPath());

    // Work after the backup: a changed member, a lost one, a new one, new department files.
    calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    QFile::remove(calcPath() + "BROWN_Dk_0000000002.c01");
    calcFile("EVANS_Dk_0000000005.c01", "evans new");
    writeDeptFiles("v2");
    // The engine workbook's bytes are taken here to show that restoring a deck archive does not
    // touch it.
    const QByteArray engine = fileBytes(calcPath() + "CLARK_Eng_0000000003.c01");

    const files::RestoreResult result = files::RestoreCrewFiles(DeptFiles::fromState(), archive());
    ASSERT_TRUE(result.restored) << result.failure.toStdString();
    EXPECT_TRUE(result.skipped.isEmpty());
    EXPECT_EQ(fileBytes(calcPath() + "ADAMS_Dk_0000000001.c01"), adams);
    EXPECT_EQ(markerOf(calcPath() + "BROWN_Dk_0000000002.c01"), "brown v1");
    // The register is compared byte for byte, since it carries no marker.
    EXPECT_EQ(fileBytes(registerPath()), reg);
    EXPECT_EQ(markerOf(ranksPath()), "ranks v1");
    EXPECT_EQ(fileBytes(colourPath()), filestest::ColourFileBytes("v1"));
    EXPECT_EQ(markerOf(calcPath() + "EVANS_Dk_0000000005.c01"), "evans new");
    EXPECT_EQ(fileBytes(calcPath() + "CLARK_Eng_0000000003.c01"), engine);
    // No working folders are left behind.
    EXPECT_EQ(QDir(calcPath()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(QDir(dataPath()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// A backup holds no more than a restore takes back: a department at the limit is backed up and
// restored; one file more, one file larger or one byte more together, and the backup refuses
// before it writes anything.
TEST_F(BackupRoundTrip, ADepartmentAtTheLimitRestoresAndOneOverItIsNotBackedUp) {
    // These five are exactly what this department's backup holds, so their count, largest size and
    // total give a limit it meets exactly.
    const QStringList paths = {calcPath() + "ADAMS_Dk_0000000001.c01",
                               calcPath() + "BROWN_Dk_0000000002.c01", ranksPath(), colourPath(),
                               registerPath()};
    qint64 total = 0, largest = 0;
    for (const QString& path : paths) {
        total += QFileInfo(path).size();
        largest = std::max(largest, QFileInfo(path).size());
    }
    // One added byte must leave the colour file no larger than the largest file, so that the "one
    // byte more together" case trips only the total.
    ASSERT_GT(largest, QFileInfo(colourPath()).size() + 1);
    // The limit is given as file count, largest file, total bytes, all equal to what the
    // department holds now.
    shell::SetDepartmentLimitForTests({int(paths.size()), largest, total});
    ASSERT_TRUE(backUp().written);
    calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    const files::RestoreResult restored =
        files::RestoreCrewFiles(DeptFiles::fromState(), archive());
    ASSERT_TRUE(restored.restored) << restored.failure.toStdString();
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v1");
    // The files it replaced are kept in an archive of their own, within the same limit.
    ASSERT_FALSE(restored.beforeRestore.isEmpty());
    // Removing both archives leaves the zip folder empty, which the check in each refused case
    // below depends on.
    ASSERT_TRUE(QFile::remove(zipPath() + restored.beforeRestore));
    ASSERT_TRUE(QFile::remove(archive()));

    const QByteArray colour = fileBytes(colourPath());
    struct Case {
        const char* what;
        std::function<void()> change;
        QString failure;
    };
    const Case cases[] = {
        {"one file more", [&] { calcFile("EVANS_Dk_0000000005.c01", "evans"); },
         "The department has 6 files, more than the 5 that one backup can hold and restore."},
        {"one file larger",
         [&] {
             // Pads the colour file to one byte past the largest. For example, 20 bytes of colour
             // and a largest of 100 gives 81 spaces and a 101-byte file.
             writeBytes(colourPath(), colour + QByteArray(int(largest) + 1 - colour.size(), ' '));
         },
         "TBarColor.txt holds "},
        {"one byte more together", [&] { writeBytes(colourPath(), colour + ' '); },
         "The department's files hold "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const files::BackupResult result = backUp();
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.failure.startsWith(c.failure)) << result.failure.toStdString();
        EXPECT_TRUE(result.failure.contains("one backup can hold and restore"))
            << result.failure.toStdString();
        // An empty zip folder shows the refusal came before any archive, even a partial one, was
        // written.
        EXPECT_EQ(QDir(zipPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        // Each change is undone, so the next case starts again from a department exactly at the
        // limit.
        QFile::remove(calcPath() + "EVANS_Dk_0000000005.c01");
        writeBytes(colourPath(), colour);
    }
    // The same limit holds for an archive from elsewhere: one file over it is not restored.
    calcFile("EVANS_Dk_0000000005.c01", "evans");
    // With no test limit, the six-file department is backed up so that the restore side can be
    // tried on it.
    shell::SetDepartmentLimitForTests({});
    ASSERT_TRUE(backUp().written);
    // The total is doubled so that only the file count can make the restore refuse.
    shell::SetDepartmentLimitForTests({int(paths.size()), largest, 2 * total});
    const files::RestoreResult refused = files::RestoreCrewFiles(DeptFiles::fromState(), archive());
    EXPECT_FALSE(refused.restored);
    EXPECT_EQ(refused.failure, "the Zipped File holds 6 files of the department, more than the 5 "
                               "a department's files can take");
}

} // namespace
