#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace shell {

// Makes RanksBook hold the department's ranks workbook, creating the file from the workbook
// held at that moment when it is missing. Does nothing while no ship is loaded.
void OpenRanksBook();

// Writes RanksBook to its file; a new file first gets the loaded ship's cells.
void SaveRanksBook();

// Fills the report-header values of the program state from the held ranks workbook. A
// signatory index outside 0 to 6 counts as 0.
void ReadRanksHeader();

// Puts the report-header values back into the held ranks workbook. When nameAndFlagConfirmed
// and the current ship's name and flag may be edited, also carries the ship's name and flag
// into the ship list and its name into the ship selection list, and writes both.
void WriteRanksHeader(bool nameAndFlagConfirmed);

// The parts of WriteRanksHeader: the report-header values into the held ranks workbook; a
// name and flag into the current ship's row of the held ship list; the ship selection list
// read from its file with the current ship's name put in its row (false when it cannot be
// read, the failure shown, or does not list the ship).
void PutRanksHeader();
// The loaded ship's cells a ranks workbook gets when its file is made.
void PutLoadedShipIntoNewRanksBook();
void PutShipNameAndFlag(const QString& name, const QString& flag);
bool ShipListWithName(sheet::Book& list);

// The title of a signatory index: "", "MASTER", "CH. OFFICER", ... ("" outside 0 to 6).
QString SignOfficerTitleOf(int index);

} // namespace shell
