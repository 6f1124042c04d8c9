/*
 * Checks the string helpers: quote and apostrophe handling, character replacement, 1-based
 * searching, and splitting blank-padded text into lines.
 */
#include "lib/text.h"

#include <gtest/gtest.h>

using namespace lib;

TEST(Text, QuotesAndApostrophes) {
    // Each double quote becomes two apostrophes.
    EXPECT_EQ(QuotesToApostrophes("say \"hi\" now"), "say ''hi'' now");
    EXPECT_EQ(QuotesToApostrophes("plain"), "plain");
    // Every leading apostrophe is removed, but none inside the text or at its end.
    EXPECT_EQ(StripLeadingApostrophe("'''O'BRIEN"), "O'BRIEN");
    EXPECT_EQ(StripLeadingApostrophe("O'BRIEN'"), "O'BRIEN'");
    EXPECT_EQ(StripLeadingApostrophe("''"), "");
}

TEST(Text, Replacing) {
    EXPECT_EQ(ReplaceCharCode("a;b;c", ';', ','), "a,b,c");
    EXPECT_EQ(ReplaceCharCode("abc", 'x', 'y'), "abc");
    // Each character of the set is replaced by the whole replacement text, which may be longer
    // than one character; an empty set changes nothing.
    EXPECT_EQ(ReplaceChars("A.B/C\\D,E", "./\\,", " "), "A B C D E");
    EXPECT_EQ(ReplaceChars("a-b", "-", "--"), "a--b");
    EXPECT_EQ(ReplaceChars("abc", "", "x"), "abc");
}

TEST(Text, FindingPositionsCountFromOne) {
    // A miss, an empty sought text or an empty text all give -1 rather than 0.
    const std::tuple<const char*, const char*, int, int> cases[] = {
        // text, sought, FindFirst, FindLast
        {"abcabc", "bc", 2, 5},
        {"abcABC", "BC", 5, 5},
        {"abcABC", "bc", 2, 5},
        {"abc", "x", -1, -1},
        {"abc", "", -1, -1},
        {"", "a", -1, -1},
        {"C:\\Prog\\Calcs\\x.c01", "\\", 3, 14},
    };
    for (const auto& [text, sought, first, last] : cases) {
        EXPECT_EQ(FindFirst(text, sought), first) << text << " / " << sought;
        EXPECT_EQ(FindLast(text, sought), last) << text << " / " << sought;
    }
}

TEST(Text, LongRunsOfBlanksBecomeLineBreaks) {
    // Leading and trailing blanks are dropped and the long runs between items become line breaks,
    // while the two blanks in "NO  OPA-90" and "Waters  has" are kept.
    EXPECT_EQ(lib::SpacedTextLines("      1. Select Year                       2. Select Month      "
                                   "        3. Click Start button "),
              "1. Select Year\n2. Select Month\n3. Click Start button");
    EXPECT_EQ(lib::SpacedTextLines("      NO  OPA-90          has been Applied"),
              "NO  OPA-90\nhas been Applied");
    EXPECT_EQ(lib::SpacedTextLines("OPA 90 in US Waters  has been Applied"),
              "OPA 90 in US Waters  has been Applied");
}
