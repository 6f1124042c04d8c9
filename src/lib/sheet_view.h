#pragma once

#include "sheet/style.h"

#include <QString>

namespace sheet {
class Book;
}

namespace lib {

// The program's plain table view: the sheet active and selected, shown from row and column 1,
// usable rows 1-65535 and columns 1-256, no headings, edit bar, tabs, deleting, frozen rows
// or designer, scroll bars when needed, zoom 100, protection on with no locked-cell message.
// Callers narrow the usable area afterwards. Errors are not trapped.
void SetupSheetView(sheet::Book& book, int sheet);
// The sheet active and selected, shown from row and column 1, active cell A1.
void GotoSheetStart(sheet::Book& book, int sheet);
// Gives the heading selection the alignment, font and colour and a solid fill.
void FormatHeaderCells(sheet::Book& book, int hAlign, const QString& fontName, double fontSize,
                       bool bold, bool italic, sheet::Bgr fontColor, sheet::Bgr fillColor);

} // namespace lib
