#pragma once

namespace sheet {
class Book;
}

namespace forms {

// Columns of a ship's row in the ship list workbook; ship n stands on row n + 2.
namespace shipcol {
constexpr int Number = 1;
constexpr int Name = 2;
constexpr int Imo = 5;
constexpr int FilePrefix = 6;
constexpr int Company = 7;
constexpr int Flag = 10;
constexpr int Type = 24;
constexpr int Opa90Offered = 25;
constexpr int PrintForm = 26;
constexpr int Editable = 27; // the text "1": name and flag may be set by the user
} // namespace shipcol

// The lists of the ship list workbook: a count in row 10 and the entries from row 11 down.
namespace shiplists {
constexpr int CountRow = 10;
constexpr int FirstEntryRow = 11;
constexpr int DeckRanksCol = 51;     // count in column 50
constexpr int EngineRanksCol = 54;   // count in column 53
constexpr int NationalitiesCol = 61; // count in column 60
constexpr int FlagStatesCol = 71;    // count in column 70
} // namespace shiplists

// Columns of the ship selection list; (1, 1) holds the number of ships, rows 3 on one ship each.
namespace shiplistcol {
constexpr int RunningNo = 1;
constexpr int Name = 2;
constexpr int NameAgain = 4;
constexpr int FileStem = 5;
constexpr int ShipNo = 6;
constexpr int Type = 7;
constexpr int RunningNo2 = 8;
constexpr int Imo = 9;
} // namespace shiplistcol

// The prefix of the first ship's files and the name the program shows while it has none.
inline constexpr const char* kFirstShipPrefix = "Tarvo";
inline constexpr const char* kUnnamedShipName = "TARVO";

// The ship list: one ship whose name and flag the user sets, and the rank, nationality and
// flag-state lists.
void BuildCrewShipsTemplate(sheet::Book& book);
// The ship selection list matching it.
void BuildShipListTemplate(sheet::Book& book);

} // namespace forms
