#pragma once

namespace crew {

// Columns of the register window's grid: grid row i holds crew member i.
namespace gridcol {
constexpr int LastName = 1;
constexpr int FirstName = 2;
constexpr int Rank = 3;
constexpr int Nationality = 4;
constexpr int BookOrPassportNo = 5;
constexpr int SignOnDate = 6;
constexpr int WatchDisplay = 7; // "YES" / "NO" from WatchKeeper
constexpr int TypedStatus = 8;  // "OK" / "NO" from Complete
constexpr int Closing = 9;      // a narrow empty strip, the last shown column
constexpr int RankOrder = 10;
constexpr int WatchKeeper = 11;
constexpr int CrewIdKey = 12;
constexpr int CrewId = 13;
constexpr int CountCol = 15; // row 1: the number of grid rows with a last name
constexpr int Filled = 16;
constexpr int FromRegister = 17;
constexpr int Complete = 18;
constexpr int FirstCheck = 27; // AA to AG: the fields A to G
constexpr int LastCheck = 34;  // AH: J to M filled
constexpr int LastShown = Closing;
constexpr int ParkCol = 20; // the cursor waits here, off the shown columns
} // namespace gridcol

// Cells of the one-row edit line (row 1 unless said).
namespace editcell {
constexpr int LastName = 1;
constexpr int FirstName = 2;
constexpr int Rank = 3;
constexpr int Nationality = 4;
constexpr int BookOrPassportNo = 5;
constexpr int SignOnDate = 6;
constexpr int WatchDisplay = 7;
constexpr int Status = 8;
constexpr int CheckBox = 9; // value of the watchkeeping check box, object 1
constexpr int RankOrder = 10;
constexpr int WatchKeeper = 11;
constexpr int CrewIdKey = 12;
constexpr int CrewId = 13;
constexpr int Complete = 15;
constexpr int NamedDate = 18;
constexpr int TimeStamp = 19;
constexpr int KeyValue = 20;
constexpr int CheckRow = 5; // row 5: one length check per field A to F
constexpr int LastShown = 8;
constexpr int ParkCol = 30;
constexpr int CheckBoxObject = 1;
} // namespace editcell

} // namespace crew
