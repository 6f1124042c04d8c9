/*
 * Saves the vessel information to up to three workbook files as one unit, and afterwards brings
 * the program state back in line with the files. SaveVesselInfo builds one Target per file, checks
 * each file and keeps its bytes, lets the Put steps run, then writes the files in order. If a
 * write fails, the files already written go through putBack and the held books are reread by
 * readHeldAgain. If some file could not be restored, tellWhatEachFileHolds explains the mix.
 * TakeVesselInfoFromFiles is what the caller runs after a save that was not All.
 */
#include "shell/vessel_info_save.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "sheet/io/file_bytes.h"
#include "shell/department.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_load.h"
#include "shell/trap.h"

#include <QFileInfo>

#include <optional>
#include <utility>
#include <vector>

namespace shell {
namespace {

// One file of the save. written is set only after its write succeeded, so putBack touches just
// those files; notPutBack stays empty unless restoring the file failed.
struct Target {
    Target(sheet::Book* book, QString path, QString holds)
        : book(book), path(std::move(path)), holds(std::move(holds)) {}
    sheet::Book* book;
    QString path;
    QString holds;                    // what of the window's values the file holds
    std::optional<QByteArray> before; // the file's contents before the save (none: no file)
    bool written = false;
    QString notPutBack; // why a written file could not be put back as it was
};

// Puts back the files written before a failure, each through the same guard as its write.
// True when every one is as it was.
bool putBack(std::vector<Target>& targets) {
    bool all = true;
    for (Target& t : targets) {
        if (!t.written)
            continue;
        // A failure on one file does not stop the others being put back; its message is kept for
        // the box.
        try {
            // A file that did not exist before the save is removed rather than rewritten.
            if (t.before)
                sheet::writeFileAtomically(t.path, *t.before);
            else
                sheet::removeFileGuarded(t.path);
        } catch (const sheet::Error& error) {
            t.notPutBack = error.message();
            all = false;
        }
    }
    return all;
}

void readHeldAgain(const std::vector<Target>& targets) {
    for (const Target& t : targets) {
        // Only the program-wide books are reread; the ship selection list is a local book of
        // SaveVesselInfo. A failed read is passed over without a word.
        if (t.book == &RanksBook() || t.book == &ShipsBook())
            Quietly([&] { t.book->Read(t.path); });
    }
}

// Says, file by file, which holds the changes (could not be put back) and which does not.
void tellWhatEachFileHolds(const std::vector<Target>& targets) {
    const QString& br = lib::kLineBreak;
    QString text = QStringLiteral("Your changes are saved only in part !!") + br;
    for (const Target& t : targets) {
        const QString name = QFileInfo(t.path).fileName();
        text += br;
        // A file not yet written also falls into the first two cases, as its notPutBack is empty:
        // it still holds what it held before.
        if (t.notPutBack.isEmpty() && !t.before)
            text += QStringLiteral("%1 is not there, as before.").arg(name);
        else if (t.notPutBack.isEmpty())
            text += QStringLiteral("%1 holds the earlier %2.").arg(name, t.holds);
        else
            text += QStringLiteral("%1 holds your changes (the new %2): it could NOT be put back "
                                   "as it was (%3).")
                        .arg(name, t.holds, t.notPutBack);
    }
    text += br + br +
            QStringLiteral("Close the window again to save them all, or give them up: the program "
                           "then holds what its files hold now.");
    lib::MsgBox(text, lib::vbExclamation | lib::vbOKOnly, QStringLiteral("Vessel Information"));
}

} // namespace

VesselInfoSaved SaveVesselInfo(bool nameAndFlagConfirmed) {
    ProgramState& s = state();
    std::vector<Target> targets;
    sheet::Book list;
    const QString ranksPath = s.CalcPath + s.CrewRanksFileName;
    // Taken before anything is written, since this save is what creates the ranks file when it is
    // absent.
    const bool newRanks = lib::NothingAt(ranksPath);
    // With LoadedShipNo below 0 there is no ranks target at all.
    if (s.LoadedShipNo >= 0)
        targets.emplace_back(&RanksBook(), ranksPath,
                             QStringLiteral("master, chief engineer and signing officer"));
    const bool withShip = nameAndFlagConfirmed && ShipEditable(s.CurShipNo);
    if (withShip) {
        targets.emplace_back(&ShipsBook(), s.FormsPath + s.ProgramFiles[kShipsBookFile],
                             QStringLiteral("ship's name and flag"));
        // The ship selection list joins only when ShipListWithName returns true. list lives for
        // the whole save, so the pointer its Target keeps stays valid.
        if (ShipListWithName(list))
            targets.emplace_back(&list, s.FormsPath + s.ProgramFiles[kShipListFile],
                                 QStringLiteral("ship's name"));
    }
    // Every file is checked, and what it holds kept, before any is written.
    for (Target& t : targets) {
        const StepOutcome checked = TrapStep([&] {
            t.book->CheckSave(t.path);
            if (!lib::NothingAt(t.path))
                t.before = sheet::readWholeFile(t.path);
        });
        // Skipped counts as a refusal too: answering Ignore on a check still writes nothing.
        if (checked != StepOutcome::Done)
            return VesselInfoSaved::None;
    }
    // These steps run only after every file passed its check and had its bytes kept.
    PutRanksHeader();
    if (newRanks)
        PutLoadedShipIntoNewRanksBook();
    if (withShip)
        PutShipNameAndFlag(s.ShipName, s.ShipFlag);
    for (Target& t : targets) {
        // Any outcome but Done stops the loop. The failed target is not marked written, so putBack
        // leaves that file alone.
        if (TrapStep([&] { t.book->Write(t.path, sheet::kFileTypeOwn); }) != StepOutcome::Done) {
            const bool allPutBack = putBack(targets);
            readHeldAgain(targets);
            // With everything restored, the caller gets None and no further box, since the failure
            // was already shown through TrapStep.
            if (allPutBack)
                return VesselInfoSaved::None;
            tellWhatEachFileHolds(targets);
            return VesselInfoSaved::Part;
        }
        t.written = true;
    }
    // InfoChanged is cleared only when every file holds the changes.
    s.InfoChanged = 0;
    return VesselInfoSaved::All;
}

void TakeVesselInfoFromFiles() {
    ProgramState& s = state();
    ReadRanksHeader();
    if (s.LoadedShipNo >= 0) {
        const sheet::Book& ships = ShipsBook();
        // Ship rows start at 2: ship number 0 is row 2, number 3 is row 5.
        const int row = s.CurShipNo + 2;
        const QString name = ships.TextSRC(1, row, ships::kName);
        // An empty name in the file leaves the three held names as they are, while the flag is
        // taken even when it is empty.
        if (!name.isEmpty())
            s.ShipName = s.InfoShipName = s.RanksShipName = name;
        s.ShipFlag = ships.TextSRC(1, row, ships::kFlag);
    }
    UpdateMainCaption();
}

} // namespace shell
