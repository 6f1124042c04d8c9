#pragma once

namespace app {

// The program's wiring: registers the opener of every window that has been built, so that the main
// window enables the menu items and toolbar buttons that open it.
void RegisterProgramWindows();

} // namespace app
