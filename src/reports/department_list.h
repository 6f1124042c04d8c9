#pragma once

#include <QString>

namespace sheet {
class Book;
}

// Columns of the department's crew list (one row per listed crew workbook, sorted by rank
// order) that the department reports read; the list's count is ListedCrewCount.
namespace reports::crewlist {

constexpr int kSheet = 1;
constexpr int LastName = 2;
constexpr int FirstName = 3;
constexpr int Rank = 4;
constexpr int FirstYear = 5;
constexpr int Watchkeeper = 9;
constexpr int FileTitle = 11;

// The calc file of listed crew member i: the calc folder, his file title and the calc
// extension.
QString CalcFilePath(const sheet::Book& list, int i);

} // namespace reports::crewlist
