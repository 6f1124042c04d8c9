#pragma once

#include <QString>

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
// copy of its contents): at start and after a restore wrote it. A file there that cannot be
// read as a colour file is not taken: no save writes over it.
void TakeToolbarStateFile();
// Whether path can be read and holds a colour file's two lines.
bool HoldsToolbarState(const QString& path);

// The toolbar state file's name in the calcs folder.
inline constexpr char16_t kToolbarColorFile[] = u"TBarColor.txt";

} // namespace shell
