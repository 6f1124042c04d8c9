/*
 * Keeps the preset days as literal half-hour ranges and expands them into the dense
 * WorkPatternTable the fill commands index. Table() holds one static list of duty types, each with
 * a group caption and its variants. LoadWorkPatterns walks that list once, numbering variants from
 * 1, and the caption functions read the same list, so captions and table slots share one
 * numbering. An out-of-range type, variant or half-hour yields 0 or an empty string.
 */
#include "workhours/work_patterns.h"

#include <utility>
#include <vector>

namespace workhours {

namespace {

using Cells = std::vector<std::pair<int, int>>; // inclusive half-hour ranges

// cells are inclusive half-hour ranges within 1-48. {17, 24} is eight half-hours, the four hours
// the caption gives as 8-12. An empty list means no worked half-hour, as in the full-rest entries.
struct Variant {
    const char* caption;
    Cells cells;
};

struct DutyType {
    const char* group;
    std::vector<Variant> variants;
};

// Built once, on the first call, and never changed. The pointers TypeAt returns into it stay valid
// from then on.
const std::vector<DutyType>& Table() {
    static const std::vector<DutyType> table = {
        {"0- Master/Engineer",
         {{"1 - Master / Ch.Eng Hrs ( 8-12 / 13-17 )", {{17, 24}, {27, 34}}},
          {"2 - Master / Ch.Eng Hrs ( 6-12 / 13-19 )", {{13, 24}, {27, 38}}},
          {"3 - 24 Hours Rest", {}}}},
        {"1 - Watch ( 0 -  4 )",
         {{"1 - Watch Hrs ( 0-4  / 12-16 )", {{1, 8}, {25, 32}}},
          {"2 - Watch+ O/T ( 0-4  /  8-16 )", {{1, 8}, {17, 32}}},
          {"3 - Operation Hrs ( 0-6 / 12-18 )", {{1, 12}, {25, 36}}},
          {"4 - Dayman Hrs  ( 8-12 / 13-17 )", {{17, 24}, {27, 34}}},
          {"5 - Other Hrs ( 0-6 / 12-18 )", {{1, 12}, {25, 36}}},
          {"6 - 24 Hours Rest", {}}}},
        {"2 - Watch ( 4 - 8 )",
         {{"1 - Watch Hrs ( 4-8  / 16-20 )", {{9, 16}, {33, 40}}},
          {"2 - Watch+ O/T ( 8-12 / 16-20 )", {{9, 24}, {33, 40}}},
          {"3 - Operation Hrs ( 4-12 / 16-20 )", {{9, 24}, {33, 40}}},
          {"4 - Port Hours ( 6-12 / 13-18 )", {{13, 24}, {27, 36}}},
          {"5 - Dayman Hrs  ( 8 -12 / 13-17 )", {{17, 24}, {27, 34}}},
          {"6 - Other Hrs ( 6 -  12 / 18-24 )", {{13, 24}, {37, 48}}},
          {"7 - 24 Hours Rest", {}}}},
        {"3 - Watch ( 8 - 12 )",
         {{"1 - Watch Hrs ( 8-12 / 20-24 )", {{17, 24}, {41, 48}}},
          {"2 - Watch+ O/T ( 8-12 / 13-17 / 20-24 )", {{17, 24}, {27, 34}, {41, 48}}},
          {"3 - Operation Hrs ( 6-12 / 18-24 )", {{13, 24}, {37, 48}}},
          {"4 - Dayman Hrs  ( 8-12 / 13-17 )", {{17, 24}, {27, 34}}},
          {"5 - Other Hrs ( 6-12 / 18-24 )", {{13, 24}, {37, 48}}},
          {"6 - 24 Hours Rest", {}}}},
        {"4 - Dayman Hours",
         {{"1 - Dayman Hrs  ( 8-12 / 13-17 )", {{17, 24}, {27, 34}}},
          {"2 - Dayman+O/T ( 6-12 / 13-17 )", {{13, 24}, {27, 34}}},
          {"3 - Dayman+O/T ( 8-12 / 13-17 / 18-22 )", {{17, 24}, {27, 34}, {37, 44}}},
          {"4 - Watchman Hrs ( 8-12 / 18-24 )", {{17, 24}, {37, 48}}},
          {"5 - Watchman Hrs ( 0-6 / 13-17 )", {{1, 12}, {27, 34}}},
          {"6 - 24 Hours Rest", {}}}},
        {"5 - Cabinn Hours",
         {{"1 - Cabin Hrs ( 6-13 / 14-18 )", {{13, 26}, {29, 36}}},
          {"2 - Cabin Hrs ( 6-13 / 14-19 )", {{13, 26}, {29, 38}}},
          {"3 - 24 Hours Rest", {}}}},
    };
    return table;
}

// LoadWorkPatterns dereferences the result unchecked, so the list must hold kDutyTypes entries; it
// holds six.
const DutyType* TypeAt(int type) {
    if (type < 0 || type >= kDutyTypes)
        return nullptr;
    return &Table()[std::size_t(type)];
}

} // namespace

int WorkPatternTable::entry(int type, int variant, int halfHour) const {
    if (type < 0 || type >= kDutyTypes || variant < 1 || variant > kMaxPatternVariants ||
        halfHour < 1 || halfHour > 48)
        return 0;
    // The table starts zeroed and index 0 is never written. Variants past a type's count therefore
    // read as 0 for every half-hour.
    return WorkPattern[std::size_t(type)][std::size_t(variant)][std::size_t(halfHour)];
}

int WorkPatternTable::count(int type) const {
    return type >= 0 && type < kDutyTypes ? WorkPatternCount[std::size_t(type)] : 0;
}

WorkPatternTable LoadWorkPatterns() {
    WorkPatternTable table;
    for (int t = 0; t < kDutyTypes; ++t) {
        const DutyType& duty = *TypeAt(t);
        // isFullRest compares against this count. Type 1 has six variants, so its variant 6, "24
        // Hours Rest", is the full rest.
        table.WorkPatternCount[std::size_t(t)] = std::int16_t(duty.variants.size());
        // Variant numbers start at 1 to match WorkPattern's index and WorkPatternCaption's variant
        // - 1. No type may list more than kMaxPatternVariants variants, or the write runs past the
        // array; at most seven are listed.
        int v = 1;
        for (const Variant& variant : duty.variants) {
            for (const auto& [from, to] : variant.cells)
                for (int k = from; k <= to; ++k)
                    table.WorkPattern[std::size_t(t)][std::size_t(v)][std::size_t(k)] =
                        std::int16_t(k);
            ++v;
        }
    }
    return table;
}

QString WorkPatternGroupCaption(int type) {
    const DutyType* duty = TypeAt(type);
    return duty ? QString::fromLatin1(duty->group) : QString();
}

QString WorkPatternCaption(int type, int variant) {
    const DutyType* duty = TypeAt(type);
    if (!duty || variant < 1 || variant > int(duty->variants.size()))
        return {};
    // The list is 0-based while variants are numbered from 1.
    return QString::fromLatin1(duty->variants[std::size_t(variant - 1)].caption);
}

} // namespace workhours
