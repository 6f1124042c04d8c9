#pragma once

#include <QString>

namespace reports {

struct ErrorTableContext;

// Empties the four header cells of crew block i of the table.
void ClearBlockHeader(ErrorTableContext& ctx, int i);
// Deletes the report book's table rows from firstRow to the end of the 31 blocks.
void TrimErrorTable(ErrorTableContext& ctx, int firstRow);
// Keeps the report book's blocks of n crew members (nothing deleted for 31 or more).
void TrimErrorBlocks(ErrorTableContext& ctx, int n);

// The Start button: one block per listed crew member with his month's day results and marks,
// the report cover with its verdict and the Excel name. A department of more than 31 listed
// crew members is refused with a message, changing nothing; crew files missing or unreadable
// are named in one message at the end and their blocks keep only the header. Returns whether
// the table was built.
bool ProcessCrewRecords(ErrorTableContext& ctx);

// A change of year or month: the table's blocks are emptied and Save stays off until the next
// Start.
void ChangeErrorPeriod(ErrorTableContext& ctx);

} // namespace reports
