/*
 * Covers the rule that decides which names each file kind lists, and the Export and Delete windows
 * built on it. The windows are driven with Qt Test clicks and keys. ExportXls::setTestHook stands
 * in for the person at the confirmation dialog and presses its Proceed or Cancel button.
 * MessageScript records the message boxes shown and answers them with the buttons it was given, so
 * count() and last() show what the user saw. Choosing a kind is a real click on its option, which
 * lists the files and sets shell::state().FileKind. The option indices 0 to 3 are calc, Excel,
 * register and archive.
 */
#include "files_fixture.h"

#include "files/delete/delete_window.h"
#include "files/export/export_window.h"
#include "files/export/export_xls.h"
#include "files/kind_options.h"
#include "files/list_rule.h"
#include "lib/paths.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

using files::FileKindId;
using lib::MessageScript;
using shelltest::flat;

// The register cases show that the ship prefix matches in any case there. The archive cases show
// that archives compare it exactly.
TEST(ListRule, WhatEachKindKeeps) {
    struct Case {
        FileKindId kind;
        QString name;
        int dept;
        bool kept;
    };
    const Case cases[] = {
        // Every name the crew workbook rule builds for the department, whatever the last name.
        {FileKindId::Calc, "SMITH_Dk_0000000001.c01", 0, true},
        {FileKindId::Calc, "LEE_Dk_0000000001.c01", 0, true},
        {FileKindId::Calc, "X_Dk_0000000001.c01", 0, true},
        {FileKindId::Calc, "O_NEIL_Dk_0000000001.c01", 0, true},
        {FileKindId::Calc, "VAN DER BE_Dk_0000000001.c01", 0, true}, // cut to 10 characters
        {FileKindId::Calc, "SMITH_Eng_0000000001.c01", 1, true},
        // Kept out: other departments and ships, and names the rule never builds.
        {FileKindId::Calc, "SMITH_Eng_0000000001.c01", 0, false},
        {FileKindId::Calc, "COX_Dk_0000000001.c01", 1, false},
        {FileKindId::Calc, "SMITH_Dk_0000000001.C01", 0, false}, // ending compared exactly
        {FileKindId::Calc, "SMITH_Dk_0000000001.c02", 0, false},
        {FileKindId::Calc, "_Dk_0000000001.c01", 0, false}, // no last name
        {FileKindId::Calc, "SMITH_Dk_.c01", 0, false},      // no crew id
        {FileKindId::Calc, "SMITH_dk_0000000001.c01", 0, false},
        {FileKindId::Calc, "SMITHERSONS_Dk_0000000001.c01", 0, false}, // 11 characters
        {FileKindId::Calc, "SMITH.c01", 0, false},
        {FileKindId::Calc, "Dk_0000000001.c01", 0, false},
        // Copies and names with another crew id than the register makes: the crew workbook
        // rule of the backup and the restore.
        {FileKindId::Calc, "SMITH_Dk_0000000001 (copy).c01", 0, false},
        {FileKindId::Calc, "SMITH_Dk_0000000001.old.c01", 0, false},
        {FileKindId::Calc, "SMITH_Dk_1.c01", 0, false},
        {FileKindId::Calc, "SM\nITH_Dk_0000000001.c01", 0, false},
        {FileKindId::Excel, "NORDRodiZudoEng-01_MAY_2026.xls", 0, true}, // any ship or department
        {FileKindId::Excel, "ABCD_x.Xls", 0, true},
        {FileKindId::Excel, "LEE_Dk_0000000001_c01.xls", 0, true}, // a crew member's record
        {FileKindId::Excel, "COX_Eng_0000000001_c07.xls", 0, true},
        {FileKindId::Excel, "ABC_x.xls", 0, false},
        {FileKindId::Excel, "ABC_Dk_c01.xls", 0, false},
        {FileKindId::Excel, "REPORT.xls", 0, false},
        {FileKindId::Register, "TarvoCrewDk.vts", 0, true},
        {FileKindId::Register, "TARVOCrewDk.vts", 0, true},
        {FileKindId::Register, "TarvoCrewEng.vts", 0, false},
        {FileKindId::Register, "TarvoCrewEng.vts", 1, true},
        {FileKindId::Archive, "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip", 0, true},
        {FileKindId::Archive, "TARVO_Backup FilesEng-05_MARCH_2019_1432.zip", 0, false},
        {FileKindId::Archive, "TARVO_Backup FilesEng-05_MARCH_2019_1432.zip", 1, true},
        {FileKindId::Archive, "tarvo_Backup FilesDk-05_MARCH_2019_1432.zip", 0, false},
        {FileKindId::Archive, "NORD_Backup FilesDk-05_MARCH_2019_1432.zip", 0, false},
    };
    // Indexed by the kind's value, so this order must follow FileKindId. Excel has no ending here,
    // yet .xls and .Xls names are kept, so its rule checks the ending itself.
    const QString endings[] = {"c01", "", "vts", "zip"};
    for (const Case& c : cases) {
        EXPECT_EQ(files::ListRuleKeeps(c.kind, c.name, endings[int(c.kind)], "Tarvo", c.dept),
                  c.kept)
            << c.name.toStdString() << " dept " << c.dept;
    }
}

// Seeds two deck workbooks and one engine workbook, plus an Excel file and an archive that hold
// only placeholder bytes. The export copies bytes as they are, so contents never need to be real.
class FileWindows : public filestest::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        calcFile("ADAMS_Dk_0000000001.c01", "adams");
        calcFile("BROWN_Dk_0000000002.c01", "brown");
        calcFile("CLARK_Eng_0000000003.c01", "clark");
        writeBytes(excelPath() + "TARVORodiZudoDk-05_MARCH_2019.xls", "excel bytes");
        writeBytes(zipPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip", "zip bytes");
    }
    void TearDown() override {
        // The hook is cleared before the base teardown, so no test's lambda, with its captured
        // locals, stays installed for the next test.
        files::ExportXls::setTestHook({});
        FilesTest::TearDown();
    }
    // Reads the item texts as shown, in the window's own order.
    template <class W> static QStringList listed(W& window) {
        QStringList names;
        for (int i = 0; i < window.files().list()->count(); ++i)
            names << window.files().list()->item(i)->text();
        return names;
    }
    template <class W> static QString label(W& window, const char* name) {
        return window.template findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    template <class W> static void chooseKind(W& window, int index) {
        // Clicks near the left edge at mid-height, where the option's indicator sits, so the click
        // lands on the option whatever its width.
        QTest::mouseClick(window.files().option(index), Qt::LeftButton, {},
                          QPoint(8, window.files().option(index)->height() / 2));
    }
    template <class W> static bool anyOptionSet(W& window) {
        for (int i = 0; i < window.files().optionCount(); ++i) {
            if (window.files().option(i)->isChecked())
                return true;
        }
        return false;
    }
};

TEST_F(FileWindows, ExportListsNothingUntilAKindIsChosen) {
    files::Export window;
    window.show();
    EXPECT_FALSE(anyOptionSet(window));
    // Before any kind is chosen, the list is both empty and disabled.
    EXPECT_FALSE(window.files().list()->isEnabled());
    EXPECT_EQ(window.files().list()->count(), 0);
    chooseKind(window, 0);
    EXPECT_TRUE(window.files().option(0)->isChecked());
    EXPECT_EQ(listed(window), (QStringList{"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01"}));
    EXPECT_EQ(label(window, "lbl1"), "Total Files : 2");
    EXPECT_EQ(shell::state().FileKind, 0);
    // Written after the window opened, so its appearance shows that each choice reads the folder
    // again.
    writeBytes(excelPath() + "ABCD_upper.XLS", "patterns match in any case");
    chooseKind(window, 1);
    // The upper-case .XLS name is listed, so the Excel pattern ignores case; the two names come
    // back in sorted order.
    EXPECT_EQ(listed(window), (QStringList{"ABCD_upper.XLS", "TARVORodiZudoDk-05_MARCH_2019.xls"}));
    chooseKind(window, 2);
    EXPECT_EQ(listed(window), QStringList{"TarvoCrewDk.vts"});
    chooseKind(window, 3);
    EXPECT_EQ(listed(window), QStringList{"TARVO_Backup FilesDk-05_MARCH_2019_1432.zip"});
}

TEST_F(FileWindows, ExportCopiesTheChosenFileToTheDesktopAfterConfirmation) {
    files::Export window;
    window.show();
    chooseKind(window, 0);
    // Row 1 is BROWN, since the listing puts ADAMS first.
    window.files().list()->setCurrentRow(1);
    int confirmations = 0;
    files::ExportXls::setTestHook([&](files::ExportXls& confirm) {
        ++confirmations;
        EXPECT_EQ(confirm.line(0), "Exported file will be send ");
        EXPECT_EQ(confirm.line(1), "to Desktop as Calc File Name : ");
        // The confirmation shows the workbook name without its extension, while ExportFileName
        // keeps the whole name.
        EXPECT_EQ(confirm.line(2), "BROWN_Dk_0000000002");
        EXPECT_EQ(confirm.line(3), "");
        EXPECT_EQ(confirm.line(4), "Are you sure you want to Proceed ? ");
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    // Enter on the list starts the export, the same path a double-click takes below.
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(shell::state().ExportFileName, "BROWN_Dk_0000000002.c01");
    EXPECT_EQ(fileBytes(desktopPath() + "BROWN_Dk_0000000002.c01"),
              fileBytes(calcPath() + "BROWN_Dk_0000000002.c01"));
    // After a finished export, the window returns to its opening state: no kind chosen and the
    // list disabled.
    EXPECT_FALSE(anyOptionSet(window));
    EXPECT_FALSE(window.files().list()->isEnabled());
}

TEST_F(FileWindows, ExportAsksAboutADesktopFileOfTheSameNameAndReplacesIt) {
    writeBytes(desktopPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip", "old");
    files::Export window;
    window.show();
    chooseKind(window, 3);
    files::ExportXls::setTestHook([&](files::ExportXls& confirm) {
        EXPECT_EQ(confirm.line(1), "to Desktop as Zipped File Name : ");
        // An existing Desktop file changes the confirmation's last two lines into the replace
        // question.
        EXPECT_EQ(confirm.line(3), "File Already exists !!");
        EXPECT_EQ(confirm.line(4), "Do you want to replace it ? ");
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    QListWidget* list = window.files().list();
    // Press, release and then double-click on the first item: the single click selects it and the
    // double-click exports it.
    const QPoint onFirst = list->visualItemRect(list->item(0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onFirst);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onFirst);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onFirst);
    // The Desktop file now holds the archive's placeholder bytes instead of "old".
    EXPECT_EQ(fileBytes(desktopPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip"),
              QByteArray("zip bytes"));

    // No on the confirmation leaves the Desktop alone.
    chooseKind(window, 1);
    files::ExportXls::setTestHook([](files::ExportXls& confirm) {
        QTest::mouseClick(confirm.cancelButton(), Qt::LeftButton);
    });
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(desktopPath() + "TARVORodiZudoDk-05_MARCH_2019.xls"));
}

// On a Desktop that every user may write (sticky, as a shared one is), a file of another user
// that every user may write, where the copy goes, is replaced by the user's own copy, which
// only he may write: the copy never takes the other user's owner and bits.
TEST_F(FileWindows, TheDesktopCopyIsTheUsersOwnWhateverItReplaced) {
    // Only root can hand a file to another uid, so the test cannot run otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can give a file to another user";
    const QString target = desktopPath() + "ADAMS_Dk_0000000001.c01";
    // 01777 makes the Desktop writable by all, with the sticky bit set.
    ASSERT_EQ(::chmod(QFile::encodeName(desktopPath()).constData(), 01777), 0);
    writeBytes(target, "planted");
    // 4242 is used only as a uid and gid that differ from the test's own.
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
    files::Export window;
    window.show();
    chooseKind(window, 0);
    files::ExportXls::setTestHook([&](files::ExportXls& confirm) {
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    // No message box is expected; the replacement must succeed without one.
    MessageScript none;
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    ::chmod(QFile::encodeName(desktopPath()).constData(), 0755);
    EXPECT_EQ(fileBytes(target), fileBytes(calcPath() + "ADAMS_Dk_0000000001.c01"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    // 0644 rather than the planted 0666: the copy is a new file, not the old one overwritten.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A named pipe on the Desktop is no file: it is neither offered for replacing nor replaced,
// and the box says why.
TEST_F(FileWindows, ANamedPipeOnTheDesktopIsRefusedAndNamed) {
    const QString target = desktopPath() + "ADAMS_Dk_0000000001.c01";
    // A named pipe takes the workbook's name on the Desktop.
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    files::Export window;
    window.show();
    chooseKind(window, 0);
    files::ExportXls::setTestHook([&](files::ExportXls& confirm) {
        EXPECT_EQ(confirm.line(3), "");
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    // The failure box is answered with OK, and it must be the only box shown.
    MessageScript boxes{lib::vbOK};
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), "File Export Failed !!|ADAMS_Dk_0000000001.c01|could not be "
                                  "copied to the Desktop|" +
                                      target + " is not a regular file");
    struct stat st {};
    // lstat still finds a FIFO, so nothing was put in the pipe's place.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A copy that fails names the system's reason.
TEST_F(FileWindows, AFailedExportCopySaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const QString& desktop)> make;
        QString reason;
    };
    const Case cases[] = {
        {"a file in the Desktop folder's place",
         [](const QString& desktop) {
             ASSERT_TRUE(QDir(desktop).removeRecursively());
             // The folder is replaced by a plain file at the same path, which cleanPath gives
             // without its trailing slash.
             writeBytes(QDir::cleanPath(desktop), "not a folder");
         },
         QDir::cleanPath(desktopPath()) + " is not a folder"},
        {"a Desktop folder that may not be written",
         [](const QString& desktop) {
             // 0555 leaves the Desktop readable but not writable.
             ASSERT_EQ(::chmod(QFile::encodeName(desktop).constData(), 0555), 0);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(desktopPath());
        files::Export window;
        window.show();
        chooseKind(window, 1);
        files::ExportXls::setTestHook([](files::ExportXls& confirm) {
            QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
        });
        MessageScript boxes{lib::vbOK};
        {
            // Root ignores a 0555 folder, so the key press runs inside this guard, and active() is
            // asserted so that the permission case cannot pass without it.
            const filestest::WithoutPermissionOverride asAnyUser;
            ASSERT_TRUE(asAnyUser.active());
            QTest::keyClick(window.files().list(), Qt::Key_Return);
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(flat(boxes.last())
                        .startsWith("File Export Failed !!|TARVORodiZudoDk-05_MARCH_2019.xls|could "
                                    "not be copied to the Desktop|"));
        // The system's reason closes the box text, after the fixed lines.
        EXPECT_TRUE(boxes.last().text.endsWith(c.reason)) << boxes.last().text.toStdString();
        EXPECT_FALSE(QFile::exists(desktopPath() + "TARVORodiZudoDk-05_MARCH_2019.xls"));
        // Back to a Desktop folder that takes files.
        QFile::remove(QDir::cleanPath(desktopPath()));
        QDir().mkpath(desktopPath());
        ::chmod(QFile::encodeName(desktopPath()).constData(), 0755);
    }
}

// The Desktop is the folder the user's desktop names (its user-dirs setting), and an export
// makes it when it is missing.
TEST_F(FileWindows, ExportGoesToTheDesktopFolderTheUserDirsNameAndMakesIt) {
    // A home folder beside the program folder, with a user-dirs file that names Bureau as the
    // Desktop.
    const QString home = programFolder() + "/../Home";
    ASSERT_TRUE(QDir().mkpath(home + "/.config"));
    writeBytes(home + "/.config/user-dirs.dirs",
               "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    // HOME and XDG_CONFIG_HOME are set only for the lookup and put back straight after, so later
    // tests see the old environment.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QDir(home).absolutePath().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home + "/.config").absolutePath().toLocal8Bit());
    const QString desktop = lib::UserDesktopFolder();
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(desktop, QDir(home).absolutePath() + "/Bureau");
    // The Desktop folder does not exist yet, so the export below must create it.
    ASSERT_FALSE(QFileInfo::exists(desktop));

    // The program is started again with the looked-up folder as its Desktop, so the export uses it
    // instead of the fixture's own.
    endProcess();
    shell::StartupEnv env;
    env.programFolder = programFolder();
    env.desktopFolder = desktop;
    env.readSystemLocale = false;
    ASSERT_EQ(shell::RunStartup(env), shell::StartupResult::Ok);
    files::Export window;
    window.show();
    chooseKind(window, 0);
    files::ExportXls::setTestHook([](files::ExportXls& confirm) {
        QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
    });
    MessageScript none;
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    EXPECT_EQ(fileBytes(desktop + "/ADAMS_Dk_0000000001.c01"),
              fileBytes(calcPath() + "ADAMS_Dk_0000000001.c01"));
}

TEST_F(FileWindows, ExportWithoutMatchingFiles) {
    QFile::remove(zipPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip");
    files::Export window;
    window.show();
    chooseKind(window, 3);
    // With no file of the kind in the folder, the note reads NO FILES FOUND and the list is
    // disabled.
    EXPECT_EQ(label(window, "lbl3"), "  NO  FILES  FOUND !!");
    EXPECT_FALSE(window.files().list()->isEnabled());
    // Another ship's archive is a file in the folder that the rule drops. The window then shows a
    // count of 0 and an empty list that stays enabled.
    writeBytes(zipPath() + "NORD_Backup FilesDk-05_MARCH_2019_1432.zip", "other ship");
    chooseKind(window, 3);
    EXPECT_EQ(label(window, "lbl1"), "Total Files : 0");
    EXPECT_TRUE(window.files().list()->isEnabled());
    EXPECT_EQ(window.files().list()->count(), 0);

    // With no export file name, the confirmation takes its no-file form: a message, no Proceed
    // button and a cancel button that reads Exit.
    shell::state().ExportFileName.clear();
    files::ExportXls confirm;
    EXPECT_EQ(confirm.line(1), "NO Calculation File Exists !! ");
    EXPECT_EQ(confirm.line(2), "therefore unable to Export file ...");
    EXPECT_EQ(confirm.cancelButton()->text(), "&Exit");
    EXPECT_TRUE(confirm.proceedButton()->isHidden());
}

TEST_F(FileWindows, DeleteAsksThenDeletesAndListsTheKindAgain) {
    files::Delete window;
    window.show();
    {
        // Before any kind is chosen nothing is deleted; the calc files are listed.
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(listed(window).size(), 2);
    }
    // Row 1 is BROWN.
    window.files().list()->setCurrentRow(1);
    {
        MessageScript boxes{lib::vbNo};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Delete Warn Message");
        EXPECT_EQ(boxes.last().defaultButton, 2);
        // The box shows the name in upper case and without its extension.
        EXPECT_EQ(flat(boxes.last()),
                  " Deleting Calc. File :  ||BROWN_DK_0000000002  ||File will be "
                  "deleted permantly !!|Will you Delete ? ");
    }
    EXPECT_TRUE(QFile::exists(calcPath() + "BROWN_Dk_0000000002.c01"));
    // After No, the file stays and the selection goes back to the first row.
    EXPECT_EQ(window.files().list()->currentRow(), 0);
    window.files().list()->setCurrentRow(1);
    {
        MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    }
    EXPECT_FALSE(QFile::exists(calcPath() + "BROWN_Dk_0000000002.c01"));
    // After Yes, the kind is listed again without BROWN, and the count follows.
    EXPECT_EQ(listed(window), QStringList{"ADAMS_Dk_0000000001.c01"});
    EXPECT_EQ(label(window, "lbl3"), "Total Files : 1");
}

// Crew with short last names get workbooks and monthly records like anyone else; both
// windows list them, and they are exported and deleted as the others are.
TEST_F(FileWindows, ShortLastNamesAreListedExportedAndDeleted) {
    // LEE has three letters and COX's monthly record carries a crew id and extension, names the
    // list rule keeps.
    calcFile("LEE_Dk_0000000004.c01", "lee");
    writeBytes(excelPath() + "COX_Dk_0000000005_c01.xls", "cox's record");
    {
        files::Export window;
        window.show();
        chooseKind(window, 0);
        EXPECT_EQ(listed(window), (QStringList{"ADAMS_Dk_0000000001.c01", "BROWN_Dk_0000000002.c01",
                                               "LEE_Dk_0000000004.c01"}));
        // Row 2 is LEE, after ADAMS and BROWN.
        window.files().list()->setCurrentRow(2);
        files::ExportXls::setTestHook([](files::ExportXls& confirm) {
            EXPECT_EQ(confirm.line(2), "LEE_Dk_0000000004");
            QTest::mouseClick(confirm.proceedButton(), Qt::LeftButton);
        });
        QTest::keyClick(window.files().list(), Qt::Key_Return);
        EXPECT_EQ(fileBytes(desktopPath() + "LEE_Dk_0000000004.c01"),
                  fileBytes(calcPath() + "LEE_Dk_0000000004.c01"));
        chooseKind(window, 1);
        EXPECT_TRUE(listed(window).contains("COX_Dk_0000000005_c01.xls"));
    }
    files::Delete window;
    window.show();
    chooseKind(window, 0);
    // A new window reads the folder again; LEE is still at row 2, since the export only copied it.
    window.files().list()->setCurrentRow(2);
    {
        MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(flat(boxes.last()).contains("||LEE_DK_0000000004  ||"));
    }
    EXPECT_FALSE(QFile::exists(calcPath() + "LEE_Dk_0000000004.c01"));
    chooseKind(window, 1);
    // Looked up by name because the Excel listing also holds the SetUp file.
    const int cox = int(listed(window).indexOf("COX_Dk_0000000005_c01.xls"));
    ASSERT_GE(cox, 0);
    window.files().list()->setCurrentRow(cox);
    {
        MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
    }
    EXPECT_FALSE(QFile::exists(excelPath() + "COX_Dk_0000000005_c01.xls"));
}

// A file chosen in one listing is never acted on from another: with a kind that lists
// nothing on screen, Delete asks nothing and removes nothing, and Enter exports nothing.
TEST_F(FileWindows, NothingListedNothingActedOn) {
    const QString archive = zipPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip";
    QFile::remove(excelPath() + "TARVORodiZudoDk-05_MARCH_2019.xls");
    const struct {
        const char* excelFile; // what the Excel folder holds
        const char* note;      // the note line of the deletion window
    } cases[] = {{nullptr, "  NO  FILES  FOUND !!"}, {"REPORT.xls", "Total Files : 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        if (c.excelFile)
            writeBytes(excelPath() + c.excelFile, "not a program file");
        files::Delete window;
        window.show();
        // The single register file is selected, and its delete question is answered No.
        chooseKind(window, 2);
        {
            MessageScript boxes{lib::vbNo};
            QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
            ASSERT_EQ(boxes.count(), 1);
        }
        // Switching to Excel lists nothing, so the register file chosen before must not be the one
        // Delete acts on.
        chooseKind(window, 1);
        EXPECT_EQ(label(window, "lbl3"), c.note);
        {
            MessageScript none;
            QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
            EXPECT_EQ(none.count(), 0);
        }
        // The SetUp archive also stays, so no file of another kind was removed either.
        EXPECT_TRUE(QFile::exists(archive));
        EXPECT_EQ(label(window, "lbl3"), c.note);
    }

    files::Export window;
    window.show();
    chooseKind(window, 3);
    // Choosing the archive first gives a selection that the empty Excel listing must not carry
    // over.
    chooseKind(window, 1); // only REPORT.xls: an empty list, still enabled
    ASSERT_TRUE(window.files().list()->isEnabled());
    int confirmations = 0;
    files::ExportXls::setTestHook([&](files::ExportXls&) { ++confirmations; });
    QTest::keyClick(window.files().list(), Qt::Key_Return);
    EXPECT_EQ(confirmations, 0);
    // Enter with nothing listed sets the note to NO FILES FOUND, even though REPORT.xls is still
    // in the folder.
    EXPECT_EQ(label(window, "lbl1"), "  NO  FILES  FOUND !!");
    EXPECT_FALSE(QFile::exists(desktopPath() + "TARVO_Backup FilesDk-05_MARCH_2019_1432.zip"));
}

TEST_F(FileWindows, DeleteRefusesTheOpenCrewWorkbook) {
    // A full path equal to the workbook's place marks BROWN as the loaded workbook.
    shell::state().CalcFileName = calcPath() + "BROWN_Dk_0000000002.c01";
    files::Delete window;
    window.show();
    chooseKind(window, 0);
    window.files().list()->setCurrentRow(1);
    MessageScript boxes{lib::vbOK};
    // Deleting the loaded workbook gets only an OK box and no question.
    QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), "Selected File :  BROWN_Dk_0000000002||is already loaded !!|"
                                  "therefore, can not be deleted|Select another File ");
    EXPECT_TRUE(QFile::exists(calcPath() + "BROWN_Dk_0000000002.c01"));
}

TEST_F(FileWindows, DeletingTheLastFileOfAKind) {
    files::Delete window;
    window.show();
    // The register kind holds one file, so one Yes empties the listing.
    chooseKind(window, 2);
    {
        MessageScript boxes{lib::vbYes};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        // Only the first line and its separator are compared; the rest holds the register's name.
        EXPECT_EQ(flat(boxes.last()).left(31), " Deleting Backup Data File :  |");
    }
    EXPECT_EQ(label(window, "lbl3"), "  NO  FILES  FOUND !!");
    // With nothing left, the count label is hidden, the NO FILES FOUND note takes its place and
    // the list is disabled.
    EXPECT_TRUE(window.findChild<QLabel*>("lbl1")->isHidden());
    EXPECT_FALSE(window.files().list()->isEnabled());
}

} // namespace
