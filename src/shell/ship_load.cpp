/*
 * Reads a ship's row from sheet 1 of the ship list workbook into the program state. Ship n sits on
 * row n + 2, and the cell readers give empty text or zero for rows outside the sheet. LoadShip
 * copies the name, IMO, flag, type, company and OPA 90 values, and derives the ranks and calcs
 * extensions and the file prefix. It then calls SetShipFileNames, which builds the register,
 * ranks, archive and tag names. That call reads RanksFileExt and ShipFilePrefix, so they must be
 * set first. The flag state list is read only when the ship in CurShipNo is editable.
 */
#include "shell/ship_load.h"

#include "lib/paths.h"
#include "sheet/book.h"
#include "sheet/sheet_data.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

#include <cmath>

namespace shell {
namespace {

// Rows past the end of the sheet hold nothing.
bool rowExists(int row) {
    return row >= 1 && row <= sheet::kMaxRows;
}

QString shipText(int row, int col) {
    return rowExists(row) ? ShipsBook().TextSRC(1, row, col) : QString();
}

double shipNumber(int row, int col) {
    if (!rowExists(row))
        return 0;
    const sheet::Book& book = ShipsBook();
    // A cell of type 2 or -2 is read through its trimmed text: " 12 " gives 12, and text that does
    // not parse gives 0.
    if (std::abs(book.TypeSRC(1, row, col)) == 2) {
        bool ok = false;
        const double n = book.TextSRC(1, row, col).trimmed().toDouble(&ok);
        return ok ? n : 0;
    }
    return book.NumberSRC(1, row, col);
}

} // namespace

QString ShipPrintFormFile(int shipNo) {
    const QString name = shipText(shipNo + 2, ships::kPrintForm);
    // An empty cell, the standard form named in any case ("QWORKPRT.VTS" too), or a name that is
    // no plain file name falls back to the program's work report template.
    if (name.isEmpty() || name.compare(QStringLiteral("qWorkPrt.vts"), Qt::CaseInsensitive) == 0 ||
        !lib::IsPlainFileName(name))
        return state().ProgramFiles[kWorkRptTemplate];
    return name;
}

bool ShipEditable(int shipNo) {
    return shipText(shipNo + 2, ships::kEditable) == u"1";
}

void LoadShip(int shipNo) {
    if (shipNo < 0)
        return;
    ProgramState& s = state();
    const int row = shipNo + 2;
    QString name = shipText(row, ships::kName);
    if (name.isEmpty())
        name = QStringLiteral("TARVO");
    s.ShipName = s.InfoShipName = s.RanksShipName = name;
    s.ShipImo = shipText(row, ships::kImo);
    s.ShipFlag = shipText(row, ships::kFlag);
    s.ShipTitlePrefix = shipText(row, ships::kVesselType) + QStringLiteral("  ");
    s.Opa90Enabled = WholeNumber(shipNumber(row, ships::kOpa90Offered));
    s.ShipImoNumber = WholeNumber(shipNumber(row, ships::kImo));
    s.CompanyName = shipText(row, ships::kCompany);

    s.LoadedShipNo = shipNo;
    // Set before SetShipFileNames, which reads RanksFileExt for the ranks file name.
    s.RanksFileExt = ShipFileExt(u'v', shipNo);
    s.CalcFileExt = ShipFileExt(u'c', shipNo);
    s.ShipFilePrefix = SafeFilePrefix(shipText(row, ships::kFilePrefix));
    SetShipFileNames(shipNo);

    if (ShipEditable(s.CurShipNo)) {
        const sheet::Book& book = ShipsBook();
        const int count =
            WholeNumber(book.NumberSRC(1, ships::kFlagCountRow, ships::kFlagCountCol));
        // Index 0 holds an empty name, so flag k stands at index k. The loop stops at the count or
        // at the sheet's last row, whichever comes first: a count of 3 reads rows 11 to 13 of
        // column 71.
        s.FlagStates = QStringList{QString()};
        for (int k = 1; k <= count && rowExists(ships::kFlagCountRow + k); ++k)
            s.FlagStates << book.TextSRC(1, ships::kFlagCountRow + k, ships::kFlagNameCol);
    }
}

void SetShipFileNames(int shipNo) {
    if (shipNo < 0)
        return;
    ProgramState& s = state();
    const QString code = DeptCodeOf(s.CurDept);
    // Any department below 1 takes the first title, anything else the second.
    s.CurDeptName = s.DeptName[s.CurDept < 1 ? 0 : 1];
    // The register name uses the prefix of ship n's own row, while the archive name and tag use
    // ShipFilePrefix from the last LoadShip.
    const QString prefix = SafeFilePrefix(shipText(shipNo + 2, ships::kFilePrefix));
    s.CrewFileName = CrewRegisterFileName(prefix, code);
    s.CrewRanksFileName = CrewRanksFileNameOf(code, s.RanksFileExt);
    s.CrewZipFileName = CrewZipFileNameOf(s.ShipFilePrefix, code);
    s.ShipFileTag = ShipFileTagOf(s.ShipFilePrefix, code);
}

} // namespace shell
