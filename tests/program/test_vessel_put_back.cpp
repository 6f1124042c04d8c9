// Vessel information writes three files; when a later one fails and a file written before it
// cannot be put back either, the box names the file that holds the changes and what each of
// the others holds, and the program then holds what the files hold.
#include "program_fixture.h"
#include "window_drivers.h"

#include "crew/vessel_info/crew_info.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/program_state.h"
#include "shell/ranks_book_template.h"
#include "shell/restore_guard.h"
#include "shell/ship_load.h"

#include <QPushButton>

namespace programtest {
namespace {

using shell::MainMenu;
using shell::state;
using shelltest::flat;

class VesselPutBack : public ProgramTest {
protected:
    QString masterInFile() {
        sheet::Book ranks;
        readBook(ranks, calcPath() + state().CrewRanksFileName);
        return ranks.TextSRC(1, shell::rankscell::MasterNameRow, shell::rankscell::MasterNameCol);
    }
    QString shipNameInFile() {
        sheet::Book ships;
        readBook(ships, formsPath() + "QCrewShips.vts");
        return ships.TextSRC(1, state().CurShipNo + 2, shell::ships::kName);
    }
};

TEST_F(VesselPutBack, AFileThatCannotBePutBackIsNamedWithWhatItHolds) {
    const QString ranks = state().CrewRanksFileName;
    struct Case {
        QString failedWrite;   // its write fails as on a full disk
        QString failedPutBack; // written before it, its putting back fails too
        QString name, master;  // typed
    };
    const Case cases[] = {
        {"QCrewShips.vts", ranks, "southern cross", "paul olsen"},
        {"QShipList.vts", "QCrewShips.vts", "eastern star", "mary olsen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            ("writing " + c.failedWrite + ", putting back " + c.failedPutBack).toStdString());
        const QString nameBefore = shipNameInFile();
        const QString shownBefore = state().ShipName;
        const QString masterBefore = state().MasterName;
        const bool ranksHolds = c.failedPutBack == ranks;
        const QString failedPath = (ranksHolds ? calcPath() : formsPath()) + c.failedPutBack;
        const Snapshot before = snapshot();
        whenShown<crew::CrewInfo>([&](crew::CrewInfo& w) {
            TypeVesselInfo(w, c.name, "MALTA", c.master);
            // Each file's check asks the guard once, its write twice, its putting back once.
            QMap<QString, int> writes;
            sheet::setFileGuard([&](sheet::FileChange change, const QString& requested,
                                    const QString&) {
                const QString name = requested.section('/', -1);
                if (change != sheet::FileChange::Write)
                    return;
                const int n = ++writes[name];
                if ((name == c.failedWrite && n == 2) || (name == c.failedPutBack && n == 4))
                    throw sheet::Error(sheet::err::DiskFull,
                                       "Cannot write " + requested + ": No space left on device");
            });
            lib::MessageScript boxes{lib::vbYes, lib::vbOK, lib::vbAbort, lib::vbOK, lib::vbYes};
            w.cmdExit()->click();
            shell::InstallRestoreWriteGuard();
            ASSERT_EQ(boxes.count(), 5);
            EXPECT_TRUE(boxes.boxes()[2].text.contains(c.failedWrite + ": No space left on device"))
                << boxes.boxes()[2].text.toStdString();
            const QString holds =
                " holds your changes (the new %1): it could NOT be put back as it "
                "was (Cannot write " +
                failedPath + ": No space left on device).";
            const QString expected =
                "Your changes are saved only in part !!||" +
                (ranksHolds ? ranks + holds.arg("master, chief engineer and signing officer") +
                                  "|QCrewShips.vts holds the earlier ship's name and flag."
                            : ranks +
                                  " holds the earlier master, chief engineer and signing "
                                  "officer.|QCrewShips.vts" +
                                  holds.arg("ship's name and flag")) +
                "|QShipList.vts holds the earlier ship's name.||Close the window again to save "
                "them all, or give them up: the program then holds what its files hold now.";
            EXPECT_EQ(flat(boxes.boxes()[3]), expected);
            EXPECT_EQ(flat(boxes.last()), "Your changes are saved only in part !!||Close the "
                                          "window all the same, and give up the rest ?");
        });
        menu(MainMenu::Edit, 0);
        // The files hold what the box said, and so does the program once the rest is given up.
        const QString changed =
            ranksHolds ? "Calcs/" + ranks : QStringLiteral("Forms/QCrewShips.vts");
        EXPECT_EQ(changedSince(before), QStringList{changed});
        const QString master = ranksHolds ? c.master.toUpper() : masterBefore;
        const QString name = ranksHolds ? nameBefore : c.name.toUpper();
        EXPECT_EQ(masterInFile(), master);
        EXPECT_EQ(shipNameInFile(), name);
        EXPECT_EQ(state().MasterName, master);
        const QString shown = ranksHolds ? shownBefore : name;
        EXPECT_EQ(state().ShipName, shown);
        EXPECT_TRUE(main->windowTitle().contains(shown)) << main->windowTitle().toStdString();
    }
    // With room again, a save writes all three.
    const Snapshot before = snapshot();
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        TypeVesselInfo(w, "western sea", "MALTA", "john olsen");
        // Keep the new name, then the reminder to report it.
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        w.cmdExit()->click();
        EXPECT_EQ(boxes.count(), 2);
    });
    menu(MainMenu::Edit, 0);
    EXPECT_EQ(changedSince(before),
              (QStringList{"Calcs/" + ranks, "Forms/QCrewShips.vts", "Forms/QShipList.vts"}));
    EXPECT_EQ(masterInFile(), "JOHN OLSEN");
    EXPECT_EQ(shipNameInFile(), "WESTERN SEA");
}

} // namespace
} // namespace programtest
