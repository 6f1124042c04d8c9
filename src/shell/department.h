#pragma once

#include <functional>

namespace shell {

// Rebuilds the main window's caption and the toolbar panel's caption in the program state
// and tells the main window (see SetCaptionListener).
void UpdateMainCaption();
// The main window's way of hearing that its captions changed.
void SetCaptionListener(std::function<void()> listener);

// The department change: makes SelDept the current department, rebuilds the file names,
// reloads the department's data, marks the register with its department, rewrites the
// toolbar state file and the captions.
void CrewDeptMenu();

// Makes sure the department's crew register exists, then reloads the register, the crew list
// and the ranks workbook with its header fields.
void LoadUnloadForms();

// After a change of ship or a restore: the ship's row and file names, the register, the crew
// list, the ranks workbook and the ship selection file, each step on its own so that a
// failing one does not stop the next.
void ReloadShip();

// Runs one step of a menu command; a failure the step did not report itself is passed over.
void SkipOnError(const std::function<void()>& step);

} // namespace shell
