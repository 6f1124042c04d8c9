#pragma once

#include "shell/ship_load.h"

namespace sheet {
class Book;
}

namespace forms {

// The lists of the ship list workbook: a count in row 10 and the entries from row 11 down.
namespace shiplists {
constexpr int CountRow = shell::ships::kListCountRow;
constexpr int FirstEntryRow = shell::ships::kListFirstRow;
constexpr int DeckRanksCol = shell::ships::kDeckRankNameCol;
constexpr int EngineRanksCol = shell::ships::kEngineRankNameCol;
constexpr int NationalitiesCol = shell::ships::kNationNameCol;
constexpr int FlagStatesCol = shell::ships::kFlagNameCol;
} // namespace shiplists

// The prefix of the first ship's files and the name the program shows while it has none.
inline constexpr const char* kFirstShipPrefix = "Tarvo";
inline constexpr const char* kUnnamedShipName = "TARVO";

// The ship list: one ship whose name and flag the user sets, and the rank, nationality and
// flag-state lists.
void BuildCrewShipsTemplate(sheet::Book& book);
// The ship selection list matching it.
void BuildShipListTemplate(sheet::Book& book);

} // namespace forms
