#pragma once

#include <QString>

// Where things stand in the rebuild window's crew table (sheet 1 of its grid), one crew member
// a row from row 1.
namespace crew::table {

constexpr int Sheet = 1;

namespace col {
constexpr int LastName = 1;
constexpr int FirstName = 2;
constexpr int Rank = 3;
constexpr int Nationality = 4;
constexpr int BookOrPassportNo = 5;
constexpr int SignOnDate = 6;
constexpr int WatchKeeperText = 7; // "YES" / "NO"
constexpr int TypedData = 8;       // "OK" / "NO"
constexpr int CrewId = 9;          // shown too narrow to read
constexpr int RankOrder = 10;
constexpr int WatchKeeper = 11; // 1 or 0
constexpr int CrewIdKey = 12;   // crew id / 100000
constexpr int CrewIdText = 13;
constexpr int CountLabel = 14;  // row 1: "Count"
constexpr int RowCount = 15;    // row 1: number of filled rows
constexpr int Complete = 16;    // completeness formula of the row
constexpr int LoadCleared = 25; // cleared at load with the entry columns
constexpr int LastEntry = CrewIdText;
constexpr int LastShown = CrewId;
} // namespace col

// The table shows this many rows unless the register or the folder holds more crew.
constexpr int kBaseRows = 101;
// Last row the row count looks at.
constexpr int kLastCountedRow = 3000;
// Folder listings longer than this stop the rebuild.
constexpr int kMaxCalcFiles = 1000;
// Column widths of the shown columns 1 to 8, in characters; column 9 is 10/256 of one.
constexpr int kShownWidths[] = {40, 33, 23, 20, 15, 12, 10, 9};
constexpr int kCrewIdWidth = 10;
// Point size of the table's cells.
constexpr double kTableFontSize = 7;

} // namespace crew::table
