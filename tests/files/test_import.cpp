/*
 * Tests that pick a backup archive outside the program folder and copy it into the archive folder.
 * CheckImportFile takes a folder, a file name, the ship's name and the archive folder. It returns
 * a verdict text, whether the file is accepted, and the source and target paths. The window
 * fixture makes a folder holding two archives, one with an upper-case ship prefix and one with a
 * lower-case one, then opens the Import window. The tests drive its folder list, file list and
 * import button by mouse and by keys, answer its boxes through MessageScript, and check its labels
 * and the bytes copied.
 */
#include "files_fixture.h"

#include "files/import/import_check.h"
#include "files/import/import_window.h"
#include "lib/files.h"
#include "shell/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

namespace {

using lib::MessageScript;
using shelltest::flat;

// The ship is passed as "Alba", yet only names beginning "ALBA_" pass. "ALBAX_", "Alba_", "_ALBA"
// and plain "ALBA.zip" all get the ship verdict, which shows the name upper-cased.
TEST(ImportCheck, OnlyTheShipsUpperCasePrefixOutsideTheArchiveFolderIsAccepted) {
    const QString zip = "/p/ZipFiles/";
    const QString accepted = " File will be Imported to [ ZipFiles ] folder !!";
    const QString wrongShip = " Wrong File selected !!   the Ship's Name Must be [ ALBA ]  ";
    const QString backslash = " Wrong File selected !!   the File Name must not hold [ \\ ]  ";
    struct Case {
        QString folder, name, verdict;
    };
    // A trailing slash or a dot in the folder changes nothing. "/p/ZipFiles" without its slash
    // still counts as the archive folder, so that file is refused as a copy into the same
    // directory.
    const Case cases[] = {
        {"/media/usb", "ALBA_Backup FilesDk-05_MARCH_2019_1432.zip", accepted},
        {"/media/usb/", "ALBA_Backup FilesEng-05_MARCH_2019_1432.zip", accepted},
        {"/media/backup.old", "ALBA_Backup FilesDk-05_MARCH_2019_1432.zip", accepted},
        {"/media/usb", "ALBAX_Backup FilesDk-05_MARCH_2019_1432.zip", wrongShip},
        {"/media/usb", "Alba_Backup FilesDk-05_MARCH_2019_1432.zip", wrongShip},
        {"/media/usb", "_ALBA.zip", wrongShip},
        {"/media/usb", "ALBA.zip", wrongShip},
        {"/media/usb", "ALBA_Backup\\FilesDk-05_MARCH_2019_1432.zip", backslash},
        {"/p/ZipFiles", "ALBA_Backup FilesDk-05_MARCH_2019_1432.zip",
         "Selected File  can NOT be copied to the same Directory !!"},
    };
    for (const Case& c : cases) {
        const files::ImportCheck check = files::CheckImportFile(c.folder, c.name, "Alba", zip);
        EXPECT_EQ(check.verdict, c.verdict) << c.folder.toStdString() << c.name.toStdString();
        // Only the accepted text may come with accepted set; every refusal verdict must leave it
        // false.
        EXPECT_EQ(check.accepted, c.verdict == accepted);
        if (check.accepted) {
            EXPECT_EQ(check.target, zip + c.name);
            // Both sides are cleaned because "/media/usb/" plus "/" plus the name gives a double
            // slash that the check need not keep.
            EXPECT_EQ(QDir::cleanPath(check.source), QDir::cleanPath(c.folder + "/" + c.name));
        }
    }
}

class ImportWindow : public filestest::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The source sits beside the program folder and has a dot in its name. It is made absolute
        // only after mkpath, so the heading label can be compared with it.
        source = programFolder() + "/../Stick/backup.old";
        ASSERT_TRUE(QDir().mkpath(source));
        source = QDir(source).absolutePath();
        writeBytes(source + "/" + archiveName, "archive");
        // Same form as the archive but with a lower-case ship prefix, so the folder counts two
        // files and one of them is refused.
        writeBytes(source + "/tarvo_Backup FilesDk-01_MAY_2026_1200.zip", "lower case");
        window = std::make_unique<files::Import>();
        window->show();
    }
    QListWidget* list(const char* name) const {
        return window->findChild<QListWidget*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QPushButton* importButton() const { return window->findChild<QPushButton*>("cmdImport"); }
    void browseTo(const QString& path) { filestest::BrowseImportTo(*window, path); }
    void doubleClickFile(const QString& name) {
        filestest::DoubleClickItem(list("FileView"), name);
    }
    const QString archiveName = "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip";
    QString source;
    std::unique_ptr<files::Import> window;
};

TEST_F(ImportWindow, BrowsesToAnArchiveAndCopiesItIntoTheArchiveFolder) {
    // A new window starts at the file system root, with nothing picked and import off.
    EXPECT_EQ(window->folder(), "/");
    EXPECT_FALSE(importButton()->isEnabled());
    browseTo(source);
    EXPECT_EQ(text("lblFilesHdg"), source);
    EXPECT_EQ(text("lblFileMsg"), "Total Files :  2");

    doubleClickFile("tarvo_Backup FilesDk-01_MAY_2026_1200.zip");
    // The fixture's ship is TARVO, so the lower-case prefix fails just as "Alba_" does in the
    // check above.
    EXPECT_EQ(text("lblCopyFile"), " Wrong File selected !!   the Ship's Name Must be [ TARVO ]  ");
    EXPECT_FALSE(importButton()->isEnabled());

    doubleClickFile(archiveName);
    EXPECT_EQ(text("lblFile"), archiveName);
    EXPECT_EQ(text("lblCopyFile"), " File will be Imported to [ ZipFiles ] folder !!");
    ASSERT_TRUE(importButton()->isEnabled());
    QTest::mouseClick(importButton(), Qt::LeftButton);
    EXPECT_EQ(text("lblCopyFile"), "File Imported Successfully !!");
    EXPECT_EQ(fileBytes(zipPath() + archiveName), QByteArray("archive"));

    // Again: the overwrite question; No leaves both files as they were.
    writeBytes(source + "/" + archiveName, "newer archive");
    {
        MessageScript boxes{lib::vbNo};
        QTest::mouseClick(importButton(), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Overwrite Warn Message");
        EXPECT_EQ(boxes.last().defaultButton, 2);
        EXPECT_EQ(flat(boxes.last()), "File already exists !!|Will you Overwrite ? ");
    }
    // Answering No kept the first copy's bytes; the Yes below replaces them.
    EXPECT_EQ(fileBytes(zipPath() + archiveName), QByteArray("archive"));
    {
        MessageScript boxes{lib::vbYes};
        QTest::mouseClick(importButton(), Qt::LeftButton);
    }
    EXPECT_EQ(fileBytes(zipPath() + archiveName), QByteArray("newer archive"));
}

// A link in the picked archive's place (another user's, in his folder, to a file only the
// user who imports may read) is never followed: nothing is copied, and the box names the link.
TEST_F(ImportWindow, ALinkInTheArchivesPlaceIsRefusedAndNothingIsCopied) {
    const QString secret = QDir::cleanPath(programFolder() + "/../secret");
    writeBytes(secret, "only root's");
    // Only the owner may read the target, so following the link would copy what the importing user
    // alone may see.
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = source + "/" + archiveName;
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(secret, link));
    // Run as the administrator, the link itself is given to another user id through lchown, which
    // does not follow the link.
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    }
    // A snapshot of the archive folder, so the check below shows the refused copy left nothing
    // behind, not even a partial file.
    const auto zipFolder = filestest::DescribeTree(zipPath());
    browseTo(source);
    doubleClickFile(archiveName);
    // The check passes the link by its name; the refusal comes only when the copy is made.
    ASSERT_TRUE(importButton()->isEnabled());
    MessageScript boxes{lib::vbOK};
    QTest::mouseClick(importButton(), Qt::LeftButton);
    EXPECT_EQ(text("lblCopyFile"), "Imported File Copy Failed !! ");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), "Imported File Copy Failed !!|" + link + " is a link");
    EXPECT_FALSE(lib::EntryPresent(zipPath() + archiveName));
    EXPECT_EQ(filestest::DescribeTree(zipPath()), zipFolder);
}

// The same by keys: the folder list's Alt key, the arrows and Return go into a folder (and
// ".." out of it), the file list's Alt key and Return pick the archive, Alt+F imports it.
TEST_F(ImportWindow, BrowsesAndImportsWithKeys) {
    const QString parent = QFileInfo(source).absolutePath();
    browseTo(parent);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    QListWidget* folders = list("dirSelDir");
    // Alt+R puts the focus on the folder list. Home then selects "..", which is listed before the
    // folders, and Down reaches backup.old.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(folders->hasFocus());
    key(Qt::Key_Home);
    ASSERT_EQ(folders->currentItem()->text(), "..");
    key(Qt::Key_Down);
    ASSERT_EQ(folders->currentItem()->text(), "backup.old");
    key(Qt::Key_Return);
    EXPECT_EQ(window->folder(), source);
    EXPECT_EQ(text("lblFileMsg"), "Total Files :  2");

    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(list("FileView")->hasFocus());
    key(Qt::Key_Home);
    // The file order is not assumed, so there are at most two Down presses; with two files the
    // archive is reached in at most one.
    for (int i = 0; i < 2 && list("FileView")->currentItem()->text() != archiveName; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(list("FileView")->currentItem()->text(), archiveName);
    key(Qt::Key_Return);
    EXPECT_EQ(text("lblFile"), archiveName);
    ASSERT_TRUE(importButton()->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    // Waits for the import started by Alt+F to finish before the label is read.
    QTest::qWait(250);
    EXPECT_EQ(text("lblCopyFile"), "File Imported Successfully !!");
    EXPECT_EQ(fileBytes(zipPath() + archiveName), QByteArray("archive"));

    // Back in the folder list, Home selects ".." again and Return leaves the folder for its
    // parent.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    EXPECT_EQ(window->folder(), parent);
}

TEST_F(ImportWindow, RefusesAFileOfTheArchiveFolderAndReportsAFailedCopy) {
    writeBytes(zipPath() + archiveName, "already here");
    // Browsing into the archive folder itself gives the same-directory verdict, even though a file
    // of that name is there.
    browseTo(QDir(zipPath()).absolutePath());
    doubleClickFile(archiveName);
    EXPECT_EQ(text("lblCopyFile"), "Selected File  can NOT be copied to the same Directory !!");
    EXPECT_FALSE(importButton()->isEnabled());

    // A backslash is an ordinary character in a file name here, so such a file can exist and must
    // be refused by the check.
    const QString backslashed = "TARVO_Backup Files\\Dk-05_MARCH_2019_1432.zip";
    writeBytes(source + "/" + backslashed, "archive");
    browseTo(source);
    doubleClickFile(backslashed);
    EXPECT_EQ(text("lblCopyFile"),
              " Wrong File selected !!   the File Name must not hold [ \\ ]  ");
    EXPECT_FALSE(importButton()->isEnabled());

    doubleClickFile(archiveName);
    // The archive folder goes after the pick, so the copy fails with "Path not found", and the box
    // gives that reason after the failure text.
    ASSERT_TRUE(QDir(zipPath()).removeRecursively());
    MessageScript boxes{lib::vbOK};
    QTest::mouseClick(importButton(), Qt::LeftButton);
    EXPECT_EQ(text("lblCopyFile"), "Imported File Copy Failed !! ");
    // The box names why.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(flat(boxes.last()).startsWith("Imported File Copy Failed !!|Path not found: "))
        << boxes.last().text.toStdString();
}

} // namespace
