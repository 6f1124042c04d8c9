/*
 * Fills two ship template workbooks cell by cell: a ship list with headings, one first ship and
 * four lookup lists, and a ship selection list with one matching row. Each builder clears the book
 * first and writes only to sheet kSheet. It bolds its heading rows through boldRow and ends with
 * the selection and active cell on the top-left cell. Row and column positions come from the shell
 * namespaces and forms::shiplists, so a layout change there moves these cells too.
 */
#include "forms/ship_list_templates.h"

#include "forms/flag_states.h"
#include "shell/crew_reference_lists.h"

#include "sheet/book.h"

namespace forms {

namespace ships = shell::ships;
namespace shiplist = shell::shiplist;

namespace {
// Every cell write names this sheet number; rows 1 and 2 hold the title or count and the headings,
// so ships start at row 3.
constexpr int kSheet = 1;
constexpr int kFirstShipRow = 3;

// Selects the cells row,c1 to row,c2 and sets bold on that selection; the selection stays there,
// so each builder sets it back to the top-left cell at its end.
void boldRow(sheet::Book& b, int row, int c1, int c2) {
    b.SetSelection(row, c1, row, c2);
    b.SetFontBold(true);
}

// A list: its heading beside the count in row 10, the entries from row 11 down.
void writeList(sheet::Book& b, int entryCol, const QString& heading, const QStringList& items) {
    // The count sits in the column left of the entries, so entryCol must be at least 2, and
    // bolding entryCol - 1 to entryCol covers both the count and the heading.
    b.SetNumberSRC(kSheet, shiplists::CountRow, entryCol - 1, items.size());
    b.SetTextSRC(kSheet, shiplists::CountRow, entryCol, heading);
    for (int i = 0; i < items.size(); ++i)
        b.SetTextSRC(kSheet, shiplists::FirstEntryRow + i, entryCol, items[i]);
    boldRow(b, shiplists::CountRow, entryCol - 1, entryCol);
    b.SetColumnWidthOf(entryCol, 6400);
}

QStringList upperCase(const QStringList& names) {
    QStringList upper;
    for (const QString& name : names)
        upper << name.toUpper();
    return upper;
}
} // namespace

void BuildCrewShipsTemplate(sheet::Book& book) {
    book.clearAll();
    book.SetTextSRC(kSheet, 1, ships::kName, QStringLiteral("SHIP LIST"));
    // Pairs of column and heading text, so each heading follows its column constant whatever order
    // those constants have.
    const std::pair<int, const char*> headings[] = {
        {ships::kNumber, "No"},
        {ships::kName, "SHIP NAME"},
        {ships::kImo, "IMO No"},
        {ships::kFilePrefix, "FILE PREFIX"},
        {ships::kCompany, "COMPANY"},
        {ships::kFlag, "FLAG"},
        {ships::kVesselType, "TYPE"},
        {ships::kOpa90Offered, "OPA 90"},
        {ships::kPrintForm, "PRINT FORM"},
        {ships::kEditable, "EDIT"},
    };
    for (const auto& [col, text] : headings)
        book.SetTextSRC(kSheet, 2, col, QString::fromLatin1(text));
    boldRow(book, 1, 1, ships::kEditable);
    boldRow(book, 2, 1, ships::kEditable);

    // Ship 1 has no name or flag yet: the user gives them in the vessel information window.
    const int row = kFirstShipRow;
    book.SetNumberSRC(kSheet, row, ships::kNumber, 1);
    book.SetTextSRC(kSheet, row, ships::kFilePrefix, QString::fromLatin1(kFirstShipPrefix));
    book.SetNumberSRC(kSheet, row, ships::kOpa90Offered, 1);
    book.SetTextSRC(kSheet, row, ships::kEditable, QStringLiteral("1"));

    book.SetColumnWidthOf(ships::kName, 7680);
    book.SetColumnWidthOf(ships::kImo, 3072);
    book.SetColumnWidthOf(ships::kFilePrefix, 3072);
    book.SetColumnWidthOf(ships::kCompany, 7680);
    book.SetColumnWidthOf(ships::kFlag, 6400);

    writeList(book, shiplists::DeckRanksCol, QStringLiteral("DECK RANKS"), shell::DeckRankTitles());
    writeList(book, shiplists::EngineRanksCol, QStringLiteral("ENGINE RANKS"),
              shell::EngineRankTitles());
    writeList(book, shiplists::NationalitiesCol, QStringLiteral("NATIONALITY"),
              upperCase(shell::Nationalities()));
    writeList(book, shiplists::FlagStatesCol, QStringLiteral("FLAG STATE"), FlagStates());
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

void BuildShipListTemplate(sheet::Book& book) {
    book.clearAll();
    book.SetNumberSRC(kSheet, 1, 1, 1);
    book.SetTextSRC(kSheet, 1, 2, QStringLiteral("Count"));
    // Indexed as col - 1 for columns 1 to 9; the third column gets an empty heading.
    const char* headings[] = {"No", "NAME", "", "NAME", "SHORT", "SHIP ID", "TYPE", "No", "IMO"};
    for (int col = 1; col <= 9; ++col)
        book.SetTextSRC(kSheet, 2, col, QString::fromLatin1(headings[col - 1]));
    boldRow(book, 2, 1, 9);

    // The first ship of the ship list, shown under the name the program gives it while the
    // user has not named it.
    const int row = kFirstShipRow;
    const QString name = QString::fromLatin1(kUnnamedShipName);
    book.SetNumberSRC(kSheet, row, shiplist::kRunningNo, 1);
    book.SetTextSRC(kSheet, row, shiplist::kName, name);
    book.SetTextSRC(kSheet, row, shiplist::kNameAgain, name);
    book.SetTextSRC(kSheet, row, shiplist::kFileStem, QString::fromLatin1(kFirstShipPrefix));
    book.SetNumberSRC(kSheet, row, shiplist::kShipNo, 1);
    book.SetNumberSRC(kSheet, row, shiplist::kRunningNo2, 1);
    book.SetColumnWidthOf(shiplist::kName, 7890);
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

} // namespace forms
