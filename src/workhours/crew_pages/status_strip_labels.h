#pragma once

namespace sheet {
class Book;
}

// The fixed labels of the two-row status strip `f3` under a day grid (input table and viewer):
// " CURRENT DAY : " in A1 with the day number beside it in B1, the rule names over their value
// and verdict cells in row 1, " REST / WORK ERRORS : " in A2. The checks write B1 and row 2
// (workhours/status_strip.h).
namespace workhours {

// Writes the labels, widths and formats and sets the strip up as shown: columns 1-13 usable,
// rows 1-2, disabled, hidden headings.
void LayStatusStripLabels(sheet::Book& strip);

} // namespace workhours
