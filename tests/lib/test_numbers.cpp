/*
 * Checks the number helpers. ZeroPad pads to a width but never cuts digits. RoundSingle and
 * RoundValue add a half and floor at a decimal count that may be negative. NormalizeNumberText
 * swaps the other decimal mark for the locale's own, but only in plain numbers.
 */
#include "lib/numbers.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

using namespace lib;

TEST(Numbers, ZeroPad) {
    const std::tuple<long long, int, const char*> cases[] = {
        {3, 2, "03"},
        {12, 2, "12"},
        {7, 3, "007"},
        {123, 2, "123"},
        {0, 2, "00"},
        {5, 0, "5"},
        {1234567890, 10, "1234567890"},
    };
    for (const auto& [n, width, expected] : cases)
        EXPECT_EQ(ZeroPad(n, width), expected) << n << " width " << width;
}

TEST(Numbers, RoundingAddsAHalfAndFloors) {
    EXPECT_NEAR(RoundSingle(2.345f, 2), 2.35f, 1e-6f);
    EXPECT_FLOAT_EQ(RoundSingle(0.6666f, 3), 0.667f);
    EXPECT_FLOAT_EQ(RoundSingle(7.5f, 0), 8.0f);
    // Adding a half and flooring sends -2.5 up to -2 but -2.6 down to -3.
    EXPECT_DOUBLE_EQ(RoundValue(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(RoundValue(-2.6, 0), -3.0);
    EXPECT_DOUBLE_EQ(RoundValue(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(RoundValue(1.23456, 4), 1.2346);
    // Negative decimals round to tens or hundreds: 1250 at -2 gives 1300.
    EXPECT_DOUBLE_EQ(RoundValue(1250, -2), 1300);
}

TEST(Numbers, NormalizeNumberTextInAPointLocale) {
    LocaleGuard guard("en_GB");
    const std::pair<const char*, const char*> cases[] = {
        {",5", "0.5"}, {"12,25", "12.25"}, {"12.25", "12.25"}, {"abc", "abc"}, {"", ""},
        {",", ","},    {"-3,5", "-3.5"},   {"1,2x", "1,2x"},   {"7", "7"},     {",5,", ",5,"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(NormalizeNumberText(input), expected) << input;
}

TEST(Numbers, NormalizeNumberTextInACommaLocale) {
    LocaleGuard guard("de_DE");
    const std::pair<const char*, const char*> cases[] = {
        {".5", "0,5"}, {"12.25", "12,25"}, {"12,25", "12,25"}, {"x.5", "x.5"}, {"8", "8"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(NormalizeNumberText(input), expected) << input;
}
