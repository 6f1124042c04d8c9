/*
 * Tests what happens when a restore was broken off and its marker file still names the archives it
 * needs. SetUp writes the two marked archives, another deck archive and an Excel file. It then
 * writes Data/RestoreInProgress.txt from the program state, naming the two archives and the
 * department's file names. Each test drives a window, a guarded file call or a save, and compares
 * the box or sheet::Error text with texts built by standsText, heldText and renamedInto.
 * everything() snapshots the folder tree to show that a refusal changed nothing. The deck's files
 * stay held, while the engine department, reached through changeDepartment, works as usual.
 */
#include "backup_window_fixture.h"

#include "files/backup/crew_backup.h"
#include "files/backup/restore_marker.h"
#include "files/delete/delete_window.h"
#include "files/import/import_window.h"
#include "files/kind_options.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/calc_save.h"
#include "shell/crew_register.h"
#include "shell/department.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/restore_guard.h"
#include "shell/restore_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using lib::MessageScript;
using shelltest::flat;

// kArchive and kBefore are the two names the marker lists. kOther is a deck archive it does not
// list, so it serves as the control that is still deleted or overwritten after the usual question.
const QString kArchive = QStringLiteral("TARVO_Backup FilesDk-01_MARCH_2019_1000.zip");
const QString kBefore = QStringLiteral("TARVO_Backup FilesDk-01_MARCH_2019_1001_BeforeRestore.zip");
const QString kOther = QStringLiteral("TARVO_Backup FilesDk-02_MARCH_2019_1000.zip");
// kAdams has the deck's workbook name form and kClark the engine's, so only kAdams is held.
const QString kAdams = QStringLiteral("ADAMS_Dk_0000000001.c01");
const QString kClark = QStringLiteral("CLARK_Eng_0000000003.c01");

// A deck department whose restore of kArchive was broken off: its marker names kArchive and
// kBefore, both in the archives' folder, beside another archive of the department.
class RestoreHolds : public filestest::BackupWindow {
protected:
    void SetUp() override {
        BackupWindow::SetUp();
        for (const QString& name : {kArchive, kBefore, kOther})
            writeBytes(zipPath() + name, name.toUtf8());
        writeBytes(excelPath() + "TARVORodiZudoDk-05_MARCH_2019.xls", "excel bytes");
        const shell::ProgramState& s = shell::state();
        // The marker is written from the program state as BackupWindow::SetUp leaves it, so it
        // names that department's short name, calc extension, ranks workbook and register. The
        // tests treat that department as the deck.
        shell::WriteRestoreMarker(dataPath() + "RestoreInProgress.txt",
                                  {"ZipFiles/" + kArchive, "ZipFiles/" + kBefore, s.DeptShort,
                                   s.CalcFileExt, s.CrewRanksFileName, s.CrewFileName});
    }
    // Every refusal text embeds this paragraph. Both archive names carry the "ZipFiles/" prefix,
    // as the marker entries do.
    static QString standsText() {
        return "An interrupted restore is still to be settled (Data/RestoreInProgress.txt names "
               "its Zipped Files): the crew files in place may be a mix of the files from before "
               "it and restored ones. Restore ZipFiles/" +
               kArchive + " or ZipFiles/" + kBefore +
               " in the Files window to settle it, or start the program again: it finishes the "
               "restore when it can.";
    }
    // The box of a change refused: what was not done to name, and what was not done at all.
    static QString heldText(const QString& name, const QString& notDone, const QString& nothing) {
        // Only names with the "ZipFiles/" prefix get the sentence about the Zipped Files. For
        // example, heldText(kAdams, "deleted", "deleted") gives "ADAMS_Dk_0000000001.c01 is NOT
        // deleted.||", then standsText(), then "||Nothing was deleted.". Here "|" marks a line
        // break in the compared text.
        const bool archive = name.startsWith("ZipFiles/");
        return name + " is NOT " + notDone + ".||" +
               (archive ? QStringLiteral("It is one of the Zipped Files of an interrupted "
                                         "restore, which needs it until the restore is "
                                         "settled.||")
                        : QString()) +
               standsText() + "||Nothing was " + nothing + ".";
    }
    // This is for a rename refused because of its target. Only the opening sentence changes, into
    // "Nothing is renamed to <name>.", and the rest of heldText stays as it is.
    static QString renamedInto(const QString& name) {
        return heldText(name, "renamed", "renamed")
            .replace(name + " is NOT renamed.", "Nothing is renamed to " + name + ".");
    }
    // The snapshot covers the whole program folder. Comparing one taken before a refused change
    // with one taken after shows that no file was written, removed or renamed.
    std::map<QString, QByteArray> everything() const {
        return filestest::DescribeTree(programFolder());
    }
    // SelDept must be set before CrewDeptMenu runs, because the menu switches to the selection it
    // finds. In these tests 1 leads to the engine register and 0 back to the deck's.
    void changeDepartment(int dept) {
        shell::state().SelDept = dept;
        shell::CrewDeptMenu();
    }
};

// The Delete window refuses, without its question, what the restore needs: the archives the
// marker names and the department's crew workbooks; every other file is deleted as before.
TEST_F(RestoreHolds, TheDeleteWindowKeepsWhatTheRestoreNeeds) {
    struct Case {
        int kind;
        QString name;
        QString path;
        // A refused case shows one OK box. A deletable case shows one Yes/No question, which is
        // answered Yes.
        QString refusal; // "" when it is deleted after the question
    };
    // kind picks the Delete window's file option: 2 for archives, 0 for crew workbooks, 1 for
    // Excel files.
    const Case cases[] = {
        {2, kArchive, zipPath() + kArchive, heldText("ZipFiles/" + kArchive, "deleted", "deleted")},
        {2, kBefore, zipPath() + kBefore, heldText("ZipFiles/" + kBefore, "deleted", "deleted")},
        {0, kAdams, calcPath() + kAdams, heldText(kAdams, "deleted", "deleted")},
        {2, kOther, zipPath() + kOther, ""},
        {1, "TARVORodiZudoDk-05_MARCH_2019.xls", excelPath() + "TARVORodiZudoDk-05_MARCH_2019.xls",
         ""},
    };
    files::Delete window;
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QRadioButton* option = window.files().option(c.kind);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        const QList<QListWidgetItem*> items =
            window.files().list()->findItems(c.name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        window.files().list()->setCurrentItem(items.first());
        // The snapshot is retaken for each case, so files deleted by earlier cases do not make the
        // comparison fail.
        const auto before = everything();
        MessageScript boxes{c.refusal.isEmpty() ? lib::vbYes : lib::vbOK};
        QTest::mouseClick(window.findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        // Exactly one box with the same title appears in both branches, so a refusal comes instead
        // of the question, never after it.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Delete Warn Message");
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(flat(boxes.last()).endsWith("Will you Delete ? "));
            EXPECT_FALSE(QFileInfo::exists(c.path));
        } else {
            EXPECT_EQ(flat(boxes.last()), c.refusal);
            EXPECT_EQ(everything(), before);
        }
    }
}

// Import never overwrites an archive the marker names, and does not ask about it; another
// archive of the same name as one in place is asked about as before.
TEST_F(RestoreHolds, ImportOverwritesNoArchiveTheRestoreNeeds) {
    // The "Stick" folder sits beside the program folder as the import source. Its files share the
    // archives' names but have different bytes, so any import of them would be an overwrite.
    const QString stick = QDir(programFolder() + "/../Stick").absolutePath();
    ASSERT_TRUE(QDir().mkpath(stick));
    for (const QString& name : {kArchive, kBefore, kOther})
        writeBytes(stick + "/" + name, "another archive");
    files::Import window;
    window.show();
    filestest::BrowseImportTo(window, stick);
    QListWidget* list = window.findChild<QListWidget*>("FileView");
    QPushButton* import = window.findChild<QPushButton*>("cmdImport");
    for (const QString& name : {kArchive, kBefore}) {
        SCOPED_TRACE(name.toStdString());
        filestest::DoubleClickItem(list, name);
        ASSERT_TRUE(import->isEnabled());
        const auto before = everything();
        MessageScript boxes{lib::vbOK};
        QTest::mouseClick(import, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Overwrite Warn Message");
        // The refusal says "overwritten" for the name and "written" for the whole, and the folder
        // tree stays as it was.
        EXPECT_EQ(flat(boxes.last()), heldText("ZipFiles/" + name, "overwritten", "written"));
        EXPECT_EQ(everything(), before);
    }
    // kOther is not in the marker, so it gets the ordinary question. Answering Yes replaces its
    // bytes.
    filestest::DoubleClickItem(list, kOther);
    MessageScript boxes{lib::vbYes};
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), "File already exists !!|Will you Overwrite ? ");
    EXPECT_EQ(fileBytes(zipPath() + kOther), "another archive");
}

// Removes and renames go past the same guard as writes: what the restore holds is neither
// removed nor renamed, nor renamed into; the error is the workbook component's own.
TEST_F(RestoreHolds, RemovesAndRenamesGoPastTheGuard) {
    struct Case {
        const char* what;
        std::function<void()> change;
        QString refusal; // "" when it is done
    };
    // kClark is an engine workbook, which the deck's marker does not hold. It is used as a rename
    // source that is allowed.
    const QString engineWorkbook = calcPath() + kClark;
    // The "rename into a held name" case is refused because the target has the deck's name form,
    // even though the source is not held and the target does not exist.
    const Case cases[] = {
        {"remove a held workbook", [&] { sheet::removeFileGuarded(calcPath() + kAdams); },
         heldText(kAdams, "deleted", "deleted")},
        {"remove the register", [&] { sheet::removeFileGuarded(registerPath()); },
         heldText(shell::state().CrewFileName, "deleted", "deleted")},
        {"remove the ranks workbook", [&] { sheet::removeFileGuarded(ranksPath()); },
         heldText(shell::state().CrewRanksFileName, "deleted", "deleted")},
        {"remove the marked archive", [&] { sheet::removeFileGuarded(zipPath() + kArchive); },
         heldText("ZipFiles/" + kArchive, "deleted", "deleted")},
        {"rename a held workbook",
         [&] { sheet::renameFileGuarded(calcPath() + kAdams, calcPath() + "x.c01"); },
         heldText(kAdams, "renamed", "renamed")},
        {"rename into a held name",
         [&] { sheet::renameFileGuarded(engineWorkbook, calcPath() + "NEW_Dk_0000000009.c01"); },
         renamedInto("NEW_Dk_0000000009.c01")},
        {"rename another archive over the marked one",
         [&] { sheet::renameFileGuarded(zipPath() + kOther, zipPath() + kArchive); },
         renamedInto("ZipFiles/" + kArchive)},
        {"rename the engine workbook",
         [&] {
             // The new name keeps the engine form, so the rename goes through. EXPECT_NE then
             // shows the tree did change.
             sheet::renameFileGuarded(engineWorkbook, calcPath() + "CLARKE_Eng_0000000003.c01");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = everything();
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(c.change());
            EXPECT_NE(everything(), before);
            continue;
        }
        // A held case must throw sheet::Error with err::FileGuarded. The message's CRLFs are
        // turned into "|" to compare it with heldText. A call that returns normally is reported as
        // a failure.
        try {
            c.change();
            ADD_FAILURE() << "not refused";
        } catch (const sheet::Error& error) {
            EXPECT_EQ(error.number(), sheet::err::FileGuarded);
            EXPECT_EQ(error.message().replace("\r\n", "|"), c.refusal);
        }
        EXPECT_EQ(everything(), before);
    }
    // A rename never goes over what stands at its new name.
    shell::RemoveRestoreMarker(dataPath() + "RestoreInProgress.txt");
    const auto before = everything();
    try {
        sheet::renameFileGuarded(zipPath() + kOther, zipPath() + kArchive);
        ADD_FAILURE() << "renamed over a file";
    } catch (const sheet::Error& error) {
        EXPECT_EQ(error.number(), sheet::err::PathFileAccess);
    }
    EXPECT_EQ(everything(), before);
}

// The marker holds the deck's files only: the engine department is changed to without a box,
// its missing register and ranks workbook are laid out, its saves and its backup work; the
// deck's backup and saves stay refused.
TEST_F(RestoreHolds, TheOtherDepartmentWorksAsWithoutAMarker) {
    // The colour file's bytes are kept to show that switching departments does not rewrite it.
    const QByteArray colour = fileBytes(colourPath());
    // DeptFiles::fromState() is read on each call, so after the switch to engine this lambda backs
    // up the engine's files despite its name.
    const auto deckBackup = [this] {
        const files::DeptFiles dept = files::DeptFiles::fromState();
        return files::ZipCrewFiles(dept, files::ListDeptCalcFiles(dept), zipPath() + "b.zip");
    };
    // While the deck is selected, its backup fails with the plain standsText paragraph.
    EXPECT_EQ(deckBackup().failure, standsText());
    {
        // A script with no answers must see no box at all.
        MessageScript none;
        changeDepartment(1);
        EXPECT_EQ(none.count(), 0);
    }
    shell::ProgramState& s = shell::state();
    ASSERT_EQ(s.CrewFileName, "TarvoCrewEng.vts");
    EXPECT_TRUE(QFileInfo::exists(registerPath()));
    EXPECT_TRUE(QFileInfo::exists(ranksPath()));
    EXPECT_TRUE(s.CrewBookLoaded);
    // The colour file, which the restore writes, stays as it was.
    EXPECT_EQ(fileBytes(colourPath()), colour);
    {
        MessageScript none;
        shell::CrewBook().SetTextSRC(1, 1, 1, "engine register");
        s.DataChanged = 1;
        // Each save is made with its changed flag set and must succeed silently. SaveRanksBook
        // reports success by clearing InfoChanged.
        EXPECT_TRUE(shell::SaveCrewDataBook());
        shell::RanksBook().SetTextSRC(1, 1, 1, "engine ranks");
        s.InfoChanged = 1;
        shell::SaveRanksBook();
        EXPECT_EQ(s.InfoChanged, 0);
        readBook(shell::WorkBook(), calcPath() + kClark);
        shell::WorkBook().SetTextSRC(1, 1, 1, "clark edited");
        s.CalcFileName = calcPath() + kClark;
        s.CalcDirty = -1;
        EXPECT_EQ(shell::SaveCalc(), shell::StepOutcome::Done);
        EXPECT_EQ(none.count(), 0);
    }
    EXPECT_EQ(markerOf(calcPath() + kClark), "clark edited");
    EXPECT_EQ(markerOf(registerPath()), "engine register");
    const files::BackupResult engine = deckBackup();
    EXPECT_TRUE(engine.written) << engine.failure.toStdString();
    EXPECT_TRUE(unzipList(zipPath() + "b.zip").contains(kClark));
    // The engine workbook's name is cleared before the switch back to the deck.
    s.CalcFileName.clear();

    // Back to the deck: its files are held again.
    {
        MessageScript none;
        changeDepartment(0);
        EXPECT_EQ(none.count(), 0);
    }
    ASSERT_EQ(s.CrewFileName, "TarvoCrewDk.vts");
    const QByteArray deckRegister = fileBytes(registerPath());
    MessageScript boxes{lib::vbOK};
    shell::CrewBook().SetTextSRC(1, 1, 1, "deck register");
    s.DataChanged = 1;
    // The refused save returns false and leaves DataChanged at 1, so the edit stays pending. The
    // register's bytes are left unchanged.
    EXPECT_FALSE(shell::SaveCrewDataBook());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()),
              heldText(s.CrewFileName, "saved", "written")
                  .replace("Nothing was written.",
                           "Nothing was written: your changes stay in the window. Save them once "
                           "the restore is settled."));
    EXPECT_EQ(fileBytes(registerPath()), deckRegister);
    EXPECT_EQ(s.DataChanged, 1);
}

// A register held by the restore is not laid out when missing, and a save of it says why it
// was not loaded.
TEST_F(RestoreHolds, AMissingHeldRegisterIsNotLaidOutAndItsSaveSaysWhy) {
    // The deck register is removed, and the deck is then reselected through the engine. The held
    // register is not recreated, CrewBookLoaded stays false, and the save explains why nothing is
    // written.
    ASSERT_TRUE(QFile::remove(registerPath()));
    {
        MessageScript none;
        changeDepartment(1);
        changeDepartment(0);
        EXPECT_EQ(none.count(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(registerPath()));
    EXPECT_FALSE(shell::state().CrewBookLoaded);
    MessageScript boxes{lib::vbOK};
    EXPECT_FALSE(shell::SaveCrewDataBook());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(flat(boxes.last()), "The crew register [ TarvoCrewDk.vts ] is not loaded,|therefore "
                                  "it is not saved.||" +
                                      standsText() + "||Nothing was written.");
    EXPECT_FALSE(QFileInfo::exists(registerPath()));
}

} // namespace
