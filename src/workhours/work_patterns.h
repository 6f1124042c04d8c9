#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The preset days the input table's fill commands write: for each duty type 0-5 a short
// list of variants, each one day's worked half-hours; the last variant of a type is the day
// of full rest.
namespace workhours {

constexpr int kDutyTypes = 6;
constexpr int kMaxPatternVariants = 10;

struct WorkPatternTable {
    // WorkPattern[t][v][k]: k when half-hour k (1-48) is worked in variant v (1-10) of duty
    // type t, else 0. Index 0 of v and k is unused.
    std::array<std::array<std::array<std::int16_t, 49>, kMaxPatternVariants + 1>, kDutyTypes>
        WorkPattern{};
    std::array<std::int16_t, kDutyTypes> WorkPatternCount{};

    int entry(int type, int variant, int halfHour) const;
    int count(int type) const;
    bool isFullRest(int type, int variant) const { return variant == count(type); }
};

// Builds the table; it is literal data of the program.
WorkPatternTable LoadWorkPatterns();

// The fill menus' captions: the group of a duty type and the entry of a variant.
QString WorkPatternGroupCaption(int type);
QString WorkPatternCaption(int type, int variant);

} // namespace workhours
