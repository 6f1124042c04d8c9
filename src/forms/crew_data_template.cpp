/*
 * Builds the crew register's empty template in a book: two heading rows, formulas that derive the
 * first crew year, the earliest crew key and the crew count, and summary formulas. It also marks
 * the year and key cells, bolds the headings and sets the column widths. Repaint is switched off
 * while it works and put back as it was.
 */
#include "forms/crew_data_template.h"

#include "shell/crew_register_layout.h"

#include "sheet/book.h"

namespace forms {

namespace {
using namespace shell;
constexpr int kSheet = crewreg::Sheet;
// Built before any user locale is known, so formulas are given in the canonical form.
constexpr QChar kCanonicalSep = u',';

// Each pair is a column and its Latin-1 heading text, written into the given row of the register
// sheet.
void headings(sheet::Book& b, int row, std::initializer_list<std::pair<int, const char*>> list) {
    for (const auto& [col, text] : list)
        b.SetTextSRC(kSheet, row, col, QString::fromLatin1(text));
}

void formula(sheet::Book& b, int row, int col, const QString& text) {
    b.SetFormulaSRC(kSheet, row, col, text);
}

// Silver borders, a solid fill and centred text, as the register's year and key cells have.
void markCell(sheet::Book& b, int row, int col, sheet::Bgr fill) {
    b.SetSelection(row, col, row, col);
    b.SetBorder(-1, 1, 1, 1, 1, sheet::bgr(192, 192, 192));
    b.SetPattern(1, fill, sheet::kWhite);
    b.SetHAlign(int(sheet::HAlign::Center));
}
} // namespace

void BuildCrewDataTemplate(sheet::Book& book) {
    // The caller's repaint setting is saved and restored at the end, so a book that was not
    // repainting stays that way.
    const bool repaint = book.Repaint();
    book.SetRepaint(false);
    // Earlier content is cleared so none of it mixes with the template.
    book.clearAll();

    headings(book, 1,
             {{5, "S.BOOK NO."},
              {6, "DATE"},
              {7, "ASSIGN"},
              {8, "CREW"},
              {9, "SIGN ON"},
              {10, "RANK"},
              {11, "FILE ID"},
              {14, "Count"},
              {17, "S-SERIAL"},
              {18, "E-SERIAL"},
              {20, "Serial"},
              {21, "Crew ID"},
              {22, "Rank ID"},
              {23, "Cnt"}});
    headings(book, 2,
             {{1, "LAST NAME"},
              {2, "FIRST NAME"},
              {3, "RANK"},
              {4, "NATION"},
              {5, "PASSPORT"},
              {6, "SIGN ON"},
              {7, "DUTY"},
              {8, "ID"},
              {9, "SERIAL"},
              {10, "ID"},
              {11, "SERIAL"},
              {14, "Check"},
              {17, "YEAR"},
              {18, "YEAR"}});

    formula(book, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol,
            FirstCrewYearFormula(kCanonicalSep));
    formula(book, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol,
            EarliestCrewKeyFormula(kCanonicalSep));
    formula(book, crewreg::CrewCountRow, crewreg::CrewCountCol, CrewCountFormula(kCanonicalSep));
    // Summaries kept for a look at the register: ids, keys and rank orders filled, their mean,
    // and whether the mean agrees with the crew count.
    formula(book, 2, 20, QStringLiteral("IF(COUNTA(K3:K3003)>0,COUNTA(K3:K3003),\"\")"));
    formula(book, 2, 21, QStringLiteral("IF(COUNT(H3:H3003)>0,COUNT(H3:H3003),\"\")"));
    formula(book, 2, 22, QStringLiteral("IF(COUNT(J3:J3003)>0,COUNT(J3:J3003),\"\")"));
    // The sum is always divided by 3: T2, U2 and V2 of 10 each give 10, while T2 alone at 12 gives
    // 4.
    formula(book, 2, 23, QStringLiteral("IF(COUNT(T2:V2)>0,SUM(T2:V2)/3,\"\")"));
    // O2 is 1 only when O1 and W2 both hold numbers and are equal. For example, 12 and 12 give 1,
    // while 12 and 11 give an empty cell.
    formula(book, 2, 15, QStringLiteral("IF(AND(COUNT(O1)>0,COUNT(W2)>0),IF(O1=W2,1,\"\"),\"\")"));

    markCell(book, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol, sheet::bgr(255, 255, 128));
    markCell(book, crewreg::EarliestKeyRow, crewreg::EarliestKeyCol, sheet::bgr(224, 255, 224));
    // The format goes to the selection the last markCell left, the earliest key cell.
    book.SetNumberFormat(crewreg::KeyNumberFormat());

    // Bold covers both heading rows, from the first column through crewcol::LastCheck.
    book.SetSelection(1, 1, 2, crewcol::LastCheck);
    book.SetFontBold(true);
    book.SetColumnWidthOf(crewcol::LastName, 6400);
    book.SetColumnWidthOf(crewcol::FirstName, 5120);
    book.SetColumnWidthOf(crewcol::Rank, 4608);
    book.SetColumnWidthOf(crewcol::Nationality, 4096);
    book.SetColumnWidthOf(crewcol::BookOrPassportNo, 4096);
    book.SetColumnWidthOf(crewcol::SignOnDate, 3072);
    book.SetColumnWidthOf(crewcol::SignOnSerial, 3072);
    book.SetColumnWidthOf(crewreg::FirstCrewYearCol, 3072);
    book.SetColumnWidthOf(crewcol::CrewIdKey, 3072);
    book.SetColumnWidthOf(crewcol::CrewId, 3072);

    // The selection and active cell are left on the first cell before repaint is restored.
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
    book.SetRepaint(repaint);
}

} // namespace forms
