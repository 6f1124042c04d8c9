#pragma once

#include <QString>

namespace shell {

// Columns of a ship's row in the ship list (ship n on row n + 2 of sheet 1).
namespace ships {
constexpr int kNumber = 1;
constexpr int kName = 2;
constexpr int kImo = 5;
constexpr int kFilePrefix = 6;
constexpr int kCompany = 7;
constexpr int kFlag = 10;
constexpr int kVesselType = 24;
constexpr int kOpa90Offered = 25;
constexpr int kPrintForm = 26;
constexpr int kEditable = 27; // the text "1": name and flag may be set by the user
constexpr int kFlagCountRow = 10;
constexpr int kFlagCountCol = 70;
constexpr int kFlagNameCol = 71;
// The other lists of the ship list: a count in row 10 of the column before the names, the
// names from row 11 down.
constexpr int kListCountRow = 10;
constexpr int kListFirstRow = 11;
constexpr int kDeckRankNameCol = 51;   // count in column 50
constexpr int kEngineRankNameCol = 54; // count in column 53
constexpr int kNationNameCol = 61;     // count in column 60
} // namespace ships

// Columns of a ship's row in the ship selection list; (1, 1) holds the number of ships and
// the ships stand from row 3 down, one a row.
namespace shiplist {
constexpr int kFirstRow = 3;
constexpr int kRunningNo = 1;
constexpr int kName = 2;
constexpr int kNameAgain = 4;
constexpr int kFileStem = 5;
constexpr int kShipNo = 6;
constexpr int kRunningNo2 = 8;
} // namespace shiplist

// Loads ship n's row of the ship list into the program state and builds the department's file
// names from it; does nothing for a negative number.
void LoadShip(int shipNo);

// Builds the department title and the register, ranks, archive and tag names of ship n for
// the current department; does nothing for a negative number.
void SetShipFileNames(int shipNo);

// The file name in the forms folder of ship n's own print form: the standard form when its
// column 26 is empty, names the standard form, or is not a plain file name.
QString ShipPrintFormFile(int shipNo);

// Whether ship n's name and flag may be edited (its column 27 holds exactly "1").
bool ShipEditable(int shipNo);

} // namespace shell
