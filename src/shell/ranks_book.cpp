#include "shell/ranks_book.h"

#include "lib/files.h"
#include "sheet/book.h"
#include "sheet/io/file_bytes.h"
#include "sheet/sheet_data.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ranks_book_template.h"
#include "shell/restore_guard.h"
#include "shell/ship_load.h"
#include "shell/trap.h"

#include <cmath>

namespace shell {
namespace {

using namespace rankscell;

constexpr int kSheet = 1;

QString ranksPath() {
    return state().CalcPath + state().CrewRanksFileName;
}

// The built-in ranks with no names, named after the department's file but never stamped as a
// copy of what stands there now: a later save is refused where that file stands.
void holdNoDepartmentsRanks(const QString& path) {
    sheet::Book& book = RanksBook();
    BuildDefaultRanksBook(book);
    book.SetFileName(path);
}

} // namespace

bool ShipListWithName(sheet::Book& list) {
    const ProgramState& s = state();
    const QString path = s.FormsPath + s.ProgramFiles[kShipListFile];
    if (TrapStep([&] { list.Read(path); }) != StepOutcome::Done)
        return false;
    // The ships stand in any order; each is known by its number, not by its place.
    const int lastRow = int(list.sheetData(kSheet).rows.size());
    for (int row = shiplist::kFirstRow; row <= lastRow; ++row) {
        if (std::floor(list.NumberSRC(kSheet, row, shiplist::kShipNo) + 0.5) != s.CurShipNo)
            continue;
        list.SetTextSRC(kSheet, row, shiplist::kName, s.ShipName);
        list.SetTextSRC(kSheet, row, shiplist::kNameAgain, s.ShipName);
        return true;
    }
    return false;
}

QString SignOfficerTitleOf(int index) {
    static const char* const titles[] = {
        "", "MASTER", "CH. OFFICER", "2ND OFFICER", "3RD OFFICER", "CH. ENGINEER", "2ND ENGINEER"};
    return index >= 0 && index <= 6 ? QString::fromLatin1(titles[index]) : QString();
}

void OpenRanksBook() {
    ProgramState& s = state();
    if (s.LoadedShipNo < 0)
        return;
    const QString path = ranksPath();
    // Something that stands there but cannot be read is reported by the read, not written over.
    if (lib::NothingAt(path)) {
        // Not while an interrupted restore of this department is still to be settled: its
        // archives hold the department's own.
        if (!HeldByRestore(path))
            SaveRanksBook();
        else
            holdNoDepartmentsRanks(path);
        return;
    }
    sheet::Book& book = RanksBook();
    // Failed or skipped (Ignore): what was held before is another department's or ship's, whose
    // names would head this one's papers.
    if (TrapStep([&] { book.Read(path); }) != StepOutcome::Done) {
        holdNoDepartmentsRanks(path);
        return;
    }
    book.SetFileName(path);
    s.InfoChanged = 0;
}

void PutLoadedShipIntoNewRanksBook() {
    const ProgramState& s = state();
    sheet::Book& book = RanksBook();
    book.SetNumberSRC(kSheet, ShipNoRow, ShipNoCol, s.LoadedShipNo);
    book.SetTextSRC(kSheet, ShipNameRow, ShipNameCol, s.RanksShipName);
    book.SetTextSRC(kSheet, ShipPrefixRow, ShipPrefixCol, s.ShipFilePrefix);
    book.SetTextSRC(kSheet, ShipFlagRow, ShipFlagCol, s.ShipFlag);
    book.SetTextSRC(kSheet, ShipImoRow, ShipImoCol, s.ShipImo);
    book.SetNumberSRC(kSheet, ThemeRow, ThemeCol, 0);
}

void SaveRanksBook() {
    ProgramState& s = state();
    if (s.LoadedShipNo < 0)
        return;
    const QString path = ranksPath();
    sheet::Book& book = RanksBook();
    if (lib::NothingAt(path)) {
        PutLoadedShipIntoNewRanksBook();
    } else if (!book.Stamp().Names(path)) {
        // The holder never read nor wrote the file standing there (it could not be read, or
        // the holder is another department's): what is held is not its contents.
        return;
    } else if (TrapStep([&] { sheet::openPlainFile(path); }) != StepOutcome::Done) {
        // A stored book that cannot be read was never loaded: what is held is not its contents.
        return;
    }
    // Skipped (Ignore) wrote nothing either: the change stays marked as unsaved.
    if (TrapStep([&] { book.Write(path, sheet::kFileTypeOwn); }) != StepOutcome::Done)
        return;
    s.InfoChanged = 0;
}

void ReadRanksHeader() {
    ProgramState& s = state();
    const sheet::Book& book = RanksBook();
    const double index = book.NumberSRC(kSheet, SignOfficerNoRow, SignOfficerNoCol);
    const double rounded = std::isfinite(index) ? std::floor(index + 0.5) : -1;
    s.SignOfficerNo = rounded >= 0 && rounded <= 6 ? int(rounded) : 0;
    s.SignOfficerName = book.TextSRC(kSheet, SignOfficerNameRow, SignOfficerNameCol);
    s.SignOfficerTitle = SignOfficerTitleOf(s.SignOfficerNo);
    s.MasterName = book.TextSRC(kSheet, MasterNameRow, MasterNameCol);
    s.ChiefEngineerName = book.TextSRC(kSheet, ChiefEngineerNameRow, ChiefEngineerNameCol);
    if (s.SignOfficerTitle.isEmpty())
        s.SignOfficerTitle = QStringLiteral("CH. OFFICER");
    s.InfoChanged = 0;
}

void PutRanksHeader() {
    const ProgramState& s = state();
    sheet::Book& book = RanksBook();
    book.SetNumberSRC(kSheet, SignOfficerNoRow, SignOfficerNoCol, s.SignOfficerNo);
    book.SetTextSRC(kSheet, SignOfficerNameRow, SignOfficerNameCol, s.SignOfficerName);
    book.SetTextSRC(kSheet, MasterNameRow, MasterNameCol, s.MasterName);
    book.SetTextSRC(kSheet, ChiefEngineerNameRow, ChiefEngineerNameCol, s.ChiefEngineerName);
}

void PutShipNameAndFlag(const QString& name, const QString& flag) {
    sheet::Book& ships = ShipsBook();
    const int row = state().CurShipNo + 2;
    ships.SetTextSRC(kSheet, row, ships::kName, name);
    ships.SetTextSRC(kSheet, row, ships::kFlag, flag);
}

void WriteRanksHeader(bool nameAndFlagConfirmed) {
    const ProgramState& s = state();
    PutRanksHeader();
    if (!nameAndFlagConfirmed || !ShipEditable(s.CurShipNo))
        return;
    PutShipNameAndFlag(s.ShipName, s.ShipFlag);
    const QString shipsPath = s.FormsPath + s.ProgramFiles[kShipsBookFile];
    if (TrapStep([&] { ShipsBook().Write(shipsPath, sheet::kFileTypeOwn); }) != StepOutcome::Done)
        return;
    sheet::Book list;
    if (ShipListWithName(list))
        TrapStep(
            [&] { list.Write(s.FormsPath + s.ProgramFiles[kShipListFile], sheet::kFileTypeOwn); });
}

} // namespace shell
