/*
 * Exercises the File, Edit and toolbar commands after a normal start-up. Each test registers a
 * callback for a window id through RegisterWindow, which sets the program state the way that
 * window would, then runs the command through RunMenuCommand or RunToolbarCommand. It then checks
 * the state, the files written to the data and calc folders, and the message boxes recorded by
 * MessageScript. Window ids that a test never registers show how a command behaves when its window
 * is unavailable.
 */
#include "shell_fixture.h"

#include "sheet/book.h"
#include "shell/commands.h"
#include "shell/crew_register_layout.h"
#include "shell/department.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book_template.h"
#include "shell/restore_recovery.h"

#include <QFile>

namespace {

using namespace shell;
using lib::MessageScript;
using W = ProgramWindow;

// Start-up done; the tests then drive the menus with stand-in windows that do what the real
// ones hand back through the program state.
class Dispatch : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Ship 2 uses the file prefix "Nord", so choosing it later must produce "Nord…" register
        // names alongside the default "Tarvo" ship 1.
        addShip(2, QStringLiteral("NORDIC STAR"), QStringLiteral("Nord"));
        MessageScript boxes;
        ASSERT_EQ(startUp(), StartupResult::Ok);
    }
    // The selection workbook stores the ship number in cell (1,1,1) and the department in (1,2,1).
    // After switching ship 1 to the engine department it reads {1, 1}; after choosing ship 2 on
    // deck it reads {2, 0}.
    QString selectionFile() const { return calcPath() + QStringLiteral("ShipProgID.vts"); }
    std::pair<double, double> savedSelection() {
        sheet::Book book;
        readBook(book, selectionFile());
        return {book.NumberSRC(1, 1, 1), book.NumberSRC(1, 2, 1)};
    }
    // Runs File menu item `index` with no parent widget; the File tests below use items 0, 6, 8,
    // 10, 12 and 16.
    static CommandResult file(int index) { return RunMenuCommand(MainMenu::File, index, nullptr); }
};

// Department switch from deck (0) to engine (1): names get the "Eng" short form, but the calc
// extension stays "c01" because the ship is unchanged.
TEST_F(Dispatch, DepartmentChange) {
    // Deck's header, carried into the new engine ranks workbook.
    RanksBook().SetTextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol, "M. MASTER");
    // Counts the callback's runs, so the test also proves the command opens the window exactly
    // once.
    int opened = 0;
    RegisterWindow(W::CrewDept, [&](QWidget*) {
        ++opened;
        // Sets the choice and calls CrewDeptMenu from inside the window, which is the order the
        // real department window follows.
        state().SelDept = 1;
        CrewDeptMenu();
    });
    file(6);
    EXPECT_EQ(opened, 1);
    const ProgramState& s = state();
    EXPECT_EQ(s.CurDept, 1);
    EXPECT_EQ(s.DeptShort, "Eng");
    EXPECT_EQ(s.CrewFileName, "TarvoCrewEng.vts");
    EXPECT_EQ(s.CrewRanksFileName, "CrewRanksEng.v01");
    EXPECT_EQ(s.CalcFileExt, "c01");
    EXPECT_EQ(s.MainCaption, "   RURU  VURE  DADA  DEVUZ :    TARVO    ( ENGINE DEPARTMENT ) : ");

    sheet::Book engine;
    readBook(engine, dataPath() + "TarvoCrewEng.vts");
    EXPECT_EQ(engine.NumberSRC(1, crewreg::DepartmentRow, crewreg::DepartmentCol), 1);
    EXPECT_EQ(CrewBook().NumberSRC(1, crewreg::DepartmentRow, crewreg::DepartmentCol), 1);
    // Compared as raw bytes, so the CRLF line endings are part of what is checked.
    EXPECT_EQ(fileBytes(calcPath() + "TBarColor.txt"), "0\r\n1\r\n");
    EXPECT_EQ(savedSelection(), std::make_pair(1.0, 1.0));
    sheet::Book ranks;
    readBook(ranks, calcPath() + "CrewRanksEng.v01");
    EXPECT_EQ(ranks.TextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol), "M. MASTER");
    // Switching departments writes a new register but leaves the deck one on disk.
    EXPECT_TRUE(QFile::exists(dataPath() + "TarvoCrewDk.vts"));
}

TEST_F(Dispatch, DepartmentWithoutRegisterTemplateSaysSoOnceAndSavesNothing) {
    // Removing the register template makes the engine register impossible to build.
    ASSERT_TRUE(QFile::remove(formsPath() + "CrewData.vts"));
    RegisterWindow(W::CrewDept, [&](QWidget*) {
        state().SelDept = 1;
        CrewDeptMenu();
    });
    MessageScript boxes{lib::vbOK}; // a second box would go unanswered
    file(6);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Missing Program File");
    EXPECT_FALSE(state().CrewBookLoaded);
    EXPECT_EQ(CrewBook().TextSRC(1, 1, 1), "");
    EXPECT_FALSE(QFile::exists(dataPath() + "TarvoCrewEng.vts"));
    // The deck register left behind is untouched.
    EXPECT_TRUE(QFile::exists(dataPath() + "TarvoCrewDk.vts"));
}

// Only the marker file's existence is relied on; its text is arbitrary.
TEST_F(Dispatch, ADepartmentChangeWritesNoRegisterWhileARestoreIsUnsettled) {
    // The engine register is one an interrupted restore's archives hold: no template replaces it.
    QFile marker(RestoreMarkerPath());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("unsettled");
    marker.close();
    RegisterWindow(W::CrewDept, [&](QWidget*) {
        state().SelDept = 1;
        CrewDeptMenu();
    });
    // The colour file, which the restore writes too, is left to it: the change of department
    // is no save of the user's, and shows no box.
    const bool colourThere = QFile::exists(calcPath() + "TBarColor.txt");
    MessageScript none;
    file(6);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(QFile::exists(calcPath() + "TBarColor.txt"), colourThere);
    EXPECT_EQ(state().CurDept, 1);
    // CurDept still switches, but neither the register nor the ranks workbook is created.
    EXPECT_FALSE(QFile::exists(dataPath() + "TarvoCrewEng.vts"));
    EXPECT_FALSE(QFile::exists(calcPath() + "CrewRanksEng.v01"));
}

// Toolbar 8 opens the department window. The selection file is deleted first, so finding {1, 0}
// afterwards proves it was written even though the department stayed the same. No colour file
// appears, because the colour is written only on a real change.
TEST_F(Dispatch, SameDepartmentStillRemembersTheChoice) {
    ASSERT_TRUE(QFile::remove(selectionFile()));
    RegisterWindow(W::CrewDept, [](QWidget*) {}); // clicked the current department
    RunToolbarCommand(8, nullptr);
    EXPECT_EQ(state().CurDept, 0);
    EXPECT_EQ(savedSelection(), std::make_pair(1.0, 0.0));
    EXPECT_FALSE(QFile::exists(calcPath() + "TBarColor.txt"));
}

// File 12 is the ship list. Loading ship 2 moves both extensions to its number ("c02", ".v02") and
// keeps the deck department.
TEST_F(Dispatch, ShipChosenFromTheListIsReloaded) {
    RegisterWindow(W::ShipLB, [](QWidget*) {
        state().CurShipNo = 2;
        state().ShipChosen = true;
    });
    file(12);
    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 2);
    EXPECT_EQ(s.LoadedShipNo, 2);
    EXPECT_EQ(s.ShipName, "NORDIC STAR");
    EXPECT_EQ(s.CrewFileName, "NordCrewDk.vts");
    EXPECT_EQ(s.CalcFileExt, "c02");
    EXPECT_TRUE(QFile::exists(dataPath() + "NordCrewDk.vts"));
    EXPECT_TRUE(QFile::exists(calcPath() + "CrewRanksDk.v02"));
    EXPECT_EQ(savedSelection(), std::make_pair(2.0, 0.0));
    EXPECT_EQ(s.MainCaption,
              "   RURU  VURE  DADA  DEVUZ :    NORDIC STAR    ( DECK DEPARTMENT ) : ");
}

TEST_F(Dispatch, ShipListClosedWithoutAChoiceKeepsEverything) {
    const QByteArray selection = fileBytes(selectionFile());
    RegisterWindow(W::ShipLB, [](QWidget*) {
        // While the list is open the register's name is still in place for its saves.
        EXPECT_EQ(state().CrewFileName, "TarvoCrewDk.vts");
    });
    // Cleared so the later non-empty check shows the caption was rebuilt by this command.
    state().MainCaption.clear();
    RunToolbarCommand(0, nullptr);
    const ProgramState& s = state();
    EXPECT_EQ(s.CurShipNo, 1);
    EXPECT_EQ(s.CrewFileName, "TarvoCrewDk.vts");
    EXPECT_EQ(fileBytes(selectionFile()), selection);
    EXPECT_FALSE(s.MainCaption.isEmpty()); // the caption is still rewritten
}

TEST_F(Dispatch, RestoreReloadsTheShip) {
    int reloads = 0;
    // The first run stores 0 (closed without restoring) and the second stores 1 (restored). Since
    // the flag reads 0 at the end, the command resets it after reloading.
    RegisterWindow(W::ZipBkupFiles, [&](QWidget*) { state().CrewFilesRestored = reloads++; });
    // Deleted so the selection file reappearing is the sign that the ship was reloaded.
    ASSERT_TRUE(QFile::remove(selectionFile()));
    file(8); // left without a restore
    EXPECT_FALSE(QFile::exists(selectionFile()));
    file(8); // restored
    EXPECT_TRUE(QFile::exists(selectionFile()));
    EXPECT_EQ(state().CrewFilesRestored, 0);
}

TEST_F(Dispatch, ChangeFlagsAroundTheEditors) {
    ProgramState& s = state();
    // The vessel sheet changed the header: the ranks workbook is written.
    RegisterWindow(W::CrewInfo, [](QWidget*) {
        EXPECT_EQ(state().InfoChanged, 0);
        state().MasterName = QStringLiteral("NEW MASTER");
        RanksBook().SetTextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol,
                               state().MasterName);
        state().InfoChanged = 1;
    });
    // Any non-zero value; the callback expects 0, so the command clears the flag before it opens
    // the window.
    s.InfoChanged = 5;
    RunMenuCommand(MainMenu::Edit, 0, nullptr);
    sheet::Book ranks;
    readBook(ranks, calcPath() + "CrewRanksDk.v01");
    EXPECT_EQ(ranks.TextSRC(1, rankscell::MasterNameRow, rankscell::MasterNameCol), "NEW MASTER");
    EXPECT_EQ(s.InfoChanged, 0);

    // The input table left an unsaved calc: it is saved without a question. One a failed save
    // left before stays marked while the table is open.
    RegisterWindow(W::TblWorkHours, [](QWidget*) {
        // The -1 set before the command survives into the table, and WarnRptSource is 1 for this
        // window.
        EXPECT_EQ(state().CalcDirty, -1);
        EXPECT_EQ(state().WarnRptSource, 1);
        state().CalcFileName = state().CalcPath + QStringLiteral("SMITH_Dk_1.c01");
        state().CalcDirty = -1;
    });
    s.CalcDirty = -1;
    RunToolbarCommand(2, nullptr);
    EXPECT_TRUE(QFile::exists(calcPath() + "SMITH_Dk_1.c01"));
    // The save clears the dirty flag to 0, and it is done without a box because none is scripted.
    EXPECT_EQ(s.CalcDirty, 0);

    RegisterWindow(W::f1CrewDB, [](QWidget*) {
        EXPECT_EQ(state().TableModified, 0);
        EXPECT_EQ(state().DataChanged, 0);
    });
    // Both flags are set so the callback can show the command clears them before the crew database
    // opens.
    s.TableModified = s.DataChanged = 1;
    RunMenuCommand(MainMenu::Edit, 2, nullptr);

    // The Excel save window sees WarnRptSource 2, which distinguishes it from the input table's 1.
    RegisterWindow(W::SaveWorkXL, [](QWidget*) { EXPECT_EQ(state().WarnRptSource, 2); });
    file(10);
}

TEST_F(Dispatch, ExportAsksToSaveFirst) {
    state().CalcFileName = calcPath() + QStringLiteral("SMITH_Dk_1.c01");
    // A dirty calc with a file name, so the export first asks whether to save; the single Yes
    // makes it save before the window opens.
    state().CalcDirty = -1;
    bool opened = false;
    RegisterWindow(W::Export, [&](QWidget*) {
        opened = true;
        EXPECT_TRUE(QFile::exists(calcPath() + "SMITH_Dk_1.c01"));
    });
    MessageScript boxes{lib::vbYes};
    file(0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(Dispatch, UnavailableWindowsDoNothing) {
    ProgramState& s = state();
    // Dirty flags are set so the test shows that commands whose window is not registered neither
    // save nor clear anything.
    s.TableModified = s.DataChanged = 1;
    s.CalcDirty = -1;
    MessageScript boxes;
    // File 16 is left out because quitting always asks its question.
    for (int index : {0, 2, 4, 6, 8, 10, 12, 14})
        file(index);
    RunMenuCommand(MainMenu::Edit, 4, nullptr);
    RunToolbarCommand(1, nullptr);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s.TableModified, 1);
    EXPECT_EQ(s.DataChanged, 1);
    EXPECT_EQ(s.CalcDirty, -1);
}

TEST_F(Dispatch, QuitPaths) {
    ProgramState& s = state();
    s.CalcFileName = calcPath() + QStringLiteral("SMITH_Dk_1.c01");
    struct Case {
        std::vector<int> answers;
        bool quits;
        bool saved;
        int boxes;
    };
    // Each case lists the scripted answers, whether the command quits, whether the calc file ends
    // up saved, and how many boxes appear. The first No ends the quit, and the second answer
    // decides the save.
    const Case cases[] = {
        {{lib::vbNo}, false, false, 1},
        {{lib::vbYes}, true, false, 1}, // nothing unsaved: no second question
        {{lib::vbYes, lib::vbNo}, true, false, 2},
        {{lib::vbYes, lib::vbYes}, true, true, 2},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        QFile::remove(s.CalcFileName);
        // Only cases with two answers mark the calc dirty, because the "save first?" box appears
        // only for unsaved work.
        s.CalcDirty = c.answers.size() > 1 ? -1 : 0;
        // Each case runs through both File 16 and toolbar 10 to show they share one quit path.
        for (bool viaToolbar : {false, true}) {
            MessageScript boxes;
            for (int answer : c.answers)
                boxes.answer(answer);
            const CommandResult result = viaToolbar ? RunToolbarCommand(10, nullptr) : file(16);
            EXPECT_EQ(result == CommandResult::Quit, c.quits);
            EXPECT_EQ(boxes.count(), c.boxes);
            EXPECT_EQ(boxes.boxes()[0].title, "Quit  Program");
            EXPECT_EQ(shelltest::flat(boxes.boxes()[0]), "Are you sure you want to Quit !!||");
            EXPECT_EQ(boxes.boxes()[0].defaultButton, 1);
            EXPECT_EQ(QFile::exists(s.CalcFileName), c.saved);
            // The save just made cleared the flag, so it is set dirty again so that the toolbar
            // run asks the same questions.
            if (c.saved)
                s.CalcDirty = -1;
            QFile::remove(s.CalcFileName);
        }
    }
}

TEST_F(Dispatch, NoShipCaption) {
    // Ship number -1 means no ship is loaded, which selects the fixed captions.
    state().CurShipNo = -1;
    UpdateMainCaption();
    EXPECT_EQ(state().MainCaption, "  NO SHIP LOADED !!");
    EXPECT_EQ(state().ToolbarCaption, "'");
}

} // namespace
