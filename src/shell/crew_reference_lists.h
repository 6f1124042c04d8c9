#pragma once

#include <QStringList>

#include <vector>

namespace shell {

// Rank titles of the deck department, most senior first: a rank's position in the list is
// its rank order in the crew register.
const QStringList& DeckRankTitles();
// The same for the engine department.
const QStringList& EngineRankTitles();
// Every rank title of the ranks workbook's rank table, with its group (0 master, 1 deck,
// 2 engine, 3 catering and general).
struct RankGroupEntry {
    const char* title;
    int group;
};
const std::vector<RankGroupEntry>& RankTableEntries();
// The 108 nationalities in title case ("New Zealander"), alphabetical; none longer than the
// register's 20 characters.
const QStringList& Nationalities();

} // namespace shell
