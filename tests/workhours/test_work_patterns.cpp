/*
 * Checks the loaded work pattern table, where each duty type has numbered variants with 48
 * half-hour entries: a worked half-hour holds its own 1-based cell number and a rest one holds 0.
 * Variants below a type's count are days of 16 to 24 worked half-hours, and the variant at the
 * count is the full rest day.
 */
#include "workhours/work_patterns.h"

#include <gtest/gtest.h>

using namespace workhours;

namespace {

TEST(WorkPatterns, EntriesAreTheirOwnCellNumbers) {
    const WorkPatternTable t = LoadWorkPatterns();
    EXPECT_EQ(t.entry(1, 1, 1), 1);
    EXPECT_EQ(t.entry(1, 1, 8), 8);
    EXPECT_EQ(t.entry(1, 1, 9), 0);
    EXPECT_EQ(t.entry(1, 1, 25), 25);
    EXPECT_EQ(t.entry(0, 1, 17), 17);
    EXPECT_EQ(t.entry(0, 1, 25), 0); // the master's break from 12:00 to 13:00
}

TEST(WorkPatterns, CountsAndInvariants) {
    const WorkPatternTable t = LoadWorkPatterns();
    const int counts[] = {3, 6, 7, 6, 6, 3};
    for (int type = 0; type < kDutyTypes; ++type) {
        ASSERT_EQ(t.count(type), counts[type]);
        for (int v = 1; v <= kMaxPatternVariants; ++v) {
            int worked = 0;
            for (int k = 1; k <= 48; ++k) {
                const int e = t.entry(type, v, k);
                EXPECT_TRUE(e == 0 || e == k);
                worked += e > 0;
            }
            // The variant at the count is the full rest day and any variant beyond it is unused,
            // so both must be empty.
            if (v >= t.count(type))
                EXPECT_EQ(worked, 0) << type << "/" << v;
            else
                EXPECT_TRUE(worked >= 16 && worked <= 24) << type << "/" << v;
        }
        EXPECT_TRUE(t.isFullRest(type, t.count(type)));
        // mid(4) drops a caption's leading "N - ", for example the four characters of "1 - ".
        EXPECT_EQ(WorkPatternCaption(type, t.count(type)).mid(4), "24 Hours Rest");
    }
}

TEST(WorkPatterns, DaysOfNamedVariants) {
    const WorkPatternTable t = LoadWorkPatterns();
    int worked = 0;
    for (int k = 1; k <= 48; ++k)
        worked += t.entry(4, 3, k) > 0;
    EXPECT_EQ(worked, 24);
    for (int k = 1; k <= 48; ++k)
        EXPECT_EQ(t.entry(5, 1, k) > 0, (k >= 13 && k <= 26) || (k >= 29 && k <= 36)) << k;
    EXPECT_EQ(WorkPatternCaption(1, 1), "1 - Watch Hrs ( 0-4  / 12-16 )");
    EXPECT_EQ(WorkPatternGroupCaption(5), "5 - Cabinn Hours");
}

} // namespace
