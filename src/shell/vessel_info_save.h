#pragma once

namespace shell {

// How a save of vessel information ended.
enum class VesselInfoSaved {
    All,  // every file holds the changes
    None, // no file holds them: none was written, or each written one was put back
    Part, // a file written could not be put back: it holds them, the others do not (the box
          // said which holds what)
};

// Writes what the vessel information window changed (already in the program state): the
// ranks workbook, and with nameAndFlagConfirmed (for a ship whose name may be edited) the
// ship list and the ship selection list, all or none. Every file is checked first as its save
// would check it (the restore's hold, a file replaced since it was read, one that may not be
// written): a refusal is shown and nothing is written. When a later write fails, the files
// written before it are put back as they were; one that cannot be is named in a box with what
// each file holds. Unless every file was written, the held ranks workbook and ship list are
// read again from their files.
VesselInfoSaved SaveVesselInfo(bool nameAndFlagConfirmed);

// After a save that was not All, with the program state put back as it was before the window's
// changes: takes into the state what the held ranks workbook and ship list now hold, so that
// the program names what its files name.
void TakeVesselInfoFromFiles();

} // namespace shell
