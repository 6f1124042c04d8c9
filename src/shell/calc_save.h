#pragma once

namespace shell {

// True when the open crew workbook holds unsaved changes and the user wants it saved now.
bool AskSaveCalc();

// Saves the open crew workbook when it needs it: through SaveCalcAs when it has no file yet.
void SaveCalc();

// Writes the open crew workbook to its file, always with the loaded ship's calc extension.
// Only a write that succeeds clears CalcDirty, TableModified and DataChanged; after a failure
// they stay set, so the program asks again before export and quitting.
void WriteCalc();

// Asks for a file name for the open crew workbook, then writes it.
void SaveCalcAs();

} // namespace shell
