/*
 * Tests PrepareCrewBook, which readies a crew register for a given number of members. The fixture
 * builds the crew data template and fills old rows, plus one stray row at 1002. Each test then
 * calls PrepareCrewBook with a count and a SignOnSerialFormat. The checks cover four things: old
 * cells are emptied, new rows get the formulas CrewRowFormulas gives, the crew id and sign-on
 * serial columns get the "0.00000" format, and the header and active cell are left as they were.
 */
#include "../shell/shell_fixture.h"

#include "crew/crew_book_rows.h"
#include "forms/crew_data_template.h"
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "shell/crew_register_layout.h"

namespace {

using namespace shell;
using crew::PrepareCrewBook;
using crew::SignOnSerialFormat;

// gtest builds a new fixture for each TEST_F, so every test starts with an empty book.
class PrepareCrewBookTest : public shelltest::ShellTest {
protected:
    // A register of `members` old rows, each filled in every column it uses, and one stray
    // row left far down by an earlier, longer register.
    void fillOldRegister(int members) {
        // The template goes in first, so that the header and the crew count formula exist before
        // the old rows cover them.
        forms::BuildCrewDataTemplate(book);
        for (int i = 0; i < members; ++i) {
            const int row = crewreg::FirstCrewRow + i;
            for (int col = 1; col <= crewcol::LastCleared; ++col)
                book.SetTextSRC(1, row, col, QStringLiteral("OLD%1").arg(i));
        }
        // Row 1002 lies far below any row a small count touches, so the tests prove that clearing
        // is not limited to the first rows.
        book.SetTextSRC(1, 1002, crewcol::LastName, QStringLiteral("STRAY"));
        book.SetTextSRC(1, 1002, crewcol::CrewId, QStringLiteral("4512345678"));
    }
    void writeMember(int row, const QString& last) {
        // The six texts fill columns 1 to 6, from the last name to the sign-on text.
        const QStringList texts = {last, "JOHN", "MASTER", "GREEK", "00123", "05/03/2019"};
        for (int col = 1; col <= 6; ++col)
            book.SetTextSRC(1, row, col, texts[col - 1]);
        // WatchKeeper, RankOrder and a ten-digit CrewId are all the row needs for RecordComplete,
        // unless the last name is too short.
        book.SetNumberSRC(1, row, crewcol::WatchKeeper, 1);
        book.SetNumberSRC(1, row, crewcol::RankOrder, 1);
        book.SetTextSRC(1, row, crewcol::CrewId, QStringLiteral("4352712345"));
    }
    sheet::Book book;
};

TEST_F(PrepareCrewBookTest, ClearsEveryOldRowAndWritesTheFormulasOfTheNewOnes) {
    fillOldRegister(5);
    // The count formula is read before PrepareCrewBook runs, so the header can be compared after
    // it.
    const QString countFormula = book.FormulaSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol);
    book.SetActiveCell(2, 4);

    // A count of 2 gives formulas to rows 3 and 4 only; row 5 and everything below it is left
    // without them.
    PrepareCrewBook(book, 2, SignOnSerialFormat::Set);

    // Rows 3 and 4 are also listed: these columns hold data, not formulas, so even a new row has
    // them empty.
    for (int row : {3, 4, 5, 7, 1000, 1002})
        for (int col : {1, 5, 7, 9, 10, 11, 12, 14, 26, 37, 40}) {
            EXPECT_EQ(book.TypeSRC(1, row, col), 0) << row << "," << col;
            EXPECT_TRUE(book.FormulaSRC(1, row, col).isEmpty()) << row << "," << col;
        }
    for (int row : {3, 4}) {
        // The formulas are built with ',' because the book is in its default locale. Both sides
        // are compared upper-cased, after an "=".
        for (const auto& [col, text] : CrewRowFormulas(row, u','))
            EXPECT_EQ(book.FormulaSRC(1, row, col), "=" + text.toUpper()) << row << "," << col;
        EXPECT_EQ(book.CellStyle(1, row, crewcol::CrewIdKey).numberFormat, "0.00000");
        EXPECT_EQ(book.CellStyle(1, row, crewcol::SignOnSerial).numberFormat, "0.00000");
    }
    for (int col = crewcol::CrewIdKey; col <= crewcol::LastCheck; ++col)
        EXPECT_TRUE(book.FormulaSRC(1, 5, col).isEmpty()) << col;
    // The header stays; the count now finds nobody.
    EXPECT_EQ(book.FormulaSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol), countFormula);
    // The count formula stays, but with no row filled in it shows "".
    EXPECT_EQ(book.TextSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol), "");
    EXPECT_EQ(book.TextSRC(1, 2, crewcol::LastName), "LAST NAME");
    int row = 0, col = 0;
    book.GetActiveCell(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(2, 4));
}

TEST_F(PrepareCrewBookTest, RowsWrittenAfterwardsAreCompleteAndCounted) {
    for (const char* localeName : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(localeName);
        lib::UseLocale(QString::fromLatin1(localeName));
        book.clearAll();
        // Clearing and resetting the locale on each pass keeps the first locale from leaking into
        // the second.
        book.setLocale(sheet::Book::defaultLocale());
        fillOldRegister(3);
        PrepareCrewBook(book, 2, SignOnSerialFormat::Set);
        writeMember(3, "SMITH");
        writeMember(4, "J"); // one character: stored, but incomplete
        const QChar sep = book.locale().listSeparator;
        // The local formula must use this locale's list separator. CrewIdKey is the crew id
        // divided by 100000.
        EXPECT_EQ(book.FormulaLocalSRC(1, 3, crewcol::CrewIdKey),
                  QStringLiteral("=IF(COUNTA(K3)>0%1(K3/100000)%1\"\")").arg(sep));
        // 4352712345 / 100000 = 43527.12345.
        EXPECT_DOUBLE_EQ(book.NumberSRC(1, 3, crewcol::CrewIdKey), 43527.12345);
        EXPECT_EQ(book.NumberSRC(1, 3, crewcol::RecordComplete), 1);
        EXPECT_EQ(book.TypeSRC(1, 4, crewcol::RecordComplete), -2); // ""
        // Both rows count, although only SMITH's record is complete.
        EXPECT_EQ(book.NumberSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol), 2);
        EXPECT_EQ(book.displayText(1, 3, crewcol::CrewIdKey),
                  QStringLiteral("43527") + book.locale().decimalSeparator + "12345");
    }
}

TEST_F(PrepareCrewBookTest, RebuildLeavesTheSignOnSerialFormatToTheUpgrade) {
    forms::BuildCrewDataTemplate(book);
    // With Leave, only SignOnSerial is left without the five-decimal format.
    PrepareCrewBook(book, 1, SignOnSerialFormat::Leave);
    EXPECT_EQ(book.CellStyle(1, 3, crewcol::CrewIdKey).numberFormat, "0.00000");
    EXPECT_NE(book.CellStyle(1, 3, crewcol::SignOnSerial).numberFormat, "0.00000");
}

TEST_F(PrepareCrewBookTest, NoCrewLeavesAnEmptyRegister) {
    fillOldRegister(4);
    PrepareCrewBook(book, 0, SignOnSerialFormat::Set);
    for (int row = 3; row <= 6; ++row)
        for (int col = 1; col <= crewcol::LastCleared; ++col)
            ASSERT_EQ(book.TypeSRC(1, row, col), 0) << row << "," << col;
    // With a count of 0, the count cell and the first crew year cell both show "".
    EXPECT_EQ(book.TextSRC(1, crewreg::CrewCountRow, crewreg::CrewCountCol), "");
    EXPECT_EQ(book.TextSRC(1, crewreg::FirstCrewYearRow, crewreg::FirstCrewYearCol), "");
}

} // namespace
