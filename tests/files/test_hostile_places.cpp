// Every operation that writes, reads or removes a department's files, met by something that
// is no regular file in a file's place: each one ends in bounded time, changes nothing outside
// the program folder, leaves the thing as it was and says so to the user.
#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/crew_restore.h"
#include "files/delete/delete_window.h"
#include "files/export/export_window.h"
#include "files/export/export_xls.h"
#include "files/import/import_window.h"
#include "files/kind_options.h"
#include "files/zip_bkup_files/archive_list.h"
#include "shell/crew_register.h"
#include "shell/program_state.h"
#include "shell/restore_recovery.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using filestest::Hostile;
using filestest::HostileKind;
using lib::MessageScript;
using shelltest::flat;

// The first crew workbook: the export case copies it, and the delete and list cases expect it to
// stay listed.
const QString kAdams = QStringLiteral("ADAMS_Dk_0000000001.c01");
// The crew workbook whose place the delete and list cases plant; neither listing may show it.
const QString kDavis = QStringLiteral("DAVIS_Dk_0000000004.c01");
// The archive SetUp writes to the backup folder. It is the only department archive the list case
// expects, and the restore case's direct call reads it.
const QString kArchive = QStringLiteral("TARVO_Backup FilesDk-01_MAY_2026_1200.zip");
// Planted by the list case beside the archive, so listing must pass over it.
const QString kOtherArchive = QStringLiteral("TARVO_Backup FilesDk-02_MAY_2026_1200.zip");
// SetUp writes this on the stick. The import case copies it into the backup folder, and that
// destination is where the hostile thing is planted.
const QString kImported = QStringLiteral("TARVO_Backup FilesDk-03_MAY_2026_1200.zip");

// A case's time limit: far above what any of them takes, even with the sanitizers.
constexpr int kSeconds = 60;

// Adds to the backup window fixture the folders beside the program folder, the planting of hostile
// things, a restart between cases, and helpers that read the message script and the file lists of
// the export and delete windows.
class HostilePlaces : public filestest::BackupWindow {
public:
    // The table's operations drive the fixture from outside it.
    using BackupWindow::archive;
    using BackupWindow::calcPath;
    using BackupWindow::click;
    using BackupWindow::desktopPath;
    using BackupWindow::fileBytes;
    using BackupWindow::keyOnArchiveRow;
    using BackupWindow::markerOf;
    using BackupWindow::open;
    using BackupWindow::programFolder;
    using BackupWindow::ranksPath;
    using BackupWindow::registerPath;
    using BackupWindow::startUp;
    using BackupWindow::window;
    using BackupWindow::zipPath;

protected:
    // Creates the three sibling folders. It puts keep.txt in the outside folder so its tree has
    // content to compare. It then builds an archive whose workbooks carry the marker "from
    // archive", which lets the restore case tell whether the register was overwritten.
    void SetUp() override {
        BackupWindow::SetUp();
        for (const QString& folder : {outside(), elsewhere(), stick()})
            ASSERT_TRUE(QDir().mkpath(folder));
        writeBytes(outside() + "/keep.txt", "keep");
        writeBytes(stick() + "/" + kImported, "archive from the stick");
        // The scratch workbook is written only to capture its bytes. It is removed straight away
        // so it does not stay among the program folder's files.
        const QString scratch = programFolder() + "/scratch.vts";
        writeMarkedBook(scratch, "from archive");
        const QByteArray book = fileBytes(scratch);
        QFile::remove(scratch);
        // The archive holds the first crew workbook, the ranks file, a colour text and the crew
        // file; the three workbooks all carry the same marked bytes.
        filestest::WriteRawArchive(zipPath() + kArchive, {{kAdams, book},
                                                          {shell::state().CrewRanksFileName, book},
                                                          {"TBarColor.txt", "colour\r\n"},
                                                          {shell::state().CrewFileName, book}});
    }
    // Clears the export confirmation hook so a lambda that clicks Proceed never outlives the case
    // that set it.
    void TearDown() override {
        files::ExportXls::setTestHook({});
        BackupWindow::TearDown();
    }

public:
    // Beside the program folder, inside the test's own folder.
    QString outside() const { return QDir::cleanPath(programFolder() + "/../Outside"); }
    // Dangling links are pointed at names in this folder, so whatever a write through them creates
    // can be checked and removed.
    QString elsewhere() const { return QDir::cleanPath(programFolder() + "/../Elsewhere"); }
    // The folder the import window browses to; it holds the archive to import.
    QString stick() const { return QDir::cleanPath(programFolder() + "/../Stick"); }
    QString selectionPath() const { return calcPath() + "ShipProgID.vts"; }
    // Where a dangling link at path points: a name of its own in the folder elsewhere.
    QString missingTargetOf(const QString& path) const {
        return elsewhere() + "/" + QFileInfo(path).fileName();
    }
    // Removes whatever is at the path first, so each case starts from an empty place. Returns
    // false when this kind cannot be made here, which the main loop treats as a skip.
    bool plant(Hostile kind, const QString& path) {
        RemoveEntryAt(path);
        return filestest::PlantHostile(kind, path, outside(), missingTargetOf(path));
    }
    static void RemoveEntryAt(const QString& path) { filestest::RemoveEntry(path); }
    // Drops the window and ends the process before starting again, so each case meets a freshly
    // started program.
    void restart() {
        window.reset();
        endProcess();
        // The archives of the files in place that restores made.
        for (const QString& name : QDir(zipPath()).entryList({"*_BeforeRestore*.zip"}))
            QFile::remove(zipPath() + name);
        MessageScript none;
        ASSERT_EQ(startUp(), shell::StartupResult::Ok);
        // A case may leave the Desktop removed: the case that plants a hostile thing where the
        // Desktop folder belongs deletes it afterwards. Each case therefore gets it back here.
        QDir().mkpath(desktopPath());
    }
    // Some box of the script names the file and says what is wrong with it.
    static bool named(const MessageScript& boxes, const QString& path) {
        // Matches on the file name together with one of the refusal phrases. Two of the phrases
        // carry the full path instead of only the name.
        const QString name = QFileInfo(path).fileName();
        for (const lib::MessageRecord& box : boxes.boxes()) {
            if (box.text.contains(name) &&
                (box.text.contains("is not a regular file") || box.text.contains("is a folder") ||
                 box.text.contains("is not a folder") || box.text.contains("cannot be read") ||
                 box.text.contains(path + " is not a file") ||
                 box.text.contains("Cannot read " + path + ": ")))
                return true;
        }
        return false;
    }
    // Joins each box's title and flattened text, one per line, for failure messages.
    static QString texts(const MessageScript& boxes) {
        QStringList all;
        for (const lib::MessageRecord& box : boxes.boxes())
            all << box.title + ": " + flat(box);
        return all.join("\n");
    }
    // Reads the names shown in the file list of an export or delete window, in list order.
    template <class W> static QStringList listed(W& window) {
        QStringList names;
        for (int i = 0; i < window.files().list()->count(); ++i)
            names << window.files().list()->item(i)->text();
        return names;
    }
    // Clicks 8 pixels in from the option's left edge, at half its height.
    template <class W> static void chooseKind(W& window, int index) {
        QTest::mouseClick(window.files().option(index), Qt::LeftButton, {},
                          QPoint(8, window.files().option(index)->height() / 2));
    }
};

// One operation of the table: the places it meets the hostile thing at, and what it does
// there. refused tells whether the thing is one the operation must refuse: a link that points
// nowhere is, for a save, a file not made yet, and the save writes through it.
struct Operation {
    // Label used in the trace of each case.
    const char* what;
    // Called after the restart, so the paths come from the freshly started program's state.
    std::function<QStringList(HostilePlaces&)> places;
    std::function<void(HostilePlaces&, const QStringList& places, bool refused)> run;
    // When false, a link that points nowhere is refused like every other hostile kind, and no file
    // may appear at its target.
    bool writesThroughDanglingLinks = true;
    bool startsTheProgram = false; // the program is not running when the case begins
    bool folderPlace = false;      // a folder, or a link to one, is what belongs there
};

// Copies the first crew workbook to the Desktop through the export window.
void ExportFirstCrewFile(HostilePlaces& t, const QStringList& places, bool refused) {
    // Kind 0 lists the crew workbooks. The assertion checks that the first listed name is the one
    // whose Desktop place is planted.
    files::Export window;
    window.show();
    t.chooseKind(window, 0);
    ASSERT_EQ(t.listed(window).value(0), kAdams);
    // Clicks Proceed on the confirmation so the export goes on without waiting for a user.
    files::ExportXls::setTestHook([](files::ExportXls& confirm) {
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    MessageScript boxes;
    if (refused)
        boxes.answer(lib::vbOK);
    {
        filestest::HangGuard guard("export", kSeconds);
        // Return on the list starts the export of the current row.
        QTest::keyClick(window.files().list(), Qt::Key_Return);
    }
    // Cleared at once so the following cases are not confirmed by this hook.
    files::ExportXls::setTestHook({});
    if (refused) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(flat(boxes.last())
                        .startsWith("File Export Failed !!|" + kAdams +
                                    "|could not be copied to the Desktop|"));
        // places[0] is either the Desktop copy of the workbook or the Desktop itself, depending on
        // the case.
        EXPECT_TRUE(t.named(boxes, places[0])) << t.texts(boxes).toStdString();
    } else {
        EXPECT_EQ(boxes.count(), 0) << t.texts(boxes).toStdString();
    }
}

// Runs every operation against every hostile kind. For each pair it checks that the outside tree
// is unchanged, that each place keeps its kind, and that a file appears at a dangling link's
// target only when the operation is allowed to write through it.
TEST_F(HostilePlaces, EveryOperationRefusesWhatIsNoRegularFileInAFilesPlace) {
    const Operation operations[] = {
        {"first start",
         [](HostilePlaces& t) {
             return QStringList{t.registerPath(), t.ranksPath(), t.selectionPath()};
         },
         [](HostilePlaces& t, const QStringList& places, bool refused) {
             // One box for each of the three files, each left with Abort.
             MessageScript boxes;
             // Abort is answered to each of the three boxes; when the places are not refused, no
             // box is expected.
             if (refused)
                 boxes.answer(lib::vbAbort).answer(lib::vbAbort).answer(lib::vbAbort);
             shell::StartupResult started;
             {
                 filestest::HangGuard guard("first start", kSeconds);
                 started = t.startUp();
             }
             // Start-up succeeds even when all three files are refused; only the crew book stays
             // unloaded.
             EXPECT_EQ(started, shell::StartupResult::Ok);
             if (refused) {
                 EXPECT_EQ(boxes.count(), 3) << texts(boxes).toStdString();
                 for (const QString& place : places)
                     EXPECT_TRUE(named(boxes, place)) << place.toStdString() << "\n"
                                                      << texts(boxes).toStdString();
                 EXPECT_FALSE(shell::state().CrewBookLoaded);
             } else {
                 EXPECT_EQ(boxes.count(), 0) << texts(boxes).toStdString();
             }
         },
         // A link that points nowhere stands in the way: no file is laid out through it.
         false, true},
        {"save of the crew register",
         [](HostilePlaces& t) { return QStringList{t.registerPath()}; },
         [](HostilePlaces&, const QStringList& places, bool refused) {
             MessageScript boxes;
             if (refused)
                 boxes.answer(lib::vbAbort);
             bool saved = false;
             {
                 filestest::HangGuard guard("save", kSeconds);
                 // Returns true only when the register's place accepted the write: a dangling link
                 // gets the file at its target.
                 saved = shell::SaveCrewDataBook();
             }
             EXPECT_EQ(saved, !refused);
             if (refused) {
                 EXPECT_TRUE(named(boxes, places[0])) << texts(boxes).toStdString();
             }
         }},
        {"restore", [](HostilePlaces& t) { return QStringList{t.ranksPath()}; },
         [](HostilePlaces& t, const QStringList& places, bool refused) {
             // Mode 1 is restore. Return on archive row 1 chooses the archive, and Yes confirms
             // it.
             t.open();
             t.click("cmdMode1");
             t.keyOnArchiveRow(1, Qt::Key_Return);
             MessageScript boxes{lib::vbYes};
             if (refused)
                 boxes.answer(lib::vbAbort);
             // Every run ends with one OK box: the failure report or the restored notice.
             boxes.answer(lib::vbOK);
             {
                 filestest::HangGuard guard("restore", kSeconds);
                 t.click("cmdStart");
             }
             ASSERT_EQ(boxes.count(), refused ? 3 : 2) << texts(boxes).toStdString();
             if (refused) {
                 EXPECT_EQ(boxes.boxes()[1].title, "System File Error number 75 !");
                 EXPECT_TRUE(named(boxes, places[0])) << texts(boxes).toStdString();
                 EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed"));
                 // The ranks file was refused, so the register must not have taken the archive's
                 // workbook either.
                 EXPECT_NE(t.markerOf(t.registerPath()), "from archive");
             } else {
                 EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
             }
             t.window.reset();
         }},
        {"import", [](HostilePlaces& t) { return QStringList{t.zipPath() + kImported}; },
         [](HostilePlaces& t, const QStringList& places, bool refused) {
             files::Import window;
             window.show();
             // Browsing to the stick and double-clicking the archive selects it; import is only
             // enabled after that.
             filestest::BrowseImportTo(window, t.stick());
             filestest::DoubleClickItem(window.findChild<QListWidget*>("FileView"), kImported);
             auto* importButton = window.findChild<QPushButton*>("cmdImport");
             ASSERT_TRUE(importButton->isEnabled());
             MessageScript boxes;
             if (refused)
                 boxes.answer(lib::vbOK);
             {
                 filestest::HangGuard guard("import", kSeconds);
                 QTest::mouseClick(importButton, Qt::LeftButton);
             }
             // The window's label reports the outcome as well as any box.
             const QString verdict = window.findChild<QLabel*>("lblCopyFile")->text();
             if (refused) {
                 EXPECT_EQ(verdict, "Imported File Copy Failed !! ");
                 ASSERT_EQ(boxes.count(), 1);
                 EXPECT_TRUE(flat(boxes.last()).startsWith("Imported File Copy Failed !!|"));
                 EXPECT_TRUE(named(boxes, places[0])) << texts(boxes).toStdString();
             } else {
                 EXPECT_EQ(verdict, "File Imported Successfully !!");
                 EXPECT_EQ(boxes.count(), 0);
             }
         }},
        {"export", [](HostilePlaces& t) { return QStringList{t.desktopPath() + kAdams}; },
         ExportFirstCrewFile},
        {"export to a Desktop that is no folder",
         [](HostilePlaces& t) { return QStringList{QDir::cleanPath(t.desktopPath())}; },
         ExportFirstCrewFile, false, false, true},
        {"backup", [](HostilePlaces& t) { return QStringList{t.archive("1432")}; },
         [](HostilePlaces& t, const QStringList& places, bool refused) {
             // Mode 0 is backup. Success and refusal each end in exactly one box, answered OK.
             t.open();
             t.click("cmdMode0");
             MessageScript boxes{lib::vbOK};
             {
                 filestest::HangGuard guard("backup", kSeconds);
                 t.click("cmdStart");
             }
             ASSERT_EQ(boxes.count(), 1) << texts(boxes).toStdString();
             if (refused) {
                 EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Files NOT Zipped !!|"));
                 EXPECT_TRUE(named(boxes, places[0])) << texts(boxes).toStdString();
             } else {
                 EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Files Zipped and Saved"));
             }
             t.window.reset();
         }},
        {"delete", [](HostilePlaces& t) { return QStringList{t.calcPath() + kDavis}; },
         [](HostilePlaces&, const QStringList&, bool) {
             // Nothing is planted-dependent here: whatever the kind, the planted workbook must be
             // left out of the list. Answering No keeps the files, so the case cannot delete
             // anything.
             files::Delete window;
             window.show();
             MessageScript boxes{lib::vbNo};
             {
                 filestest::HangGuard guard("delete", kSeconds);
                 chooseKind(window, 0);
                 // Only the regular files are offered; the first one is asked about, and kept.
                 EXPECT_EQ(listed(window), (QStringList{kAdams, "BROWN_Dk_0000000002.c01"}));
                 QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
             }
             EXPECT_EQ(boxes.count(), 1);
         },
         false},
        {"start-up replay",
         [](HostilePlaces& t) {
             return QStringList{t.programFolder() + "/Data/" +
                                QString::fromUtf16(shell::kRestoreMarkerName)};
         },
         [](HostilePlaces& t, const QStringList&, bool) {
             // Start-up meets the planted restore marker and reports it in one box. It still
             // starts, and the box is answered OK.
             MessageScript boxes{lib::vbOK};
             {
                 filestest::HangGuard guard("start-up replay", kSeconds);
                 ASSERT_EQ(t.startUp(), shell::StartupResult::Ok);
             }
             ASSERT_EQ(boxes.count(), 1) << texts(boxes).toStdString();
             // Named, with the words to remove it; never removed by the program.
             EXPECT_TRUE(flat(boxes.last()).startsWith("Data/RestoreInProgress.txt is "))
                 << texts(boxes).toStdString();
             EXPECT_TRUE(flat(boxes.last())
                             .endsWith("The program never removes it: remove it yourself, then "
                                       "start the program again."))
                 << texts(boxes).toStdString();
             // No restore writes a marker through it, nor any crew file.
             const QByteArray crewRegister = t.fileBytes(t.registerPath());
             // A restore called directly, with the marker's place still hostile, must fail with
             // the very text start-up showed and leave the register's bytes unchanged.
             const files::RestoreResult result =
                 files::RestoreCrewFiles(files::DeptFiles::fromState(), t.zipPath() + kArchive);
             EXPECT_FALSE(result.restored);
             EXPECT_EQ(result.failure, boxes.last().text);
             EXPECT_EQ(t.fileBytes(t.registerPath()), crewRegister);
         },
         false, true},
        {"list",
         [](HostilePlaces& t) {
             return QStringList{t.calcPath() + kDavis, t.zipPath() + kOtherArchive};
         },
         [](HostilePlaces& t, const QStringList& places, bool) {
             filestest::HangGuard guard("list", kSeconds);
             // The listing runs inside the guard, so a listing that hangs on a planted entry fails
             // the case.
             const files::DeptFiles dept = files::DeptFiles::fromState();
             EXPECT_EQ(files::ListDeptCalcFiles(dept),
                       (QStringList{kAdams, "BROWN_Dk_0000000002.c01"}));
             EXPECT_EQ(files::ListDeptArchives(t.zipPath(), "Tarvo", "Dk").deptArchives,
                       QStringList{kArchive});
             // Named to a backup, it is left out and named.
             const files::BackupResult backup =
                 files::ZipCrewFiles(dept, {kDavis}, t.zipPath() + "backup.zip");
             ASSERT_EQ(backup.notAdded.size(), 1);
             // The entry starts with the file name followed by " (", which introduces the reason
             // it was left out.
             EXPECT_TRUE(backup.notAdded[0].startsWith(QFileInfo(places[0]).fileName() + " ("))
                 << backup.notAdded[0].toStdString();
         },
         false},
    };
    for (const HostileKind& kind : filestest::HostileKinds()) {
        for (const Operation& operation : operations) {
            // A folder, or a link to one, is what belongs at a folder place, so those kinds are
            // not hostile there.
            if (operation.folderPlace &&
                (kind.kind == Hostile::Folder || kind.kind == Hostile::FolderLink))
                continue;
            SCOPED_TRACE(std::string(operation.what) + " meets a " + kind.what);
            restart();
            const QStringList places = operation.places(*this);
            // Operations that start the program have it ended here, after their places are read
            // from state. Planting then happens while it is not running.
            if (operation.startsTheProgram) {
                window.reset();
                endProcess();
            }
            // The && stops planting at the first place that cannot be made. The places planted so
            // far are removed before skipping.
            bool planted = true;
            for (const QString& place : places)
                planted = planted && plant(kind.kind, place);
            if (!planted) {
                std::fprintf(stderr, "[ skipped ] %s: cannot be made here\n", kind.what);
                for (const QString& place : places)
                    RemoveEntryAt(place);
                continue;
            }
            // Snapshots taken after planting, so the checks compare against the hostile things as
            // planted.
            const auto outsideBefore = filestest::DescribeTree(outside());
            std::map<QString, QString> kindsBefore;
            for (const QString& place : places)
                kindsBefore[place] = filestest::EntryKind(place);
            // Every kind except a link that points nowhere is refused. That link is refused too
            // when the operation does not write through dangling links.
            const bool refused =
                kind.kind != Hostile::DanglingLink || !operation.writesThroughDanglingLinks;

            operation.run(*this, places, refused);

            // Whatever the operation did, nothing beside the program folder may change.
            EXPECT_EQ(filestest::DescribeTree(outside()), outsideBefore);
            for (const QString& place : places) {
                EXPECT_EQ(filestest::EntryKind(place), kindsBefore[place]) << place.toStdString();
                const QString target = missingTargetOf(place);
                // Through a link that points nowhere a save makes the file it points at.
                EXPECT_EQ(QFileInfo(target).isFile(), !refused) << target.toStdString();
                // The place and its target are both removed, so the next case plants into empty
                // places.
                RemoveEntryAt(place);
                RemoveEntryAt(target);
            }
        }
    }
    // Clears the restore marker's path, then starts the program again so the fixture's teardown
    // finds it running, as every case did.
    RemoveEntryAt(shell::RestoreMarkerPath());
    restart();
}

} // namespace
