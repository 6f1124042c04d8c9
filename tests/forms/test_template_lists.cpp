// The lists of the ship list, and how the ship list, the ship selection list and the ranks
// workbook agree with one another.
#include "forms/ship_list_templates.h"
#include "forms/template_registry.h"

#include "sheet/book.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

std::unique_ptr<sheet::Book> Built(const char* file) {
    auto book = std::make_unique<sheet::Book>();
    forms::FindTemplateBuilder(QString::fromLatin1(file))(*book);
    return book;
}

// A list as its readers take it: the count from row 10, entries from row 11 on.
QStringList ReadList(const sheet::Book& book, int entryCol) {
    const int count = int(book.NumberSRC(1, forms::shiplists::CountRow, entryCol - 1));
    QStringList items;
    for (int k = 1; k <= count; ++k)
        items << book.TextSRC(1, forms::shiplists::FirstEntryRow + k - 1, entryCol);
    return items;
}

struct ListCase {
    const char* name;
    int entryCol;
    int maxLength; // what the field the entry goes into takes
};

class ShipListList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ShipListList, IsCountedUpperCaseUniqueAndFitsItsField) {
    const ListCase& c = GetParam();
    auto book = Built("QCrewShips.vts");
    EXPECT_EQ(book->TypeSRC(1, forms::shiplists::CountRow, c.entryCol - 1), 1);
    const QStringList items = ReadList(*book, c.entryCol);
    ASSERT_FALSE(items.isEmpty());
    QSet<QString> seen;
    for (const QString& item : items) {
        EXPECT_FALSE(item.trimmed().isEmpty());
        EXPECT_EQ(item, item.toUpper());
        EXPECT_EQ(item, item.trimmed());
        EXPECT_LE(item.size(), c.maxLength) << item.toStdString();
        EXPECT_FALSE(seen.contains(item)) << item.toStdString();
        seen.insert(item);
    }
    // The rank and nationality lists are read one row past the count.
    EXPECT_TRUE(book->TextSRC(1, forms::shiplists::FirstEntryRow + int(items.size()), c.entryCol)
                    .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShipListList,
    ::testing::Values(ListCase{"deck ranks", forms::shiplists::DeckRanksCol, 25},
                      ListCase{"engine ranks", forms::shiplists::EngineRanksCol, 25},
                      ListCase{"nationalities", forms::shiplists::NationalitiesCol, 20},
                      ListCase{"flag states", forms::shiplists::FlagStatesCol, 30}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        return name.remove(u' ').toStdString();
    });

// Every signatory title the vessel sheet offers is a rank of its department.
TEST(ShipListLists, HoldTheSignatoryTitles) {
    auto book = Built("QCrewShips.vts");
    const QStringList deck = ReadList(*book, forms::shiplists::DeckRanksCol);
    const QStringList engine = ReadList(*book, forms::shiplists::EngineRanksCol);
    for (const char* title : {"MASTER", "CH. OFFICER", "2ND OFFICER", "3RD OFFICER"})
        EXPECT_TRUE(deck.contains(QString::fromLatin1(title))) << title;
    for (const char* title : {"CH. ENGINEER", "2ND ENGINEER"})
        EXPECT_TRUE(engine.contains(QString::fromLatin1(title))) << title;
    // Rank order is the position in the list: the head of each department comes first.
    EXPECT_EQ(deck.first(), QStringLiteral("MASTER"));
    EXPECT_EQ(engine.first(), QStringLiteral("CH. ENGINEER"));
}

// Choosing a row of the selection list loads ship (column 6) and names its files after
// column 5: both must agree with that ship's row of the ship list.
TEST(ShipSelectionList, AgreesWithTheShipList) {
    auto ships = Built("QCrewShips.vts");
    auto list = Built("QShipList.vts");
    const int count = int(list->NumberSRC(1, 1, 1));
    ASSERT_GE(count, 1);
    for (int row = 3; row <= count + 2; ++row) {
        const int shipNo = int(list->NumberSRC(1, row, shell::shiplist::kShipNo));
        ASSERT_GE(shipNo, 1);
        const int shipRow = shipNo + 2;
        EXPECT_EQ(list->TextSRC(1, row, shell::shiplist::kFileStem),
                  ships->TextSRC(1, shipRow, shell::ships::kFilePrefix));
        QString shipName = ships->TextSRC(1, shipRow, shell::ships::kName);
        if (shipName.isEmpty())
            shipName = QString::fromLatin1(forms::kUnnamedShipName);
        EXPECT_EQ(list->TextSRC(1, row, shell::shiplist::kName), shipName);
        EXPECT_EQ(list->TextSRC(1, row, shell::shiplist::kNameAgain), shipName);
    }
    EXPECT_TRUE(list->TextSRC(1, count + 3, shell::shiplist::kShipNo).isEmpty());
}

// The ranks workbook carries the same department lists as the ship list.
TEST(RanksTemplate, CarriesTheShipListsRankAndNationalityLists) {
    auto ships = Built("QCrewShips.vts");
    auto ranks = Built("CrewRanks.vts");
    auto column = [&](int col, int firstRow) {
        QStringList items;
        for (int row = firstRow; !ranks->TextSRC(1, row, col).isEmpty(); ++row)
            items << ranks->TextSRC(1, row, col);
        return items;
    };
    EXPECT_EQ(column(2, 61), ReadList(*ships, forms::shiplists::DeckRanksCol));
    EXPECT_EQ(column(5, 61), ReadList(*ships, forms::shiplists::EngineRanksCol));
    const QStringList nations = column(2, 101);
    EXPECT_EQ(nations, ReadList(*ships, forms::shiplists::NationalitiesCol));
    const QStringList titleCase = column(3, 101);
    ASSERT_EQ(titleCase.size(), nations.size());
    for (int i = 0; i < nations.size(); ++i)
        EXPECT_EQ(titleCase[i].toUpper(), nations[i]);
    // The rank table's group numbers stand beside its titles only.
    for (int row = 2; row <= 51; ++row) {
        const bool titled = !ranks->TextSRC(1, row, 2).isEmpty();
        EXPECT_EQ(ranks->TypeSRC(1, row, 3), titled ? 1 : 0) << row;
        if (titled) {
            EXPECT_GE(ranks->NumberSRC(1, row, 3), 0) << row;
            EXPECT_LE(ranks->NumberSRC(1, row, 3), 3) << row;
        }
    }
}

} // namespace
