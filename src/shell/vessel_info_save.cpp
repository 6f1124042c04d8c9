#include "shell/vessel_info_save.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/io/file_bytes.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_load.h"
#include "shell/trap.h"

#include <QFile>

#include <optional>
#include <vector>

namespace shell {
namespace {

struct Target {
    sheet::Book* book;
    QString path;
    std::optional<QByteArray> before; // the file's contents before the save (none: no file)
};

// Puts back the files written before a failure; the held books read them again.
void putBack(const std::vector<Target>& written) {
    for (const Target& t : written) {
        Quietly([&] {
            if (t.before)
                sheet::writeFileAtomically(t.path, *t.before);
            else
                QFile::remove(t.path);
        });
    }
}

void readHeldAgain(const std::vector<Target>& targets) {
    for (const Target& t : targets) {
        if (t.book == &RanksBook() || t.book == &ShipsBook())
            Quietly([&] { t.book->Read(t.path); });
    }
}

} // namespace

bool SaveVesselInfo(bool nameAndFlagConfirmed) {
    ProgramState& s = state();
    std::vector<Target> targets;
    sheet::Book list;
    const QString ranksPath = s.CalcPath + s.CrewRanksFileName;
    const bool newRanks = lib::NothingAt(ranksPath);
    if (s.LoadedShipNo >= 0)
        targets.push_back({&RanksBook(), ranksPath, std::nullopt});
    const bool withShip = nameAndFlagConfirmed && ShipEditable(s.CurShipNo);
    if (withShip) {
        targets.push_back(
            {&ShipsBook(), s.FormsPath + s.ProgramFiles[kShipsBookFile], std::nullopt});
        if (ShipListWithName(list))
            targets.push_back({&list, s.FormsPath + s.ProgramFiles[kShipListFile], std::nullopt});
    }
    // Every file is checked, and what it holds kept, before any is written.
    for (Target& t : targets) {
        const StepOutcome checked = TrapStep([&] {
            t.book->CheckSave(t.path);
            if (!lib::NothingAt(t.path))
                t.before = sheet::readWholeFile(t.path);
        });
        if (checked != StepOutcome::Done)
            return false;
    }
    PutRanksHeader();
    if (newRanks)
        PutLoadedShipIntoNewRanksBook();
    if (withShip)
        PutShipNameAndFlag(s.ShipName, s.ShipFlag);
    std::vector<Target> written;
    for (const Target& t : targets) {
        if (TrapStep([&] { t.book->Write(t.path, sheet::kFileTypeOwn); }) != StepOutcome::Done) {
            putBack(written);
            readHeldAgain(targets);
            return false;
        }
        written.push_back(t);
    }
    s.InfoChanged = 0;
    return true;
}

} // namespace shell
