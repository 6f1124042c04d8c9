#pragma once

namespace shell {

// Registers the opener of every window that has been built, so that the main window enables
// the menu items and toolbar buttons that open it.
void RegisterProgramWindows();

} // namespace shell
