#pragma once

#include <QStringList>

namespace shell {

// After a restore wrote the department's files (or a window gave up its changes to a file
// replaced since), every program-wide holder of a file replaced since it read it reads it
// again: the open crew workbook (unless it holds changes not yet saved), the
// register with the crew list, and the ranks workbook; the colour file, of which the program
// keeps no copy, is taken as it now stands. A holder with unsaved changes keeps them, made on
// the earlier file: their save is refused. Returns the names of the files so kept.
// (The start-up replay runs before any holder reads a file.)
QStringList ReadReplacedFilesAgain();

// What the restore's box adds for the files kept with their changes ("" for none).
QString KeptChangesText(const QStringList& kept);

} // namespace shell
