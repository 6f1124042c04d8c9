/*
 * Builds on sheet 1 the ranks workbook a department starts from. BuildDefaultRanksBook empties the
 * book with repainting off, sets column widths, then has the header, rank table, revision block,
 * department rank list and nationality list writers fill their own regions, taking the lists from
 * the reference lists. All writers go through the helpers below, and boldRange works through the
 * book's selection, so the build ends by putting the selection back on A1.
 */
#include "shell/ranks_book_template.h"

#include "shell/crew_reference_lists.h"

#include "sheet/book.h"

namespace shell {

namespace {
constexpr int kSheet = 1;

void text(sheet::Book& b, int row, int col, const QString& t) {
    b.SetTextSRC(kSheet, row, col, t);
}
void number(sheet::Book& b, int row, int col, double n) {
    b.SetNumberSRC(kSheet, row, col, n);
}
void formula(sheet::Book& b, int row, int col, const QString& f) {
    b.SetFormulaSRC(kSheet, row, col, f);
}

// "IF(COUNTA(range)>0,COUNTA(range),"")": the number of filled cells, empty when none.
QString countFormula(const QString& range) {
    // %1 appears twice, so arg fills both places: a range with three filled cells gives 3, and one
    // with none gives an empty text.
    return QStringLiteral("IF(COUNTA(%1)>0,COUNTA(%1),\"\")").arg(range);
}

void boldRange(sheet::Book& b, int r1, int c1, int r2, int c2) {
    b.SetSelection(r1, c1, r2, c2);
    b.SetFontBold(true);
}

// The header's captions, as (row, column, text).
struct Caption {
    int row;
    int col;
    const char* text;
};
constexpr Caption kHeaderCaptions[] = {
    {1, 2, "RANKS"},           {1, 3, "SHIP ID"},
    {1, 5, " SHIP NAME"},      {1, 8, "IMO"},
    {1, 10, "Count"},          {1, 12, "Use Dept"},
    {1, 14, "Count"},          {2, 5, " SHORT NAME"},
    {2, 8, "THEME"},           {2, 10, "User ID"},
    {3, 5, " FLAG"},           {3, 10, "Athorized"},
    {10, 5, " MASTER NAME"},   {11, 5, " CH.ENG NAME"},
    {20, 5, " MASTER F NAME"}, {20, 8, " MASTER L NAME"},
    {21, 5, " CH.ENG F NAME"}, {21, 8, " CH.ENG L NAME"},
};

void writeHeader(sheet::Book& b) {
    for (const Caption& c : kHeaderCaptions)
        text(b, c.row, c.col, QString::fromLatin1(c.text));
    // Column 1 of row 1 counts the rank titles over B2:B50, the rows the rank table fills; column
    // 15 counts over the shorter B2:B40.
    formula(b, 1, 1, countFormula(QStringLiteral("B2:B50")));
    // 1 once the five ship cells (D1, G1 to G3, I1) are filled.
    formula(b, 1, 11, QStringLiteral("IF(COUNTA(D1,G1:G3,I1)>4,1,\"\")"));
    formula(b, 1, 15, countFormula(QStringLiteral("B2:B40")));
    // K2 starts at the default signatory index, which ReadRanksHeader turns into a title through
    // SignOfficerTitleOf.
    number(b, rankscell::SignOfficerNoRow, rankscell::SignOfficerNoCol,
           rankscell::DefaultSignOfficerNo);
    boldRange(b, 1, 1, 3, 14);
}

void writeRankTable(sheet::Book& b) {
    const auto& entries = RankTableEntries();
    // Always 50 numbered rows, 2 to 51, so i = 0 puts 1 in A2; titles and groups fill only as many
    // rows as there are entries, and entries past the 50th are not written.
    for (int i = 0; i < 50; ++i) {
        const int row = 2 + i;
        number(b, row, 1, i + 1);
        if (i < int(entries.size())) {
            text(b, row, 2, QString::fromLatin1(entries[i].title));
            number(b, row, 3, entries[i].group);
        }
    }
}

void writeRevisionBlock(sheet::Book& b) {
    text(b, 4, 10, QStringLiteral("Revision"));
    const QStringList headings = {QStringLiteral("No"),       QStringLiteral("Edition"),
                                  QStringLiteral("Revision"), QStringLiteral("Date"),
                                  QStringLiteral("Pg 1"),     QStringLiteral("Pg 2"),
                                  QStringLiteral("Pg 1a")};
    // Two blocks with the same headings in columns K to Q and the same values in the row below,
    // one headed at row 4 and one at row 14.
    for (int headRow : {4, 14}) {
        for (int i = 0; i < headings.size(); ++i)
            text(b, headRow, 11 + i, headings[i]);
        const int row = headRow + 1;
        number(b, row, 11, 10);
        number(b, row, 12, 2);
        number(b, row, 13, 1);
        text(b, row, 14, QStringLiteral("13-12-2011"));
        number(b, row, 15, 1);
        number(b, row, 16, 2);
        number(b, row, 17, 2);
    }
    text(b, 4, 18, QStringLiteral("Count"));
    // 1 when more than five of the seven cells K5 to Q5 are filled; the block at row 14 gets no
    // such count.
    formula(b, 5, 18, QStringLiteral("IF(COUNTA(K5:Q5)>5,1,\"\")"));
    boldRange(b, 4, 10, 4, 18);
    boldRange(b, 14, 11, 14, 17);
}

void writeDepartmentRanks(sheet::Book& b) {
    text(b, 60, 2, QStringLiteral("DECK RANK"));
    // The counts cover B61:B95 and E61:E110, so deck titles past the 35th or engine titles past
    // the 50th are listed but not counted.
    formula(b, 60, 1, countFormula(QStringLiteral("B61:B95")));
    const QStringList& deck = DeckRankTitles();
    for (int i = 0; i < deck.size(); ++i) {
        number(b, 61 + i, 1, i + 1);
        text(b, 61 + i, 2, deck[i]);
    }
    text(b, 60, 5, QStringLiteral("ENG RANK"));
    formula(b, 60, 4, countFormula(QStringLiteral("E61:E110")));
    const QStringList& engine = EngineRankTitles();
    for (int i = 0; i < engine.size(); ++i) {
        number(b, 61 + i, 4, i + 1);
        text(b, 61 + i, 5, engine[i]);
    }
    boldRange(b, 60, 1, 60, 5);
}

void writeNationalities(sheet::Book& b) {
    text(b, 100, 2, QStringLiteral("NATIONALITY"));
    text(b, 100, 3, QStringLiteral("Nationality"));
    formula(b, 100, 1, countFormula(QStringLiteral("B101:B210")));
    const QStringList& names = Nationalities();
    for (int i = 0; i < names.size(); ++i) {
        number(b, 101 + i, 1, i + 1);
        text(b, 101 + i, 2, names[i].toUpper());
        text(b, 101 + i, 3, names[i]);
    }
    boldRange(b, 100, 1, 100, 3);
}
} // namespace

void BuildDefaultRanksBook(sheet::Book& book) {
    // The caller's repaint setting is put back at the end, not forced on.
    const bool repaint = book.Repaint();
    book.SetRepaint(false);
    book.clearAll();
    book.SetColumnWidthOf(1, 1280);
    book.SetColumnWidthRange(2, 3, 5120);
    book.SetColumnWidthOf(5, 4096);
    book.SetColumnWidthOf(7, 7680);
    book.SetColumnWidthOf(11, 7680);
    writeHeader(book);
    writeRankTable(book);
    writeRevisionBlock(book);
    writeDepartmentRanks(book);
    writeNationalities(book);
    // The writers leave the selection on the last bold range, so the book is left at A1.
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
    book.SetRepaint(repaint);
}

} // namespace shell
