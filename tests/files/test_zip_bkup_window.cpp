/*
 * Drives the backup window through its fixture. Each test seeds the zip folder or the department's
 * files, calls open(), picks a mode with cmdMode0 (backup) or cmdMode1 (restore), and clicks
 * cmdStart while a MessageScript answers the message boxes in the order they appear. Results are
 * read back from the labels, the button states, the two lists (calcList and archiveList), the
 * entries of the archive through unzipList, and shell::state(). Tests that do not set the clock
 * find their backup under archive("1432").
 */
#include "backup_window_fixture.h"

#include "files/zip_bkup_files/archive_list.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "lib/clock.h"
#include "sheet/book.h"
#include "sheet/style.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using lib::MessageScript;
using shelltest::flat;

using filestest::BackupWindow;

// Of three archives only the TARVO one for department Dk is counted ("Total Files : 1"), so
// another ship's prefix and another department's suffix are both left out. The crew list shows two
// workbooks and an empty third row. The archive grid still has 51 rows, the same count
// ArchiveGridRows gives for 0 and for 49 archives.
TEST_F(BackupWindow, OpensWithStartDisabledAndListsThisDepartmentsFiles) {
    filestest::WriteRawArchive(zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip",
                               {{"a", "a"}});
    filestest::WriteRawArchive(zipPath() + "TARVO_Backup FilesEng-01_MAY_2026_1200.zip",
                               {{"a", "a"}});
    filestest::WriteRawArchive(zipPath() + "NORD_Backup FilesDk-01_MAY_2026_1200.zip",
                               {{"a", "a"}});
    open();
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    EXPECT_FALSE(grid("f2")->isEnabled());
    EXPECT_EQ(button("cmdStart")->text(), "&Start Unzip Files");
    EXPECT_EQ(text("lblMsgs2"), "Total Files : 2");
    // TextSRC(sheet, row, column): column 2 of sheet 1 holds the names, and a crew member's name
    // shows as name and department only.
    EXPECT_EQ(window->calcList().TextSRC(1, 1, 2), "ADAMS_Dk");
    EXPECT_EQ(window->calcList().TextSRC(1, 2, 2), "BROWN_Dk");
    EXPECT_EQ(window->calcList().TextSRC(1, 3, 2), "");
    EXPECT_EQ(text("lblMsgs3"), "Total Files : 1");
    EXPECT_EQ(window->archiveList().TextSRC(1, 1, 2), "TARVO_Backup FilesDk-01_MAY_2026_1200");
    EXPECT_EQ(window->archiveList().MaxRow(), 51);
}

// Listing the files must keep the look of the lists' rows: numbers centred, names in blue.
TEST_F(BackupWindow, ListingKeepsTheRowsLook) {
    filestest::WriteRawArchive(zipPath() + "TARVO_Backup FilesDk-01_MAY_2026_1200.zip",
                               {{"a", "a"}});
    open();
    sheet::Book& archives = window->archiveList();
    // Column 1 holds the row numbers and column 2 the names, so each column's look is checked on
    // its own cell.
    archives.SetActiveCell(1, 1);
    EXPECT_EQ(archives.HAlign(), int(sheet::HAlign::Center));
    archives.SetActiveCell(1, 2);
    EXPECT_EQ(archives.HAlign(), int(sheet::HAlign::Left));
    EXPECT_EQ(archives.FontColor(), sheet::Bgr(0xFF0000));
    EXPECT_EQ(archives.FontSize(), 8);
    sheet::Book& calcs = window->calcList();
    calcs.SetActiveCell(1, 2);
    EXPECT_EQ(calcs.HAlign(), int(sheet::HAlign::Left));
    EXPECT_EQ(calcs.FontSize(), 7);
}

// From 50 archives on, the grid has ten rows more than the count: 50 gives 60 and 60 gives 70,
// while 0 and 49 both give 51.
TEST_F(BackupWindow, ArchiveGridRowsAndTheThousandLimit) {
    EXPECT_EQ(files::ArchiveGridRows(0), 51);
    EXPECT_EQ(files::ArchiveGridRows(49), 51);
    EXPECT_EQ(files::ArchiveGridRows(50), 60);
    EXPECT_EQ(files::ArchiveGridRows(60), 70);
    // The names are padded to four digits ("OTHER_0000.zip" to "OTHER_1000.zip") so that all 1001
    // are distinct, and each file is empty.
    for (int i = 0; i < 1001; ++i)
        writeBytes(zipPath() + QStringLiteral("OTHER_%1.zip").arg(i, 4, 10, QLatin1Char('0')), "");
    // 1001 files are one more than the limit, so the box asks for 1001 - 1000 = 1 deletion, and
    // the grid gets 1001 + 10 = 1011 rows.
    MessageScript boxes{lib::vbOK};
    open();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Zip Folder Files");
    EXPECT_EQ(flat(boxes.last()), "More than 1000 files listed !!|Must Delete 1  files| in order "
                                  "to Proceed");
    EXPECT_EQ(window->archiveList().MaxRow(), 1011);
}

// The window opens at 23:59 on 5 March and the mode is chosen at 09:05 on 6 March. The name takes
// its day from the opening (05_MARCH_2019) and its time from the moment the mode is chosen (0905).
TEST_F(BackupWindow, BackupNamesTheArchiveByTheOpeningDayAndTheModeTime) {
    lib::SetClockForTests(QDateTime(QDate(2019, 3, 5), QTime(23, 59)));
    open();
    lib::SetClockForTests(QDateTime(QDate(2019, 3, 6), QTime(9, 5)));
    click("cmdMode0");
    EXPECT_EQ(text("lblMsgs0"), "TARVO_Backup FilesDk-05_MARCH_2019_0905.zip");
    EXPECT_EQ(button("cmdStart")->text(), "&Start Backup Crew Files");
    ASSERT_TRUE(button("cmdStart")->isEnabled());
    startBackupZippingEveryFile();
    // The archive holds both crew workbooks, the ranks workbook, the colour file and the register.
    EXPECT_EQ(unzipList(archive("0905")),
              (QStringList{"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01", "CrewRanksDk.v01",
                           "TBarColor.txt", "TarvoCrewDk.vts"}));
    // After a backup, Start is disabled again, the new archive is counted, and the shared program
    // state records its name.
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    EXPECT_EQ(text("lblMsgs3"), "Total Files : 1");
    EXPECT_EQ(shell::state().CrewZipFileName, "TARVO_Backup FilesDk-05_MARCH_2019_0905.zip");
}

// A named pipe in place of a file is no file: the backup leaves it out (the colour file) and
// names it, instead of waiting on it for ever. In the register's place it stops the backup,
// naming it: an archive without the register would not restore.
TEST_F(BackupWindow, NamedPipesInPlaceOfFilesAreLeftOut) {
    ASSERT_TRUE(QFile::remove(colourPath()));
    // A FIFO opened for reading blocks until a writer appears, so a backup that read it as a file
    // would hang. Mode 0644 makes it readable.
    ASSERT_EQ(::mkfifo(QFile::encodeName(colourPath()).constData(), 0644), 0);
    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(flat(boxes.last()),
                  "Crew Files Zipped to [ ZipFiles ] Folder without these files :|"
                  "TBarColor.txt (not a file)||This backup cannot give them back.");
    }
    // Every file except the colour file is archived.
    EXPECT_EQ(unzipList(archive("1432")),
              (QStringList{"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01", "CrewRanksDk.v01",
                           "TarvoCrewDk.vts"}));
    // Keeping these bytes proves that the stopped backup below leaves the earlier archive
    // untouched.
    const QByteArray first = fileBytes(archive("1432"));

    ASSERT_TRUE(QFile::remove(registerPath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(registerPath()).constData(), 0644), 0);
    click("cmdMode0");
    // The second backup falls in the same minute, so the first answer, vbYes, agrees to replace
    // the archive, and vbOK closes the failure box.
    MessageScript boxes{lib::vbYes, lib::vbOK};
    click("cmdStart");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(flat(boxes.last()), "Crew Files NOT Zipped !!|TarvoCrewDk.vts cannot be read: "
                                  "without the crew register the backup could not be restored");
    // The register is checked before anything is written, so the archive from the first backup
    // keeps its bytes.
    EXPECT_EQ(fileBytes(archive("1432")), first);
}

// Whatever stands in a crew workbook's place without being one the restore gives back (a
// folder, a pipe, a link that leads nowhere, a copy's name), and a ranks workbook that cannot
// be read, is named as left out, as a damaged workbook is, never passed over with "Zipped and
// Saved".
TEST_F(BackupWindow, EveryFileLeftOutIsNamed) {
    // A folder beside the program folder gives the links below targets outside the department's
    // folders.
    const QString outside = QDir::cleanPath(programFolder() + "/../Outside") + "/";
    ASSERT_TRUE(QDir().mkpath(outside));
    // A folder under a workbook's name is reported as "(a folder)".
    ASSERT_TRUE(QDir().mkpath(calcPath() + "CLARK_Dk_0000000003.c01"));
    // A FIFO is reported as "(not a file)".
    ASSERT_EQ(::mkfifo(QFile::encodeName(calcPath() + "DAVIS_Dk_0000000004.c01").constData(), 0644),
              0);
    // QFile::link(target, link): the target does not exist, so this is a dangling link.
    ASSERT_TRUE(QFile::link(outside + "gone.c01", calcPath() + "EVANS_Dk_0000000005.c01"));
    // A link to a folder is followed and reported as "(a folder)", the same as a real folder.
    ASSERT_TRUE(QFile::link(outside, calcPath() + "FOX_Dk_0000000006.c01"));
    // A name with " (copy)" does not match the crew workbook pattern and is reported by name.
    calcFile("ADAMS_Dk_0000000001 (copy).c01", "adams copy");
    // With every permission taken away, the ranks workbook cannot be opened for reading.
    ASSERT_TRUE(QFile::setPermissions(ranksPath(), QFile::Permissions()));
    open();
    click("cmdMode0");
    {
        // The guard lives only for the click. Its active() decides whether the unreadable ranks
        // workbook is expected in the box.
        const filestest::WithoutPermissionOverride asAnyUser;
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(flat(boxes.last()),
                  "Crew Files Zipped to [ ZipFiles ] Folder without these files :|"
                  "ADAMS_Dk_0000000001 (copy).c01 (not named as a crew workbook)|"
                  "CLARK_Dk_0000000003.c01 (a folder)|"
                  "DAVIS_Dk_0000000004.c01 (not a file)|"
                  "EVANS_Dk_0000000005.c01 (a link that leads nowhere)|"
                  "FOX_Dk_0000000006.c01 (a folder)|" +
                      QString(asAnyUser.active() ? "CrewRanksDk.v01 (cannot be read)|" : "") +
                      "|This backup cannot give them back.");
    }
    // Owner read and write are given back so that the ranks workbook can be used again after the
    // backup.
    QFile::setPermissions(ranksPath(), QFile::ReadOwner | QFile::WriteOwner);
    // filter("_Dk_") keeps only crew workbook entries, and only the two real workbooks are among
    // them.
    EXPECT_EQ(unzipList(archive("1432")).filter("_Dk_"),
              (QStringList{"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01"}));
}

// A workbook damaged on disk (one byte flipped, so its checksum fails) is read at backup time
// as the restore reads it back. A crew member's or the ranks workbook is left out and named,
// and the archive restores the other files; a damaged register stops the backup before it
// writes anything. Either way the box names the file.
TEST_F(BackupWindow, ADamagedWorkbookIsNamedAndNeverMakesAnArchiveItsRestoreRefuses) {
    const QString adams = calcPath() + "ADAMS_Dk_0000000001.c01";
    const QString brown = calcPath() + "BROWN_Dk_0000000002.c01";
    // One damaged file per case: what labels the trace, damaged is its path, box is the expected
    // text, and archived is the expected entry list.
    struct Case {
        const char* what;
        QString damaged;
        QString box;
        QStringList archived; // nothing when no archive may be written
    };
    const Case cases[] = {
        {"a crew member's workbook",
         brown,
         "Crew Files Zipped to [ ZipFiles ] Folder without these files :|"
         "BROWN_Dk_0000000002.c01 (damaged: not a readable workbook)||"
         "This backup cannot give them back.",
         {"ADAMS_Dk_0000000001.c01", "CrewRanksDk.v01", "TBarColor.txt", "TarvoCrewDk.vts"}},
        {"the ranks workbook",
         ranksPath(),
         "Crew Files Zipped to [ ZipFiles ] Folder without these files :|"
         "CrewRanksDk.v01 (damaged: not a readable workbook)||"
         "This backup cannot give them back.",
         {"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01", "TBarColor.txt",
          "TarvoCrewDk.vts"}},
        {"the crew register",
         registerPath(),
         "Crew Files NOT Zipped !!|TarvoCrewDk.vts is not a readable workbook: without the crew "
         "register the backup could not be restored",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass rewrites the files at v1 and removes the archives left by earlier passes, so
        // every case starts from the same state.
        writeDeptFiles("v1");
        calcFile("ADAMS_Dk_0000000001.c01", "adams v1");
        calcFile("BROWN_Dk_0000000002.c01", "brown v1");
        QFile::remove(archive("1432"));
        QFile::remove(archive("1432_BeforeRestore"));
        QByteArray damaged = fileBytes(c.damaged);
        // Flips bit 0x10 of the middle byte. In a 1000-byte file that is byte 500, and only that
        // byte changes, which is enough to fail the checksum.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x10);
        writeBytes(c.damaged, damaged);

        open();
        click("cmdMode0");
        {
            MessageScript boxes{lib::vbOK};
            click("cmdStart");
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), c.box);
        }
        // In the register case no archive may exist. Hidden entries are listed too, so a leftover
        // temporary file would fail the check. The window is closed before the next pass opens it
        // again.
        if (c.archived.isEmpty()) {
            EXPECT_EQ(
                QDir(zipPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList());
            window.reset();
            continue;
        }
        // Only the damaged file is left out of the archive.
        EXPECT_EQ(unzipList(archive("1432")), c.archived);

        // Work after the backup, then the archive back through the window's own restore.
        calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
        // Mode 1 then Enter on archive row 1 chooses the archive just written, which enables
        // Start.
        click("cmdMode1");
        keyOnArchiveRow(1, Qt::Key_Return);
        // vbYes agrees to replace the existing crew files, and vbOK closes the result box.
        MessageScript boxes{lib::vbYes, lib::vbOK};
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
        EXPECT_EQ(markerOf(adams), "adams v1");
        EXPECT_EQ(markerOf(registerPath()), "register v1");
        // What the archive could not hold is left as it was.
        EXPECT_EQ(fileBytes(c.damaged), damaged);
        window.reset();
    }
}

// Both backups run in the same minute and so share one archive name. After the vbNo refusal Start
// stays enabled, so the next click repeats the backup without choosing the mode again.
TEST_F(BackupWindow, ASecondBackupInTheSameMinuteAsksBeforeReplacing) {
    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
    }
    const QByteArray first = fileBytes(archive("1432"));
    calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbNo};
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Warn Message");
        EXPECT_EQ(flat(boxes.last()), "File already exists !!|Do you want to replace it !!||"
                                      " Will you Proceed ? ");
    }
    EXPECT_EQ(fileBytes(archive("1432")), first);
    {
        MessageScript boxes{lib::vbYes, lib::vbOK};
        click("cmdStart");
    }
    // The second answer, vbYes, replaces the archive, and its bytes differ because ADAMS was
    // changed to v2 in between.
    EXPECT_NE(fileBytes(archive("1432")), first);
}

// While it lives, no file of this process grows beyond limit bytes: a write past it fails as
// on a full disk (File too large), whoever writes, the zip library included.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit is kept from before_. SIGXFSZ is ignored
    // because its default action ends the process when a write passes the limit, whereas with it
    // ignored the write fails with EFBIG.
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = before_;
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Puts back the saved limits and the saved signal handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // Copying is deleted because each copy would restore the same saved state again in its
    // destructor.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before construction, which the destructor restores.
    rlimit before_{};
    // The SIGXFSZ handler in force before construction.
    void (*previousSignal_)(int) = nullptr;
};

// A backup the disk has no room for: its box names the archive the user asked for, never the
// hidden temporary it was written under, and nothing of it is left.
TEST_F(BackupWindow, ABackupOnAFullDiskNamesTheArchive) {
    open();
    click("cmdMode0");
    QString box;
    {
        MessageScript boxes{lib::vbOK};
        // 256 bytes is too small for the archive. full is declared after boxes and so is destroyed
        // first, which lifts the limit before the box is checked.
        const FileSizeLimit full(256);
        click("cmdStart");
        ASSERT_EQ(boxes.count(), 1);
        box = flat(boxes.last());
    }
    // The box starts with the full path of the wanted archive, then ": " and the error text.
    EXPECT_TRUE(box.startsWith("Crew Files NOT Zipped !!|" + archive("1432") + ": "))
        << box.toStdString();
    EXPECT_FALSE(box.contains(".tmp")) << box.toStdString();
    // No file is left in the zip folder, hidden ones included, so the partly written archive has
    // been removed.
    EXPECT_EQ(QDir(zipPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The window opens on the Backup button, the first step. Once a mode is chosen Tab alone goes
// round the controls, both lists included, and Tab through the list of archives keeps the
// archive chosen there.
TEST_F(BackupWindow, TabAloneReachesTheListOfArchives) {
    // The first backup gives the restore list an archive to choose.
    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
    }
    window.reset();
    open();
    // focusWidget() only follows Tab in an active window, so the test waits until the window is
    // active.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), button("cmdMode0"));
    click("cmdMode1");
    ASSERT_EQ(QApplication::focusWidget(), grid("f2"));
    keyOnArchiveRow(1, Qt::Key_Return);
    ASSERT_TRUE(button("cmdStart")->isEnabled());
    QStringList reached;
    // Twelve Tabs are more than enough to go twice round the six controls checked; only reaching
    // each of them is required.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    for (const char* control : {"f1", "f2", "cmdMode0", "cmdMode1", "cmdStart", "cmdExit"})
        EXPECT_TRUE(reached.contains(control))
            << control << ": " << reached.join(", ").toStdString();
    EXPECT_TRUE(button("cmdStart")->isEnabled());
    EXPECT_EQ(text("lblMsgs0"), "TARVO_Backup FilesDk-05_MARCH_2019_1432  Selected");
}

// Backs up, then changes ADAMS, deletes BROWN and moves the department files to v2, so that the
// restore has something to put back in each case.
TEST_F(BackupWindow, RestoreChoosesAnArchiveWithEnterOrLoadAndPutsTheFilesBack) {
    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
    }
    window.reset();
    calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    QFile::remove(calcPath() + "BROWN_Dk_0000000002.c01");
    writeDeptFiles("v2");

    open();
    click("cmdMode1");
    EXPECT_EQ(button("cmdStart")->text(), "&Start Restore Crew Files");
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    // Any key other than Enter drops the choice of archive.
    keyOnArchiveRow(1, Qt::Key_A);
    EXPECT_FALSE(button("cmdStart")->isEnabled()) << "a key other than Enter drops the choice";
    // Only one archive exists, so row 2 is empty.
    keyOnArchiveRow(2, Qt::Key_Return);
    EXPECT_FALSE(button("cmdStart")->isEnabled()) << "Enter on an empty row chooses nothing";
    // The Load--> button stands on the row the user moves to.
    click("cmdMode1");
    // Moving the active cell to row 1 puts the grid's object control 1, the Load--> button, on
    // that row.
    window->archiveList().SetActiveCell(1, 2);
    QWidget* load = grid("f2")->objectControl(1);
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isEnabled());
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(text("lblMsgs0"), "TARVO_Backup FilesDk-05_MARCH_2019_1432  Selected");
    EXPECT_EQ(text("lblMsgs5"), "from the below Zipped file of the [ ZipFiles ] Folder");
    ASSERT_TRUE(button("cmdStart")->isEnabled());

    // vbYes answers the "Crew Files already exists" question and vbOK closes the result box.
    MessageScript boxes{lib::vbYes, lib::vbOK};
    click("cmdStart");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(flat(boxes.boxes()[0]), "Crew Files already exists !!|Do you want to Clear & replace "
                                      "them|with the Restored Crew Files !!|| Will you Proceed ? ");
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    // BROWN is back, both workbooks and the register return to v1, the crew list counts two files
    // again, and Start stays enabled.
    EXPECT_EQ(shell::state().CrewFilesRestored, 1);
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v1");
    EXPECT_EQ(markerOf(calcPath() + "BROWN_Dk_0000000002.c01"), "brown v1");
    EXPECT_EQ(markerOf(registerPath()), "register v1");
    EXPECT_EQ(text("lblMsgs2"), "Total Files : 2");
    EXPECT_TRUE(button("cmdStart")->isEnabled()) << "the same archive can be restored again";
}

TEST_F(BackupWindow, ADamagedArchiveRestoresNothingAndSaysWhy) {
    // A seven-byte file that is not a zip, under the name a backup would have.
    writeBytes(archive("1200"), "damaged");
    open();
    click("cmdMode1");
    keyOnArchiveRow(1, Qt::Key_Return);
    ASSERT_TRUE(button("cmdStart")->isEnabled());
    const QByteArray reg = fileBytes(registerPath());
    MessageScript boxes{lib::vbYes, lib::vbOK};
    click("cmdStart");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(flat(boxes.last())
                    .startsWith("Crew Record Backup files|Failed to Restore ...||"
                                "Zero bytes for Selected Zipped File    ||"));
    // The failed restore leaves the counter at 0 and the register and ranks files as they were.
    EXPECT_EQ(shell::state().CrewFilesRestored, 0);
    EXPECT_EQ(fileBytes(registerPath()), reg);
    EXPECT_EQ(markerOf(ranksPath()), "ranks v1");
}

TEST_F(BackupWindow, RestoreOpensTheArchiveListedEvenWithASecondDotInItsName) {
    open();
    click("cmdMode0");
    {
        MessageScript boxes{lib::vbOK};
        click("cmdStart");
    }
    window.reset();
    // The sound backup under a longer name, a damaged file under the name its stem gives.
    ASSERT_TRUE(QFile::rename(archive("1432"),
                              zipPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.old.zip"));
    writeBytes(archive("1432"), "damaged");
    calcFile("ADAMS_Dk_0000000001.c01", "adams v2");
    open();
    click("cmdMode1");
    keyOnArchiveRow(1, Qt::Key_Return);
    MessageScript boxes{lib::vbYes, lib::vbOK};
    click("cmdStart");
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    EXPECT_EQ(markerOf(calcPath() + "ADAMS_Dk_0000000001.c01"), "adams v1");
}

TEST_F(BackupWindow, ManySkippedEntriesAreShownAsAShortList) {
    const QString scratch = programFolder() + "/scratch.vts";
    // Writes a real workbook once and reuses its bytes for the three entries the restore must
    // accept.
    writeMarkedBook(scratch, "from archive");
    const QByteArray book = fileBytes(scratch);
    QFile::remove(scratch);
    std::vector<std::pair<QString, QByteArray>> entries = {
        {"ADAMS_Dk_0000000001.c01", book}, {"CrewRanksDk.v01", book}, {"TarvoCrewDk.vts", book}};
    // A 300-character name and a name with a newline are skipped for their names, and 3000 foreign
    // names are skipped as files of no ship and department.
    entries.push_back({QString(300, 'L') + ".txt", "x"});
    entries.push_back({"two\nlines.txt", "x"});
    for (int i = 0; i < 3000; ++i)
        entries.push_back({QStringLiteral("foreign%1.txt").arg(i), "x"});
    filestest::WriteRawArchive(archive("1200"), entries, true);
    open();
    click("cmdMode1");
    keyOnArchiveRow(1, Qt::Key_Return);
    // Three boxes: vbYes to replace the crew files, vbOK for the list of skipped entries, and vbOK
    // for the result.
    MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbOK};
    click("cmdStart");
    ASSERT_EQ(boxes.count(), 3);
    // The box text is split on lib::kLineBreak here, not flattened, so each line can be checked on
    // its own.
    const QStringList lines = boxes.boxes()[1].text.split(lib::kLineBreak);
    // 22 lines: a heading, 20 entries and a closing count. 3002 entries were skipped, so 3002 - 20
    // = 2982 are left to "and 2982 more".
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "Not restored from the Zipped File :");
    // The long name is cut to 97 characters plus "...", 100 in all.
    EXPECT_EQ(lines[1], QString(97, 'L') + "...");
    EXPECT_EQ(lines[2], "two?lines.txt (not a plain file name)");
    EXPECT_EQ(lines[20], "foreign17.txt (not a file of this ship and department)");
    EXPECT_EQ(lines[21], "and 2982 more");
    EXPECT_EQ(flat(boxes.last()), filestest::RestoredBox());
    EXPECT_EQ(markerOf(registerPath()), "from archive");
}

// With no crew workbooks and CrewCount at 0, neither mode can run, and choosing restore also
// disables its own button.
TEST_F(BackupWindow, NothingToBackUpOrRestore) {
    QFile::remove(calcPath() + "ADAMS_Dk_0000000001.c01");
    QFile::remove(calcPath() + "BROWN_Dk_0000000002.c01");
    shell::state().CrewCount = 0;
    open();
    click("cmdMode0");
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    EXPECT_EQ(text("lblMsgs0"), "NO  FILES  FOUND !! Therefore Backup Crew Files is N/A ");
    click("cmdMode1");
    EXPECT_FALSE(button("cmdStart")->isEnabled());
    EXPECT_FALSE(button("cmdMode1")->isEnabled());
    EXPECT_EQ(text("lblMsgs0"), "NO  FILES  FOUND !! Therefore Restore Crew Files is N/A ");

    // With crew in the register the backup still runs and keeps the department's files.
    shell::state().CrewCount = 1;
    click("cmdMode0");
    ASSERT_TRUE(button("cmdStart")->isEnabled());
    MessageScript boxes{lib::vbOK};
    click("cmdStart");
    // The archive holds only the department's three files.
    EXPECT_EQ(unzipList(archive("1432")),
              (QStringList{"CrewRanksDk.v01", "TBarColor.txt", "TarvoCrewDk.vts"}));
}

} // namespace
