#pragma once

namespace sheet {
class Book;
}

// The sheets of the two exception viewers: for the day on a row of the input grid, the dates
// of the days before and after it with their exception marks.
namespace workhours {

enum class ExceptionKind { Day24, Day7 };

struct ExceptionViewerSpec {
    int days;       // days listed each way
    int markColumn; // the input grid's column holding the mark
    int lastRow;    // last shown row of the sheet
};
ExceptionViewerSpec SpecOf(ExceptionKind kind);

// Writes the viewer's fixed texts and sets the sheet up as shown (rows 1-36 or 1-47, columns
// 1-10, cursor on D4).
void BuildExceptionSheet(sheet::Book& sheet, ExceptionKind kind);
// Fills the date of the day on row `row` of the input grid into D4, and the days before and
// after it: date and mark, "No Caledar" where the row is before the book or holds no day.
void FillExceptionSheet(sheet::Book& sheet, const sheet::Book& inputGrid, int row,
                        ExceptionKind kind);

} // namespace workhours
