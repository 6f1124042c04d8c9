// The crew register's formulas: their text in either list separator, and what they give.

#include "forms/template_registry.h"
#include "shell/crew_register_layout.h"

#include "sheet/book.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;

// Gives an empty string when the column has no formula, so a missing column shows up as a
// mismatch.
QString FormulaAt(const std::vector<std::pair<int, QString>>& formulas, int col) {
    for (const auto& [c, text] : formulas)
        if (c == col)
            return text;
    return {};
}

TEST(CrewRowFormulas, ReadAsTheRegisterHasThem) {
    const auto row3 = CrewRowFormulas(3, u',');
    std::vector<int> cols;
    for (const auto& f : row3)
        cols.push_back(f.first);
    // The formula columns, in order, are H, M and the ten checks AA to AJ.
    EXPECT_EQ(cols, (std::vector<int>{8, 13, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
    // H turns the crew id text in K into the key by dividing by 100000. For example, "4496712345"
    // gives 44967.12345, and an empty K gives "".
    EXPECT_EQ(FormulaAt(row3, 8), QStringLiteral("If(Counta(K3)>0,(K3/100000),\"\")"));
    // M is 1 only when all ten checks AA to AJ hold numbers, that is, more than nine.
    EXPECT_EQ(FormulaAt(row3, 13), QStringLiteral("IF(COUNT($AA3:$AJ3)>9,1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 27), QStringLiteral("If(and(Counta($A3)>0,Len($A3)>=2),1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 32), QStringLiteral("If(and(Counta($F3)>0,Len($F3)>=2),1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 33), QStringLiteral("If(and(Counta($A3)>0,Count($G3)>0),1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 34), QStringLiteral("If(and(Counta($A3)>0,Count($H3)>0),1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 35), QStringLiteral("If(and(Counta($A3)>0,Count($J3)>0),1,\"\")"));
    EXPECT_EQ(FormulaAt(row3, 36), QStringLiteral("If(and(Counta($K3)>0,Len($K3)>=2),1,\"\")"));

    // Row 120 with ';': every reference takes the row number and every argument separator changes.
    // The texts are compared with their letter case as written.
    const auto row120 = CrewRowFormulas(120, u';');
    EXPECT_EQ(FormulaAt(row120, 8), QStringLiteral("If(Counta(K120)>0;(K120/100000);\"\")"));
    EXPECT_EQ(FormulaAt(row120, 13), QStringLiteral("IF(COUNT($AA120:$AJ120)>9;1;\"\")"));
}

TEST(RegisterHeaderFormulas, TakeTheListSeparator) {
    EXPECT_EQ(FirstCrewYearFormula(u','), QStringLiteral("If(Count(L2)>0,YEAR(L2),\"\")"));
    EXPECT_EQ(FirstCrewYearFormula(u';'), QStringLiteral("If(Count(L2)>0;YEAR(L2);\"\")"));
    EXPECT_EQ(EarliestCrewKeyFormula(u';'),
              QStringLiteral("If(Count(H3:H103)>0;MIN(H3:H103);\"\")"));
    EXPECT_EQ(CrewCountFormula(u','),
              QStringLiteral("IF(COUNTA($A$3:$A$3003)>0,COUNTA($A$3:$A$3003),\"\")"));
}

TEST(CrewDataTemplate, HoldsTheHeaderFormulasCanonically) {
    sheet::Book book;
    forms::FindTemplateBuilder(QStringLiteral("CrewData.vts"))(book);
    // Formulas read back from the book are compared upper-cased, so only their content is fixed,
    // not their letter case. The template holds them in the ',' form.
    auto canonical = [&](int row, int col) { return book.FormulaSRC(1, row, col).toUpper(); };
    EXPECT_EQ(canonical(1, 12), (u'=' + FirstCrewYearFormula(u',')).toUpper());
    EXPECT_EQ(canonical(2, 12), (u'=' + EarliestCrewKeyFormula(u',')).toUpper());
    EXPECT_EQ(canonical(1, 15), (u'=' + CrewCountFormula(u',')).toUpper());
    // These cells are only checked to hold a formula here; their results are tested in the
    // evaluation below.
    for (int col : {15, 20, 21, 22, 23}) // O2 and the summaries T2 to W2
        EXPECT_FALSE(book.FormulaSRC(1, 2, col).isEmpty()) << col;
    EXPECT_EQ(book.CellStyle(1, 2, 12).numberFormat, crewreg::KeyNumberFormat());
    EXPECT_EQ(book.CellStyle(1, 1, 12).pattern, 1);
    EXPECT_EQ(book.CellStyle(1, 1, 12).patternFg, sheet::bgr(255, 255, 128));
    EXPECT_EQ(book.CellStyle(1, 2, 12).patternFg, sheet::bgr(224, 255, 224));
}

TEST(CrewRowFormulas, AreWrittenWithTheBooksListSeparator) {
    sheet::Book book;
    sheet::LocaleRecord locale;
    locale.listSeparator = u';';
    locale.decimalSeparator = u',';
    book.setLocale(locale);
    // Written with ';' into a ';' book, FormulaSRC must give the ',' form and FormulaLocalSRC the
    // book's own form.
    WriteCrewRowFormulas(book, 1, 5, u';');
    for (const auto& [col, text] : CrewRowFormulas(5, u','))
        EXPECT_EQ(book.FormulaSRC(1, 5, col).toUpper(), (u'=' + text).toUpper()) << col;
    EXPECT_EQ(book.FormulaLocalSRC(1, 5, 8).toUpper(),
              QStringLiteral("=IF(COUNTA(K5)>0;(K5/100000);\"\")"));
}

// ---- Evaluation

struct Member {
    const char* last = "SMITH";
    const char* first = "JOHN";
    const char* rank = "MASTER";
    const char* nation = "BRITISH";
    const char* book = "00123";
    const char* signOn = "10/02/2023";
    // A number, as the duty check AG counts it; the same mark stored as text fails that check.
    sheet::Value watch = sheet::Value::fromNumber(1);
    double rankOrder = 1;
    // Divided by 100000, this gives the key 44967.12345.
    const char* crewId = "4496712345";
};

class RegisterFormulas : public ::testing::Test {
protected:
    // Each test starts from a freshly built crew register.
    void SetUp() override { forms::FindTemplateBuilder(QStringLiteral("CrewData.vts"))(book); }

    // Writes the nine entered cells of one member, then that row's formulas with the given
    // separator.
    void add(int row, const Member& m, QChar sep = u',') {
        auto text = [&](int col, const char* t) {
            book.SetTextSRC(1, row, col, QString::fromLatin1(t));
        };
        text(crewcol::LastName, m.last);
        text(crewcol::FirstName, m.first);
        text(crewcol::Rank, m.rank);
        text(crewcol::Nationality, m.nation);
        text(crewcol::BookOrPassportNo, m.book);
        text(crewcol::SignOnDate, m.signOn);
        book.setValue(1, row, crewcol::WatchKeeper, m.watch);
        book.SetNumberSRC(1, row, crewcol::RankOrder, m.rankOrder);
        text(crewcol::CrewId, m.crewId);
        WriteCrewRowFormulas(book, 1, row, sep);
    }

    // The formulas give an empty text, not an empty cell, when their condition fails.
    bool emptyText(int row, int col) {
        const sheet::Value v = book.value(1, row, col);
        return v.isText() && v.text.isEmpty();
    }
    double number(int row, int col) {
        const sheet::Value v = book.value(1, row, col);
        // A non-number is reported with its cell and text, and its number is still returned.
        EXPECT_TRUE(v.isNumber()) << "R" << row << "C" << col << " " << v.text.toStdString();
        return v.number;
    }

    sheet::Book book;
};

TEST_F(RegisterFormulas, EmptyRegisterHasNoCountAndNoFirstYear) {
    EXPECT_TRUE(emptyText(1, crewreg::CrewCountCol));
    EXPECT_TRUE(emptyText(1, crewreg::FirstCrewYearCol));
    EXPECT_TRUE(emptyText(2, crewreg::EarliestKeyCol));
    // O2, one of the summaries, also stays an empty text while there are no crew rows.
    EXPECT_TRUE(emptyText(2, 15));
}

TEST_F(RegisterFormulas, CompleteMemberIsCountedKeyedAndMarkedComplete) {
    add(3, Member{});
    EXPECT_NEAR(number(3, crewcol::CrewIdKey), 44967.12345, 1e-9);
    for (int col = crewcol::FirstCheck; col <= crewcol::LastCheck; ++col)
        EXPECT_EQ(number(3, col), 1) << col;
    EXPECT_EQ(number(3, crewcol::RecordComplete), 1);
    EXPECT_EQ(number(1, crewreg::CrewCountCol), 1);
    EXPECT_NEAR(number(2, crewreg::EarliestKeyCol), 44967.12345, 1e-9);
    // YEAR of the earliest key, day 44967, gives 2023.
    EXPECT_EQ(number(1, crewreg::FirstCrewYearCol), 2023);
    // The summaries agree with the count.
    EXPECT_EQ(number(2, 23), 1);
    EXPECT_EQ(number(2, 15), 1);
}

TEST_F(RegisterFormulas, IncompleteMembersAreNotMarkedComplete) {
    Member oneLetter;
    oneLetter.last = "X";
    // A one-letter last name fails AA's Len>=2 test, so the first check, and with it M, stay
    // empty.
    add(3, oneLetter);
    EXPECT_TRUE(emptyText(3, crewcol::FirstCheck));
    EXPECT_TRUE(emptyText(3, crewcol::RecordComplete));

    Member noId;
    noId.crewId = "";
    // With K empty, H gives "". AH, which counts H, then fails, and so does AJ, which needs two
    // characters in K.
    add(4, noId);
    EXPECT_TRUE(emptyText(4, crewcol::CrewIdKey));
    EXPECT_TRUE(emptyText(4, crewcol::FirstCheck + 7)); // AH: a numeric crew id key
    EXPECT_TRUE(emptyText(4, crewcol::LastCheck));
    EXPECT_TRUE(emptyText(4, crewcol::RecordComplete));

    // A watchkeeper mark stored as text is no number.
    Member textWatch;
    textWatch.watch = sheet::Value::fromText(QStringLiteral("1"));
    add(5, textWatch);
    EXPECT_TRUE(emptyText(5, crewcol::FirstCheck + 6)); // AG
    EXPECT_TRUE(emptyText(5, crewcol::RecordComplete));

    // The count takes every non-empty last name, complete or not: rows 3, 4 and 5.
    EXPECT_EQ(number(1, crewreg::CrewCountCol), 3);
}

TEST_F(RegisterFormulas, FirstYearComesFromTheEarliestKeyOfTheFirstHundredAndOneRows) {
    add(3, Member{});
    Member earlier;
    earlier.crewId = "4470050000"; // 2022-05-19, noon
    add(4, earlier);
    Member beyond;
    beyond.crewId = "4300000000"; // 2017, on row 104: outside the rows the key looks at
    add(104, beyond);
    // The key looks only at H3:H103, so row 104's smaller key is left out and 44700.5 from row 4
    // is the earliest.
    EXPECT_NEAR(number(2, crewreg::EarliestKeyCol), 44700.5, 1e-9);
    EXPECT_EQ(number(1, crewreg::FirstCrewYearCol), 2022);
    // The count reaches row 3003, so row 104 is counted, which makes three members.
    EXPECT_EQ(number(1, crewreg::CrewCountCol), 3);
}

TEST_F(RegisterFormulas, SemicolonLocaleGivesTheSameResults) {
    sheet::LocaleRecord locale;
    locale.listSeparator = u';';
    locale.decimalSeparator = u',';
    book.setLocale(locale);
    // The row formulas are written with ';' to match the book's locale.
    add(3, Member{}, u';');
    EXPECT_NEAR(number(3, crewcol::CrewIdKey), 44967.12345, 1e-9);
    EXPECT_EQ(number(3, crewcol::RecordComplete), 1);
    EXPECT_EQ(number(1, crewreg::FirstCrewYearCol), 2023);
}

} // namespace
