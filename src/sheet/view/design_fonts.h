#pragma once

namespace sheet {

// The windows and sheets are laid out for Arial, Tahoma and MS Sans Serif at small sizes.
// Call once after the application object exists: where Liberation Sans (the same widths as
// Arial) is installed, those names are drawn in it, so texts take the room they were laid out
// for, and the windows' own texts default to it at 8 points. Where it is missing nothing
// changes and the layout merely runs wider.
void UseDesignFonts();

} // namespace sheet
