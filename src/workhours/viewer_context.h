#pragma once

namespace sheet {
class Book;
}

namespace workhours {

// What the read-only viewer's rule checks use of the window: its day grid, its status strip,
// the open crew workbook and the OPA 90 mode chosen in the input table.
struct ViewerContext {
    sheet::Book* f1 = nullptr;             // the viewer's day grid
    sheet::Book* f3 = nullptr;             // its status strip
    const sheet::Book* workBook = nullptr; // the open crew workbook
    int Opa90Mode = 0;
};

} // namespace workhours
