/*
 * Tests that RestoreCrewFiles changes nothing when the archive is damaged, incomplete or
 * unplaceable, and that it skips and names entries that are not this department's files. SetUp
 * writes the current department files and one workbook. It also keeps the bytes of a workbook made
 * by writeMarkedBook as archivedBook, then deletes the scratch file. soundEntries() builds a valid
 * backup from those bytes, and each case trims, extends or patches it before WriteRawArchive
 * writes it to archive(). snapshot() is compared before and after a restore to show that no file
 * in the program folder, Calcs or Data changed.
 */
#include "files_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "shell/department_limit.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;
using Snapshot = std::map<QString, QByteArray>;

class RestoreHostile : public filestest::FilesTest {
public:
    void SetUp() override {
        FilesTest::SetUp();
        writeDeptFiles("current");
        calcFile("ADAMS_Dk_0000000001.c01", "adams current");
        const QString scratch = programFolder() + "/scratch.vts";
        writeMarkedBook(scratch, "from archive");
        // The entries need real workbook bytes. A register with other bytes is its own failing
        // case ("register that is no workbook").
        archivedBook = fileBytes(scratch);
        QFile::remove(scratch);
    }
    QString archive() const { return zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip"; }
    // A sound backup's entries, before anything hostile is added.
    Entries soundEntries() const {
        // The register is kept last, so pop_back removes it and back() replaces it in the cases
        // below.
        return {{"ADAMS_Dk_0000000001.c01", archivedBook},
                {"CrewRanksDk.v01", archivedBook},
                {"TBarColor.txt", "COLOURCOLOURCOLOUR"},
                {"TarvoCrewDk.vts", archivedBook}};
    }
    Snapshot snapshot() const {
        Snapshot files;
        // Only the top level of each folder is listed, but hidden entries and folders are
        // included. A temporary file or folder left by a failed restore would therefore change the
        // snapshot.
        for (const QString& folder : {programFolder() + "/", calcPath(), dataPath()}) {
            const QDir dir(folder);
            for (const QString& name :
                 dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
                files[folder + name] = fileBytes(folder + name);
        }
        return files;
    }
    files::RestoreResult restore() {
        return files::RestoreCrewFiles(files::DeptFiles::fromState(), archive());
    }
    QByteArray archivedBook;
};

TEST_F(RestoreHostile, DamagedOrIncompleteArchivesChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(RestoreHostile&)> make;
        const char* failure = nullptr; // what the restore says, where it is exact
    };
    // This patches the written archive's raw bytes, first asserting that the text is there. Every
    // use swaps in text of the same length, so only a name or content byte differs and the sizes
    // stay the same.
    auto replaceInArchive = [](RestoreHostile& t, const QByteArray& from, const QByteArray& to) {
        QByteArray bytes = fileBytes(t.archive());
        ASSERT_TRUE(bytes.contains(from));
        bytes.replace(from, to);
        writeBytes(t.archive(), bytes);
    };
    const Case cases[] = {
        {"no crew register",
         [](RestoreHostile& t) {
             Entries entries = t.soundEntries();
             entries.pop_back();
             filestest::WriteRawArchive(t.archive(), entries);
         }},
        {"truncated",
         [](RestoreHostile& t) {
             filestest::WriteRawArchive(t.archive(), t.soundEntries());
             const QByteArray bytes = fileBytes(t.archive());
             // Half of the bytes are kept, so the archive ends partway through.
             writeBytes(t.archive(), bytes.left(bytes.size() / 2));
         }},
        {"bad CRC",
         [&](RestoreHostile& t) {
             filestest::WriteRawArchive(t.archive(), t.soundEntries(), true);
             // The content is altered after the archive was written, so it no longer matches its
             // stored CRC.
             replaceInArchive(t, "COLOURCOLOURCOLOUR", "COLOURCOLOURCOLOuR");
         }},
        {"not a zip", [](RestoreHostile& t) { writeBytes(t.archive(), "not an archive at all"); }},
        {"empty file", [](RestoreHostile& t) { writeBytes(t.archive(), ""); }},
        {"duplicate names",
         [&](RestoreHostile& t) {
             Entries entries = t.soundEntries();
             // A distinct name is written and then patched to ADAMS_Dk, which gives two entries of
             // the same name that the writer would not produce.
             entries.push_back({"ADAMX_Dk_0000000001.c01", t.archivedBook});
             filestest::WriteRawArchive(t.archive(), entries);
             replaceInArchive(t, "ADAMX_Dk", "ADAMS_Dk");
         },
         "ADAMS_Dk_0000000001.c01 is in the archive twice"},
        {"a foreign entry twice",
         [&](RestoreHostile& t) {
             Entries entries = t.soundEntries();
             entries.push_back({"notes.txt", "a"});
             entries.push_back({"notez.txt", "b"});
             filestest::WriteRawArchive(t.archive(), entries);
             replaceInArchive(t, "notez.txt", "notes.txt");
         },
         "notes.txt is in the archive twice"},
        {"register that is no workbook",
         [](RestoreHostile& t) {
             Entries entries = t.soundEntries();
             entries.back().second = "garbage";
             filestest::WriteRawArchive(t.archive(), entries);
         }},
        {"oversized entry",
         [](RestoreHostile& t) {
             Entries entries = t.soundEntries();
             entries[0].second = QByteArray(4096, 'x');
             filestest::WriteRawArchive(t.archive(), entries);
             // The lower department limit holds only for this case, because it is reset right
             // after each restore.
             shell::SetDepartmentLimitForTests({100, 2048, 100 * 2048});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(*this);
        const Snapshot before = snapshot();
        const files::RestoreResult result = restore();
        // The limit is reset before the expectations, so a failed check cannot leave the low limit
        // for later cases.
        shell::SetDepartmentLimitForTests({});
        EXPECT_FALSE(result.restored);
        EXPECT_FALSE(result.failure.isEmpty());
        // Only cases that give a text are checked word for word; the others only need some
        // failure.
        if (c.failure) {
            EXPECT_EQ(result.failure, c.failure);
        }
        EXPECT_TRUE(result.replaced.isEmpty());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(markerOf(registerPath()), "register current");
        EXPECT_EQ(markerOf(ranksPath()), "ranks current");
    }
}

// The hostile entries sit beside a sound backup. The restore still succeeds, replacing only the
// four sound files in their archive order, and names each hostile entry as skipped.
TEST_F(RestoreHostile, EntriesThatAreNotThisDepartmentsFilesAreSkippedAndNamed) {
    // This entry's name is an absolute path inside the program folder.
    const QString outside = programFolder() + "/OUT_Dk_0000000007.c01";
    const QStringList hostile = {
        "../ESCAPE_Dk_0000000007.c01",
        outside,
        "sub\\SLASH_Dk_0000000007.c01",
        "sub/DEEP_Dk_0000000007.c01",
        "ADAMS_Dk_0000000001.c02",  // another ship
        "ADAMS_Eng_0000000001.c01", // the other department
        "NordCrewDk.vts",           // another ship's register
        "CrewRanksDk.v02",
        "CTRL\x01_Dk_0000000007.c01",
        "notes.txt",
    };
    Entries entries = soundEntries();
    for (const QString& name : hostile)
        entries.push_back({name, archivedBook});
    filestest::WriteRawArchive(archive(), entries);

    const files::RestoreResult result = restore();
    ASSERT_TRUE(result.restored) << result.failure.toStdString();
    EXPECT_EQ(result.replaced, (QStringList{"ADAMS_Dk_0000000001.c01", "CrewRanksDk.v01",
                                            "TBarColor.txt", "TarvoCrewDk.vts"}));
    // There is one skipped line per hostile name, in archive order, each starting with the entry's
    // name.
    ASSERT_EQ(result.skipped.size(), hostile.size());
    for (int i = 0; i < hostile.size(); ++i)
        EXPECT_TRUE(result.skipped[i].startsWith(hostile[i])) << result.skipped[i].toStdString();
    EXPECT_FALSE(QFile::exists(programFolder() + "/ESCAPE_Dk_0000000007.c01"));
    EXPECT_FALSE(QFile::exists(outside));
    for (const char* name :
         {"ADAMS_Dk_0000000001.c02", "ADAMS_Eng_0000000001.c01", "CrewRanksDk.v02", "notes.txt"})
        EXPECT_FALSE(QFile::exists(calcPath() + QString::fromUtf8(name))) << name;
    EXPECT_FALSE(QFile::exists(dataPath() + "NordCrewDk.vts"));
    EXPECT_EQ(markerOf(registerPath()), "from archive");
}

// A place no save may write (a folder) stops the restore before any file is written.
TEST_F(RestoreHostile, AFileThatCannotBeReplacedStopsTheRestoreBeforeAnyIsWritten) {
    // The colour entry comes after the ADAMS workbook and the ranks workbook. Those two staying
    // unchanged shows the folder is found before any file is written.
    filestest::WriteRawArchive(archive(), soundEntries());
    // The colour file's place is taken by a folder.
    QFile::remove(colourPath());
    ASSERT_TRUE(QDir().mkpath(colourPath()));
    const Snapshot before = snapshot();
    const files::RestoreResult result = restore();
    EXPECT_FALSE(result.restored);
    EXPECT_TRUE(result.failure.contains("TBarColor.txt")) << result.failure.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams current");
    EXPECT_EQ(markerOf(ranksPath()), "ranks current");
}

} // namespace
