#pragma once

namespace shell {

// Writes what the vessel information window changed (already in the program state): the
// ranks workbook, and with nameAndFlagConfirmed (for a ship whose name may be edited) the
// ship list and the ship selection list, all or none. Every file is checked first as its save
// would check it (the restore's hold, a file replaced since it was read, one that may not be
// written): a refusal is shown and nothing is written. When a later write fails, the files
// written before it are put back as they were. Unless every file was written, the held ranks
// workbook and ship list are read again from their files. Returns whether all were written.
bool SaveVesselInfo(bool nameAndFlagConfirmed);

} // namespace shell
