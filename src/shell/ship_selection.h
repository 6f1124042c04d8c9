#pragma once

namespace shell {

// Reads the last ship and department from the ship selection file into CurShipNo, SelDept
// and CurDept; creates the file from the current values when it is missing. A file whose
// values are not a ship number and a department gives ship 1 and the deck department and is
// left as it is.
void LoadShipDeptSelection();

// Writes CurShipNo and SelDept into the ship selection file.
void SaveLastShipDept();

// Writes the toolbar state file: the toolbar colour and the current department.
void SaveToolbarState();
// Takes the colour file as it stands now as the one the program holds (the program keeps no
// copy of its contents): after a restore wrote it.
void TakeToolbarStateFile();

// The toolbar state file's name in the calcs folder.
inline constexpr char16_t kToolbarColorFile[] = u"TBarColor.txt";

} // namespace shell
