// The crew id: the key rounded to 1/100000 of a day, written as a string of digits.
#include "shell/crew_register_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using shell::CrewIdKeyValue;
using shell::CrewIdText;

constexpr double kSecond = 1.0 / 86400.0;

TEST(CrewId, RoundsTheKeyToFiveDecimals) {
    struct Case {
        double key;
        double rounded;
        const char* id;
    } cases[] = {
        {44967.0, 44967.0, "4496700000"},
        {44967.5, 44967.5, "4496750000"},
        {44967.123454, 44967.12345, "4496712345"},
        {44967.123456, 44967.12346, "4496712346"},
        {44967.0 + 86399 * kSecond, 44967.99999, "4496799999"}, // 23:59:59
        {44967.999996, 44968.0, "4496800000"},                  // rounds into the next day
        {36526.25, 36526.25, "3652625000"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CrewIdKeyValue(c.key), c.rounded, 1e-9) << c.id;
        EXPECT_EQ(CrewIdText(c.key), QString::fromLatin1(c.id));
    }
}

// Every second of a day gives ten plain digits that read back as the rounded key.
TEST(CrewId, IsTenDigitsForEverySecondOfADay) {
    for (int s = 0; s < 86400; ++s) {
        const double key = 45000.0 + s * kSecond;
        const QString id = CrewIdText(key);
        ASSERT_EQ(id.size(), 10) << s << " " << id.toStdString();
        for (QChar c : id)
            ASSERT_TRUE(c.isDigit()) << s << " " << id.toStdString();
        ASSERT_NEAR(id.toDouble() / 100000.0, CrewIdKeyValue(key), 1e-9) << s;
    }
}

TEST(CrewId, TwoKeysWithinTheSameStepShareAnId) {
    const double day = 44967.0;
    EXPECT_EQ(CrewIdText(day + 10.0 * kSecond), CrewIdText(day + 10.3 * kSecond));
    EXPECT_NE(CrewIdText(day + 10.0 * kSecond), CrewIdText(day + 11.0 * kSecond));
}

} // namespace
