#pragma once

namespace shell {

// After the save a window's close makes was refused or failed (its box has said so): asks
// whether to close all the same and give the changes up. No, the default, keeps the window
// open with them; without this a window whose file stays refused could not be left.
bool AskCloseWithoutSaving();
// The same after a save that left some of its files holding the changes and others not (its
// box has said which holds what).
bool AskCloseWithChangesSavedInPart();

} // namespace shell
