#pragma once

namespace sheet {
class Book;
}

namespace workhours {

// What the read-only viewer's rule checks use of the window: its day grid and its status strip.
// The open crew workbook and the OPA 90 mode chosen in the input table are program-wide
// (shell::WorkBook(), shell::state()).
struct ViewerContext {
    sheet::Book* f1 = nullptr; // the viewer's day grid
    sheet::Book* f3 = nullptr; // its status strip
};

} // namespace workhours
