/*
 * Checks that formula results stay right as cells change: long chains and circles, totals over
 * totals in both locales, a random run of edits, and a locale change. Values are read straight
 * after each edit, so they must be current without an explicit Recalc. Where Recalc is called, its
 * results serve as the reference.
 */
#include "formula_test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace sheet_test;
using sheet::Book;

namespace {

TEST(Recalc, LongChainNeitherOverflowsNorGoesStale) {
    Book b;
    constexpr int kRows = 5000;
    b.SetNumberSRC(1, 1, 1, 1);
    // Each cell adds one to the cell above, so the chain is 5000 deep and A5000 is 5000 when A1 is
    // 1.
    for (int r = 2; r <= kRows; ++r)
        b.SetFormulaSRC(1, r, 1, QStringLiteral("=A%1+1").arg(r - 1));
    EXPECT_EQ(b.NumberSRC(1, kRows, 1), kRows);
    // A1 going from 1 to 10 adds 9 all the way down, so A2500 becomes 2509; a later full Recalc
    // must agree.
    b.SetNumberSRC(1, 1, 1, 10);
    EXPECT_EQ(b.NumberSRC(1, kRows, 1), kRows + 9);
    EXPECT_EQ(b.NumberSRC(1, 2500, 1), 2509);
    b.Recalc();
    EXPECT_EQ(b.NumberSRC(1, kRows, 1), kRows + 9);
}

TEST(Recalc, CircularReferencesGiveValueErrorAndRecover) {
    Book b;
    b.SetFormulaSRC(1, 1, 1, "=B1+1");
    b.SetFormulaSRC(1, 1, 2, "=A1+1");
    b.SetFormulaSRC(1, 1, 3, "=C1");
    b.SetFormulaSRC(1, 1, 4, "=COUNT(A1:B1)+1"); // reads the circle without being in it
    b.SetFormulaSRC(1, 1, 5, "=IF(E1>0,1,2)");
    // A1 and B1 form a circle, and C1 and E1 each read themselves. D1's COUNT finds no numbers
    // among the two error cells, so D1 is 0+1.
    EXPECT_EQ(b.TextSRC(1, 1, 1), "#VALUE!");
    EXPECT_EQ(b.TextSRC(1, 1, 2), "#VALUE!");
    EXPECT_EQ(b.TextSRC(1, 1, 3), "#VALUE!");
    EXPECT_EQ(b.NumberSRC(1, 1, 4), 1);
    EXPECT_EQ(b.TextSRC(1, 1, 5), "#VALUE!");
    // Breaking the circle brings the values back.
    b.SetNumberSRC(1, 1, 2, 5);
    // With B1 the constant 5, A1 is 6 and D1 counts two numbers, so D1 is 2+1=3.
    EXPECT_EQ(b.NumberSRC(1, 1, 1), 6);
    EXPECT_EQ(b.NumberSRC(1, 1, 4), 3);
    // A long circle is found without deep recursion.
    Book c;
    for (int r = 1; r < 3000; ++r)
        c.SetFormulaSRC(1, r, 1, QStringLiteral("=A%1").arg(r + 1));
    c.SetFormulaSRC(1, 3000, 1, "=A1");
    EXPECT_EQ(c.TextSRC(1, 1, 1), "#VALUE!");
    EXPECT_EQ(c.TextSRC(1, 1500, 1), "#VALUE!");
}

// Flags of one month in columns BU and BV, the month's counts on its first row, the year
// totals in row 1 and their grand total, as the hours table lays them out.
TEST(Recalc, ChainOfTotalsOverFlags) {
    for (bool semicolons : {false, true}) {
        Book b;
        b.setLocale(semicolons ? semicolonLocale() : commaLocale());
        auto f = [&](const char* cell, const char* formula) { put(b, cell, formula, semicolons); };
        // Column numbers: BU 73, BV 74, CF 84, CG 85, CH 86. CG1 and CH1 total the month counts,
        // and CF1 totals CG1:CM1.
        f("CG11", "=IF(COUNT(BU11:BU41)>0,SUM(BU11:BU41),\"\")");
        f("CH11", "=IF(COUNT(BV11:BV41)>0,SUM(BV11:BV41),\"\")");
        f("CG42", "=IF(COUNT(BU42:BU72)>0,SUM(BU42:BU72),\"\")");
        f("CG1", "=If(Count(CG11:CG1126)>0,SUM(CG11:CG1126),\"\")");
        f("CH1", "=If(Count(CH11:CH1126)>0,SUM(CH11:CH1126),\"\")");
        f("CF1", "=If(Count(CG1:CM1)>0,SUM(CG1:CM1),\"\")");
        EXPECT_EQ(b.TextSRC(1, 1, 84), "");
        EXPECT_EQ(b.TypeSRC(1, 1, 84), -2);
        put(b, "BU12", "1");
        EXPECT_EQ(b.NumberSRC(1, 1, 84), 1);
        put(b, "BU45", "1");
        put(b, "BV20", "1");
        put(b, "BU41", "1");
        // Flags at BU12 and BU41 make CG11 2, BU45 makes CG42 1, and BV20 makes CH11 1. So CG1 is
        // 3, CH1 is 1, and CF1 is 3+1=4.
        EXPECT_EQ(b.NumberSRC(1, 11, 85), 2);
        EXPECT_EQ(b.NumberSRC(1, 42, 85), 1);
        EXPECT_EQ(b.NumberSRC(1, 1, 85), 3);
        EXPECT_EQ(b.NumberSRC(1, 1, 84), 4);
        put(b, "BU12", "");
        EXPECT_EQ(b.NumberSRC(1, 1, 84), 3);
        // Clears rows 11 to 1126 of columns 73 to 78 (BU to BZ), removing every flag, so each
        // count and total returns to empty text.
        b.ClearRange(11, 73, 1126, 78, 3);
        EXPECT_EQ(b.TextSRC(1, 11, 85), "");
        EXPECT_EQ(b.TextSRC(1, 1, 84), "");
        // Replacing a month count by a constant still reaches the totals.
        put(b, "CG42", "7");
        EXPECT_EQ(b.NumberSRC(1, 1, 84), 7);
    }
}

// Random puts, clears, deletes and sorts; after each, every cell read incrementally must
// equal what a full recalculation gives.
TEST(Recalc, IncrementalMatchesFullRecalculation) {
    // A fixed seed makes the run repeatable, so a failing step can be replayed.
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int kRows = 40;
    // Columns A-C hold constants, D-E row formulas over A-C, G-H totals over D-E and A-C.
    const QStringList rowFormulas = {
        "=IF(COUNTA(A%1:C%1)=0,\"\",COUNTA(A%1:C%1)/2)",
        "=A%1+B%1*2",
        "=SUM($A%1:C%1)&\"\"",
        "=IF(A%1>B%1,A%1,B%1)",
        "=COUNT(A%1,C%1)+LEN(B%1)",
        "=MAX(A$1:A%1)",
    };
    Book inc;
    auto randomConstant = [&](int r, int c) {
        switch (pick(0, 4)) {
        case 0:
            inc.SetNumberSRC(1, r, c, pick(-5, 20));
            break;
        case 1:
            inc.SetTextSRC(1, r, c, QString::number(pick(0, 9)));
            break;
        case 2:
            inc.SetTextSRC(1, r, c, pick(0, 1) ? "x" : "Y");
            break;
        default:
            inc.ClearRange(r, c, r, c, 3);
        }
    };
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= 3; ++c)
            randomConstant(r, c);
        for (int c = 4; c <= 5; ++c)
            inc.SetFormulaSRC(1, r, c, rowFormulas[pick(0, rowFormulas.size() - 1)].arg(r));
    }
    // G and H in rows 1 to 10 total random row spans, and G11 sums those totals plus H3, giving
    // totals over totals.
    for (int r = 1; r <= 10; ++r) {
        const int from = pick(1, kRows), to = pick(from, kRows);
        inc.SetFormulaSRC(1, r, 7, QStringLiteral("=SUM(D%1:E%2)").arg(from).arg(to));
        inc.SetFormulaSRC(1, r, 8,
                          QStringLiteral("=COUNTA(A%1:C%2)+COUNT(D$1:D$40)").arg(from).arg(to));
    }
    inc.SetFormulaSRC(1, 11, 7, "=SUM(G1:G10)+H3");
    auto snapshot = [](const Book& b) {
        QStringList out;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 8; ++c)
                out << describe(b.value(1, r, c));
        return out;
    };
    // Actions 0 to 5 write constants, 6 replaces a row formula, 7 deletes starting at row 12 or
    // below (under the totals in rows 1 to 11), and 8 or 9 sorts rows.
    for (int step = 0; step < 300; ++step) {
        const int action = pick(0, 9);
        if (action <= 5) {
            randomConstant(pick(1, kRows), pick(1, 3));
        } else if (action == 6) {
            const int r = pick(1, kRows);
            inc.SetFormulaSRC(1, r, pick(4, 5),
                              rowFormulas[pick(0, rowFormulas.size() - 1)].arg(r));
        } else if (action == 7) {
            const int r1 = pick(12, kRows), r2 = std::min(kRows, r1 + pick(0, 2));
            if (pick(0, 1))
                inc.DeleteRange(r1, 1, r2, pick(3, 5), 2);
            else
                inc.DeleteRange(r1, -1, r2, -1, 3);
        } else {
            const int r1 = pick(1, kRows - 5), r2 = pick(r1 + 1, kRows);
            inc.SortRows(r1, 1, r2, 5, true, pick(1, 3), pick(0, 3), 0);
        }
        // Every tenth step, and after each delete or sort, the incrementally read values must
        // equal those after a full Recalc.
        if (step % 10 == 0 || action >= 7) {
            const QStringList incremental = snapshot(inc);
            inc.Recalc();
            ASSERT_EQ(incremental, snapshot(inc)) << "step " << step << " action " << action;
        }
    }
}

} // namespace

namespace {
TEST(Recalc, LocaleChangeRefreshesResults) {
    Book b;
    b.setLocale(commaLocale());
    b.SetTextSRC(1, 1, 1, "1.5");
    b.SetFormulaSRC(1, 1, 2, "=A1*2&\"\"");
    EXPECT_EQ(b.TextSRC(1, 1, 2), "3");
    // A locale change alone must recalculate, since the current locale decides whether A1's text
    // reads as a number.
    b.setLocale(semicolonLocale());
    EXPECT_EQ(b.TextSRC(1, 1, 2), "#VALUE!"); // "1.5" is no number where "," is the decimal
    b.SetTextSRC(1, 1, 1, "1,5");
    EXPECT_EQ(b.TextSRC(1, 1, 2), "3");
}
} // namespace
