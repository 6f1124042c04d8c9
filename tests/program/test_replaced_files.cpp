// No copy of a file the program holds is written over a file replaced since it was read (by a
// restore, or another way), and a close or Quit whose save is refused does not close: driven
// through the main window's menus and toolbar, checking the files and what stays open.
#include "program_fixture.h"
#include "window_drivers.h"

#include "crew/register/crew_db_window.h"
#include "crew/vessel_info/crew_info.h"
#include "files/backup/crew_restore.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "lib/messages.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "sheet/file_stamp.h"
#include "sheet/view/sheet_view.h"
#include "shell/commands.h"
#include "shell/program_state.h"
#include "shell/restore_guard.h"
#include "shell/ship_selection.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/input_table/tbl_work_hours.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace programtest {
namespace {

using shell::MainMenu;
using shell::state;
using shelltest::flat;

constexpr int kMonth = 3;
const QString kMarker = QStringLiteral("RestoreInProgress.txt");

// The box of a save refused over a file replaced since it was read.
QString replacedBox(const QString& name) {
    return QString(sheet::ReplacedSinceText(name)).replace(QStringLiteral("\r\n"), "|");
}

const QString kGiveUpQuestion = QStringLiteral(
    "Your changes are NOT saved !!||Close the window all the same, and give them up ?");

class ReplacedFiles : public ProgramTest {
protected:
    // Leaves the input table after its Crew Menu save was refused: each close saves again,
    // is refused with the same box and asks; No keeps the window with the edit, Yes closes.
    void closeGivingUp(workhours::TblWorkHours& w, const QString& refusal) {
        {
            lib::MessageScript boxes{lib::vbOK, lib::vbNo};
            w.close();
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_TRUE(flat(boxes.boxes()[0]).startsWith(refusal))
                << flat(boxes.boxes()[0]).toStdString();
            EXPECT_EQ(flat(boxes.last()), kGiveUpQuestion);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.table().TablePageShown);
            EXPECT_EQ(state().TableModified, 1);
            EXPECT_EQ(state().CalcDirty, -1);
        }
        lib::MessageScript boxes{lib::vbOK, lib::vbYes};
        QTest::keyClick(&w, Qt::Key_Escape);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(flat(boxes.boxes()[0]).startsWith(refusal));
        EXPECT_FALSE(w.isVisible());
    }
    // After the changes were given up: the main window writes nothing when the table has
    // closed, and Quit asks nothing about them and writes nothing.
    void expectNothingLeftToSave(const Snapshot& before) {
        EXPECT_EQ(state().CalcDirty, 0);
        EXPECT_EQ(state().TableModified, 0);
        lib::MessageScript boxes{lib::vbYes};
        EXPECT_TRUE(shell::QuitRequested());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith("Are you sure you want to Quit"));
        EXPECT_EQ(changedSince(before), QStringList());
    }
    // Two crew members registered, each with a month of hours.
    void recordTwoCrewMembers() {
        whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
            RegisterCrewMember(w, {"adams", "ann", 2, "greek", "A100", QDate(2025, 1, 2), true});
            RegisterCrewMember(w, {"baker", "bob", 3, "malta", "B200", QDate(2025, 1, 3), false});
            w.cmdExit()->click();
        });
        toolbar(1);
        whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
            for (int n = 1; n <= 2; ++n) {
                ChooseFromCrewList(*w.crewPage(), n);
                ASSERT_TRUE(w.table().TablePageShown) << n;
                FillWholeMonth(w, InputDayRow(w, kMonth, 1), n + 1, 1);
                PressButton(w, "cmdMenu");
            }
            QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
        });
        toolbar(2);
        const QStringList books = QDir(calcPath()).entryList({"*_Dk_*"}, QDir::Files, QDir::Name);
        ASSERT_EQ(books.size(), 2);
        adams = books[0];
        ASSERT_TRUE(adams.startsWith("ADAMS_Dk_"));
    }
    // A backup through the Files window; returns the archive's name as the window lists it.
    QString backUp() {
        whenShown<files::ZipBkupFiles>([](files::ZipBkupFiles& w) {
            QTest::mouseClick(w.findChild<QPushButton*>("cmdMode0"), Qt::LeftButton);
            lib::MessageScript boxes{lib::vbOK};
            QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
            QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
        menu(MainMenu::File, 8);
        return state().CrewZipFileName.chopped(4);
    }
    // Restores the listed archive through the Files window, with the disk full from the moment
    // its marker stands when fullDisk; the boxes after the question are answered by the
    // test's script.
    void restore(const QString& listed, bool fullDisk) {
        whenShown<files::ZipBkupFiles>([this, listed, fullDisk](files::ZipBkupFiles& w) {
            QTest::mouseClick(w.findChild<QPushButton*>("cmdMode1"), Qt::LeftButton);
            int row = 1;
            while (row < 20 && w.archiveList().TextSRC(1, row, 2) != listed)
                ++row;
            ASSERT_LT(row, 20) << listed.toStdString();
            auto* list = w.findChild<sheet::SheetView*>("f2");
            list->setFocus();
            w.archiveList().SetActiveCell(row, 2);
            QTest::keyClick(list, Qt::Key_Return);
            if (fullDisk) {
                const QString marker = dataPath() + kMarker;
                files::SetRestoreOperationHookForTests([marker] {
                    if (QFileInfo::exists(marker))
                        sheet::setWriteFailureAfterBytesForTests(0);
                });
            }
            QTest::mouseClick(w.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
            files::SetRestoreOperationHookForTests({});
            sheet::setWriteFailureAfterBytesForTests(-1);
            QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
        menu(MainMenu::File, 8);
    }
    // ADAMS's day 11 marked, every save failing as on a full disk: Crew Menu, the table's close
    // and the main window's save after it, each passed over. The changes stay in the program.
    void keepChangesPassedOver() {
        {
            sheet::setWriteFailureAfterBytesForTests(0);
            lib::MessageScript later{lib::vbIgnore};
            whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
                ChooseFromCrewList(*w.crewPage(), 1);
                MarkWorked(w, InputDayRow(w, kMonth, 11), 1, 4);
                {
                    lib::MessageScript boxes{lib::vbIgnore};
                    PressButton(w, "cmdMenu");
                    ASSERT_EQ(boxes.count(), 1);
                    EXPECT_FALSE(w.table().TablePageShown);
                }
                lib::MessageScript boxes{lib::vbIgnore};
                QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_FALSE(w.isVisible());
            });
            toolbar(2);
            sheet::setWriteFailureAfterBytesForTests(-1);
            EXPECT_EQ(later.count(), 1);
        }
        ASSERT_EQ(state().CalcDirty, -1);
    }
    // ADAMS renamed ADAMSON in the register; returns his workbook's new name.
    QString renameAdams() {
        lib::MessageScript later;
        whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
            RenameCrewMember(w, 1, "adamson");
            w.cmdExit()->click();
        });
        toolbar(1);
        EXPECT_EQ(later.count(), 0);
        const QString renamed = "ADAMSON" + adams.mid(5);
        EXPECT_FALSE(QFileInfo::exists(calcPath() + adams));
        EXPECT_TRUE(QFileInfo::exists(calcPath() + renamed));
        return renamed;
    }
    // Whether ADAMS's workbook at name holds his day 11 marked (his row of 11 March 2025).
    bool holdsDay11Marked(const QString& name) {
        sheet::Book book;
        readBook(book, calcPath() + name);
        return book.TextSRC(1, 11 + 31 * (kMonth - 1) + 10, 5).trimmed().toUpper() == "X";
    }
    // Writes the file again with the same contents, as another program (or a restore) would.
    void replaceBehind(const QString& path) {
        const QByteArray bytes = fileBytes(path);
        sheet::writeFileAtomically(path, bytes);
    }

    QString adams;
};

// A crew member laid out new, whose workbook a restore brings back while his first hours are
// being entered: the restored workbook is not saved over (its months would be lost).
TEST_F(ReplacedFiles, AWorkbookLaidOutNewIsNotSavedOverOneRestoredSince) {
    whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
        RegisterCrewMember(w, {"davis", "dan", 2, "greek", "D400", QDate(2025, 1, 2), true});
        w.cmdExit()->click();
    });
    toolbar(1);
    Snapshot before;
    whenShown<workhours::TblWorkHours>([this, &before](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        const QString path = state().CalcFileName;
        const QString name = QFileInfo(path).fileName();
        ASSERT_FALSE(QFileInfo::exists(path));
        FillWholeMonth(w, InputDayRow(w, kMonth, 1), 2, 1);
        sheet::Book restored;
        restored.SetTextSRC(1, 1, 1, QStringLiteral("his months restored"));
        restored.Write(path, sheet::kFileTypeOwn);
        before = snapshot();
        {
            lib::MessageScript boxes{lib::vbOK};
            PressButton(w, "cmdMenu");
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(flat(boxes.last()), replacedBox(name));
            EXPECT_TRUE(w.table().TablePageShown);
            // No Ignore was offered: the line names the way out there is.
            EXPECT_EQ(w.messageLabel()->text(),
                      "Crew Data NOT Saved !!   Click [ Crew Menu ] to try again,  or close the "
                      "Table to give the changes up");
            EXPECT_EQ(changedSince(before), QStringList());
        }
        closeGivingUp(w, replacedBox(name));
    });
    toolbar(2);
    expectNothingLeftToSave(before);
}

// A crew workbook edit refused while a restore is unsettled: the input table cannot be left
// with it but by giving it up, and then nothing writes it, neither the main window when the
// table has closed, nor Quit, nor after the restore is settled in the Files window.
TEST_F(ReplacedFiles, ARefusedSaveIsNeverWrittenOverTheRestoredFiles) {
    ASSERT_NO_FATAL_FAILURE(recordTwoCrewMembers());
    const QString archive = backUp();
    const Snapshot backedUp = snapshot();
    // A change after the backup, so that the restore has something to put back.
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        MarkWorked(w, InputDayRow(w, kMonth, 10), 1, 2);
        PressButton(w, "cmdMenu");
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
    });
    toolbar(2);
    ASSERT_EQ(changedSince(backedUp), QStringList{"Calcs/" + adams});

    // The restore stopped by a full disk: its marker stands.
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbAbort, lib::vbOK};
        restore(archive, true);
        ASSERT_EQ(boxes.count(), 3);
        EXPECT_TRUE(flat(boxes.last()).startsWith("Crew Record Backup files|Failed to Restore"));
    }
    ASSERT_TRUE(QFileInfo::exists(dataPath() + kMarker));

    // An edit while it stands: refused, the table stays with it; its close is refused too
    // until the edit is given up, and nothing is written on its account.
    const Snapshot held = snapshot();
    {
        lib::MessageScript later;
        whenShown<workhours::TblWorkHours>([this](workhours::TblWorkHours& w) {
            ChooseFromCrewList(*w.crewPage(), 1);
            MarkWorked(w, InputDayRow(w, kMonth, 11), 1, 4);
            {
                lib::MessageScript boxes{lib::vbOK};
                PressButton(w, "cmdMenu");
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_TRUE(
                    flat(boxes.last()).startsWith(adams + " is NOT saved.||An interrupted"));
                EXPECT_TRUE(w.table().TablePageShown);
            }
            closeGivingUp(w, adams + " is NOT saved.||An interrupted");
        });
        toolbar(2);
        EXPECT_EQ(later.count(), 0);
    }
    expectNothingLeftToSave(held);

    // Settled by restoring the archive in the Files window: no changes are left to keep.
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        restore(archive, false);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(flat(boxes.last()).startsWith("All Crew Record Backup files|Restored"));
        EXPECT_FALSE(flat(boxes.last()).contains("held changes"))
            << flat(boxes.last()).toStdString();
    }
    ASSERT_FALSE(QFileInfo::exists(dataPath() + kMarker));
    const Snapshot restored = snapshot();
    EXPECT_EQ(restored.value("Calcs/" + adams), backedUp.value("Calcs/" + adams));
    expectNothingLeftToSave(restored);
}

// Changes whose save failed and which the user passed over with Ignore stay in the program
// after the table closes; a restore settled in the Files window names the workbook kept with
// them. Quit ("Save it now ?" Yes) and loading the next crew member are then refused with the
// true box: the program and the table stay, the changes stay, and the restored files are
// never written over. Answering No lets them go.
TEST_F(ReplacedFiles, ChangesPassedOverAreNeverWrittenOverTheRestoredFiles) {
    ASSERT_NO_FATAL_FAILURE(recordTwoCrewMembers());
    const QString archive = backUp();
    const Snapshot backedUp = snapshot();

    ASSERT_NO_FATAL_FAILURE(keepChangesPassedOver());
    EXPECT_EQ(changedSince(backedUp), QStringList());

    // Restored in the Files window; its box names the workbook whose changes stay.
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        restore(archive, false);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(flat(boxes.last()).startsWith("All Crew Record Backup files|Restored"));
        EXPECT_TRUE(flat(boxes.last())
                        .endsWith("||" + adams +
                                  " held changes not yet saved: they stay in the program, made "
                                  "on the earlier file, and are not saved over the restored one. "
                                  "Load the crew member again and answer No to save them to see "
                                  "the restored file."))
            << flat(boxes.last()).toStdString();
    }
    const Snapshot restored = snapshot();

    // Quit, "Save it now ?" Yes: refused, and the program stays with the changes.
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbYes, lib::vbOK};
        toolbar(10);
        ASSERT_EQ(boxes.count(), 3);
        EXPECT_TRUE(boxes.boxes()[1].text.contains("Save it now"));
        EXPECT_EQ(flat(boxes.last()), replacedBox(adams));
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(state().CalcDirty, -1);
    EXPECT_EQ(changedSince(restored), QStringList());

    // Loading the next crew member: the save is refused and the load with it; No lets the
    // changes go and loads him.
    whenShown<workhours::TblWorkHours>([this, &restored](workhours::TblWorkHours& w) {
        {
            lib::MessageScript boxes{lib::vbYes, lib::vbOK};
            ChooseFromCrewList(*w.crewPage(), 2);
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(flat(boxes.last()), replacedBox(adams));
            EXPECT_FALSE(w.table().TablePageShown);
            EXPECT_EQ(state().CalcDirty, -1);
        }
        // The exit button saves them first: refused, and No keeps the window with them.
        {
            lib::MessageScript boxes{lib::vbOK, lib::vbNo};
            QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(flat(boxes.boxes()[0]), replacedBox(adams));
            EXPECT_EQ(flat(boxes.last()), kGiveUpQuestion);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(state().CalcDirty, -1);
        }
        EXPECT_EQ(changedSince(restored), QStringList());
        {
            lib::MessageScript boxes{lib::vbNo};
            ChooseFromCrewList(*w.crewPage(), 2);
            EXPECT_EQ(boxes.count(), 1);
            EXPECT_TRUE(w.table().TablePageShown);
        }
        PressButton(w, "cmdMenu");
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
    });
    toolbar(2);
    EXPECT_EQ(state().CalcDirty, 0);
    EXPECT_EQ(changedSince(restored), QStringList());
}

// Changes kept after a failed save, a restore settled (its box says they are not saved over the
// restored workbook), then the crew member renamed in the register: his workbook moves to the
// new name with the restored months, and the kept changes are still never saved over it, by
// Quit or by loading the next crew member.
TEST_F(ReplacedFiles, ARenameTakesTheKeptChangesAlongAndNeverOverTheRestoredFile) {
    ASSERT_NO_FATAL_FAILURE(recordTwoCrewMembers());
    const QString archive = backUp();
    ASSERT_NO_FATAL_FAILURE(keepChangesPassedOver());
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        restore(archive, false);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(flat(boxes.last()).contains(adams + " held changes not yet saved"))
            << flat(boxes.last()).toStdString();
    }
    ASSERT_FALSE(holdsDay11Marked(adams));
    const QString adamson = renameAdams();
    EXPECT_FALSE(holdsDay11Marked(adamson));
    EXPECT_EQ(state().CalcDirty, -1);
    const Snapshot renamed = snapshot();

    // Quit, "Save it now ?" Yes: refused, and the program stays with the changes.
    {
        lib::MessageScript boxes{lib::vbYes, lib::vbYes, lib::vbOK};
        toolbar(10);
        ASSERT_EQ(boxes.count(), 3);
        EXPECT_EQ(flat(boxes.last()), replacedBox(adamson));
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(state().CalcDirty, -1);
    EXPECT_EQ(changedSince(renamed), QStringList());

    // The input table saves them before it loads the next crew member: refused the same way;
    // then the changes are given up.
    whenShown<workhours::TblWorkHours>([adamson](workhours::TblWorkHours& w) {
        {
            lib::MessageScript boxes{lib::vbYes, lib::vbOK};
            ChooseFromCrewList(*w.crewPage(), 2);
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(flat(boxes.last()), replacedBox(adamson));
            EXPECT_FALSE(w.table().TablePageShown);
        }
        lib::MessageScript boxes{lib::vbOK, lib::vbYes};
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(flat(boxes.boxes()[0]), replacedBox(adamson));
        EXPECT_EQ(flat(boxes.last()), kGiveUpQuestion);
    });
    toolbar(2);
    EXPECT_EQ(changedSince(renamed), QStringList());
    EXPECT_FALSE(holdsDay11Marked(adamson));
}

// Changes kept after a failed save, on the workbook as it stands, then the crew member renamed:
// the changes go with the workbook and are saved under the new name.
TEST_F(ReplacedFiles, KeptChangesOfARenamedCrewMemberAreSavedUnderHisNewName) {
    ASSERT_NO_FATAL_FAILURE(recordTwoCrewMembers());
    ASSERT_NO_FATAL_FAILURE(keepChangesPassedOver());
    const QString adamson = renameAdams();
    const Snapshot renamed = snapshot();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        lib::MessageScript boxes{lib::vbYes};
        ChooseFromCrewList(*w.crewPage(), 2);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains("Save it now"));
        EXPECT_TRUE(w.table().TablePageShown);
        QTest::mouseClick(w.crewPage()->closeButton(), Qt::LeftButton);
    });
    toolbar(2);
    EXPECT_EQ(state().CalcDirty, 0);
    EXPECT_EQ(changedSince(renamed), QStringList{"Calcs/" + adamson});
    EXPECT_TRUE(holdsDay11Marked(adamson));
    EXPECT_FALSE(QFileInfo::exists(calcPath() + adams));
}

// A file replaced behind each window that saves it: the save is refused with the true box,
// nothing is written, and the window stays open with the changes.
TEST_F(ReplacedFiles, EachWindowRefusesToSaveOverAFileReplacedBehindIt) {
    ASSERT_NO_FATAL_FAILURE(recordTwoCrewMembers());

    SCOPED_TRACE("the input table");
    {
        Snapshot before;
        lib::MessageScript later;
        whenShown<workhours::TblWorkHours>([this, &before](workhours::TblWorkHours& w) {
            ChooseFromCrewList(*w.crewPage(), 1);
            MarkWorked(w, InputDayRow(w, kMonth, 12), 1, 4);
            replaceBehind(calcPath() + adams);
            before = snapshot();
            {
                lib::MessageScript boxes{lib::vbOK};
                PressButton(w, "cmdMenu");
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_EQ(flat(boxes.last()), replacedBox(adams));
                EXPECT_TRUE(w.table().TablePageShown);
                EXPECT_EQ(changedSince(before), QStringList());
            }
            closeGivingUp(w, replacedBox(adams));
        });
        toolbar(2);
        EXPECT_EQ(later.count(), 0);
        expectNothingLeftToSave(before);
    }

    SCOPED_TRACE("the register editor");
    {
        const QString registerPath = dataPath() + state().CrewFileName;
        // Closed at last, giving the changes up: the register is read again from its file.
        lib::MessageScript later{lib::vbOK, lib::vbYes};
        whenShown<crew::f1CrewDB>([&](crew::f1CrewDB& w) {
            RegisterCrewMember(w, {"clark", "carl", 10, "malta", "C300", QDate(2025, 1, 6)});
            replaceBehind(registerPath);
            const Snapshot before = snapshot();
            lib::MessageScript boxes{lib::vbOK, lib::vbNo};
            w.cmdExit()->click();
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(flat(boxes.boxes()[0]), replacedBox(state().CrewFileName));
            EXPECT_EQ(flat(boxes.last()), "Your changes are NOT saved !!||Close the window all "
                                          "the same, and give them up ?");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.editor().GridCrewCount(), 3);
            EXPECT_EQ(changedSince(before), QStringList());
        });
        toolbar(1);
        EXPECT_EQ(state().CrewCount, 2);
    }

    SCOPED_TRACE("the colour file");
    {
        lib::MessageScript none;
        shell::SaveToolbarState();
    }
    {
        replaceBehind(calcPath() + "TBarColor.txt");
        const Snapshot before = snapshot();
        lib::MessageScript boxes{lib::vbOK};
        shell::SaveToolbarState();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(flat(boxes.last()), replacedBox("TBarColor.txt"));
        EXPECT_EQ(changedSince(before), QStringList());
    }
}

// Vessel information's Close refused, for a ranks workbook held by an unsettled restore or
// replaced since it was read: nothing is written (ranks workbook, ship list and ship selection
// list as before), the main title keeps the old name, and the window stays open until the
// changes are given up. Then a Close writes all three. A disk that fills after the ranks
// workbook was written: the ranks workbook is put back as it was.
TEST_F(ReplacedFiles, VesselInformationWritesAllItsFilesOrNone) {
    const QString ranks = calcPath() + state().CrewRanksFileName;
    enum class Why { Held, Replaced };
    for (const Why why : {Why::Held, Why::Replaced}) {
        SCOPED_TRACE(why == Why::Held ? "a restore unsettled" : "the ranks workbook replaced");
        const QString title = main->windowTitle();
        const QString shipName = state().ShipName;
        // Closed at last, giving the changes up.
        lib::MessageScript later{lib::vbOK, lib::vbYes};
        whenShown<crew::CrewInfo>([&](crew::CrewInfo& w) {
            TypeVesselInfo(w, "northern light", "MALTA", "peter olsen");
            if (why == Why::Held)
                writeBytes(dataPath() + kMarker, "not a marker");
            else
                replaceBehind(ranks);
            const Snapshot before = snapshot();
            lib::MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbOK, lib::vbNo};
            w.cmdExit()->click();
            ASSERT_EQ(boxes.count(), 4);
            const QString box = flat(boxes.boxes()[2]);
            if (why == Why::Held)
                EXPECT_TRUE(box.startsWith(state().CrewRanksFileName +
                                           " is NOT saved.||An interrupted restore"))
                    << box.toStdString();
            else
                EXPECT_EQ(box, replacedBox(state().CrewRanksFileName));
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(changedSince(before), QStringList());
            EXPECT_EQ(state().ShipName, shipName);
            EXPECT_EQ(main->windowTitle(), title);
        });
        menu(MainMenu::Edit, 0);
        EXPECT_EQ(state().ShipName, shipName);
        EXPECT_EQ(main->windowTitle(), title);
        QFile::remove(dataPath() + kMarker);
    }
    Snapshot before = snapshot();
    whenShown<crew::CrewInfo>(
        [](crew::CrewInfo& w) { SetVesselInfo(w, "northern light", "MALTA", "peter olsen"); });
    menu(MainMenu::Edit, 0);
    EXPECT_EQ(changedSince(before), (QStringList{"Calcs/" + state().CrewRanksFileName,
                                                 "Forms/QCrewShips.vts", "Forms/QShipList.vts"}));
    EXPECT_TRUE(main->windowTitle().contains("NORTHERN LIGHT"));

    SCOPED_TRACE("the disk full after the ranks workbook");
    before = snapshot();
    whenShown<crew::CrewInfo>([&](crew::CrewInfo& w) {
        TypeVesselInfo(w, "southern cross", "MALTA", "paul olsen");
        // The ship list passes its check, then its write fails as on a full disk.
        int shipListWrites = 0;
        sheet::setFileGuard(
            [&shipListWrites](sheet::FileChange change, const QString& requested, const QString&) {
                if (change == sheet::FileChange::Write && requested.endsWith("QCrewShips.vts") &&
                    ++shipListWrites > 1)
                    throw sheet::Error(sheet::err::DiskFull,
                                       "Cannot write " + requested + ": No space left on device");
            });
        lib::MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbAbort, lib::vbNo};
        w.cmdExit()->click();
        shell::InstallRestoreWriteGuard();
        ASSERT_EQ(boxes.count(), 4);
        EXPECT_TRUE(boxes.boxes()[2].text.contains("QCrewShips.vts: No space left on device"))
            << boxes.boxes()[2].text.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(changedSince(before), QStringList());
        EXPECT_TRUE(main->windowTitle().contains("NORTHERN LIGHT"));
        // Closed now, with room on the disk again: the three are written.
    });
    menu(MainMenu::Edit, 0);
    EXPECT_EQ(changedSince(before), (QStringList{"Calcs/" + state().CrewRanksFileName,
                                                 "Forms/QCrewShips.vts", "Forms/QShipList.vts"}));
    EXPECT_TRUE(main->windowTitle().contains("SOUTHERN CROSS"));
}

} // namespace
} // namespace programtest
