#pragma once

#include "shell/trap.h"

namespace shell {

// True when the open crew workbook holds unsaved changes and the user wants it saved now.
bool AskSaveCalc();

// Saves the open crew workbook when it needs it: through SaveCalcAs when it has no file yet.
// Done when nothing needed writing or the write succeeded; after a failed write, what the
// user answered (Skipped for Ignore, Left for Abort or a failure without a choice).
StepOutcome SaveCalc();

// Writes the open crew workbook to its file, always with the loaded ship's calc extension.
// Only a write that succeeds clears CalcDirty, TableModified and DataChanged; after a failure
// they stay set, so the program asks again before export and quitting.
StepOutcome WriteCalc();

// The open crew workbook's changes given up after their save was refused: nothing writes them
// later (no "Save it now ?" at Quit, no save when the window closes), and a workbook replaced
// since it was read is read again, with the other holders.
void DropCalcChanges();

// True when a save of the open crew workbook is refused before any write (a restore holds
// its file, or the file was replaced since it was read): trying again or Ignore cannot save it.
bool CalcSaveRefused();

// Asks for a file name for the open crew workbook, then writes it; Left when the user cancels.
StepOutcome SaveCalcAs();

} // namespace shell
