#pragma once

// Size limits of the viewer window, in twips, from the screen: the height between MinHeight and
// MaxHeight (starting at StartHeight), the width fixed at TableWidth.
namespace workhours::viewer {

struct ViewSizes {
    double MinHeight = 0, MaxHeight = 0, StartHeight = 0, TableWidth = 0;
};

ViewSizes ViewSizesFor(double screenWidth, double screenHeight, int screenClass);

} // namespace workhours::viewer
