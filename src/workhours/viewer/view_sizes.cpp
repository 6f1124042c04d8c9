/*
 * Derives the window's twip size limits from the screen; a 12000-high screen, not class 4, gives
 * MaxHeight 11100, StartHeight 10200, MinHeight 9660.
 */
#include "workhours/viewer/view_sizes.h"

#include <algorithm>

namespace workhours::viewer {

ViewSizes ViewSizesFor(double screenWidth, double screenHeight, int screenClass) {
    ViewSizes s;
    s.MaxHeight = screenClass == 4 ? screenHeight - 3600 : screenHeight - 900;
    s.StartHeight = std::min(10200.0, s.MaxHeight);
    s.MinHeight = std::min(9660.0, s.MaxHeight);
    s.TableWidth = std::min(screenWidth - 60, 15000.0);
    return s;
}

} // namespace workhours::viewer
