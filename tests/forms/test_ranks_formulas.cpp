// The ranks workbook's counts.

#include "shell/crew_reference_lists.h"
#include "shell/ranks_book_template.h"

#include "sheet/book.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultRanksBook, CountsItsListsAndKnowsWhenTheShipIsFilledIn) {
    sheet::Book book;
    shell::BuildDefaultRanksBook(book);
    auto num = [&](int row, int col) { return book.value(1, row, col).number; };
    const double titles = double(shell::RankTableEntries().size());
    EXPECT_EQ(num(1, 1), titles);
    // O1 holds the title count capped at 39.
    EXPECT_EQ(num(1, 15), std::min(titles, 39.0));
    EXPECT_EQ(num(5, 18), 1);
    EXPECT_EQ(num(60, 1), shell::DeckRankTitles().size());
    EXPECT_EQ(num(60, 4), shell::EngineRankTitles().size());
    // 108 matches the last number of the nationality list, which ends in row 208.
    EXPECT_EQ(num(100, 1), 108);

    using namespace shell::rankscell;
    // K1 stays text while any of the five ship cells is empty. It turns to 1 only once the IMO,
    // the fifth, is set.
    EXPECT_TRUE(book.value(1, 1, 11).isText());
    book.SetNumberSRC(1, ShipNoRow, ShipNoCol, 1);
    book.SetTextSRC(1, ShipNameRow, ShipNameCol, QStringLiteral("TARVO"));
    book.SetTextSRC(1, ShipPrefixRow, ShipPrefixCol, QStringLiteral("Tarvo"));
    book.SetTextSRC(1, ShipFlagRow, ShipFlagCol, QStringLiteral("MALTA"));
    EXPECT_TRUE(book.value(1, 1, 11).isText()); // four of the five
    book.SetTextSRC(1, ShipImoRow, ShipImoCol, QStringLiteral("9123456"));
    EXPECT_EQ(num(1, 11), 1);
}

} // namespace
