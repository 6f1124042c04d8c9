#pragma once

namespace shell {

// Makes CrewBook hold the current department's crew register, creating its file from the
// register template when it is missing.
void OpenCrewDataBook();

// Writes CrewBook to the register file; true when written. Only a successful write clears
// DataChanged; the open crew workbook's flags are never touched. While the holder is marked
// not loaded (CrewBookLoaded false: the register could not be read or made) nothing is
// written and the user is told.
bool SaveCrewDataBook();

// Makes the holder a new, empty register of the current department from the register template
// and marks it loaded, without writing it; false when the template could not be read (the
// user has been told). For a window that writes a whole register over one that could not be read.
bool StartNewCrewDataBook();

// Empties the holder and marks it not loaded, so that nothing saves it over the file.
void MarkCrewBookNotLoaded();

// Brings the register held in CrewBook to the present layout (sign-on serials in column I,
// the first-year and earliest-key formulas in L1 and L2) and saves it when it added the
// formulas. Every failure inside is passed over.
void UpgradeCrewDataBook();

} // namespace shell
