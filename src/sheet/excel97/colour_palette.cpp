/*
 * Fits the colours a book uses into Excel's 56-slot palette. use() collects each distinct colour
 * once. assign() maps colours already in the standard palette to their first slot and puts the
 * rest into free slots, merging near colours by weighted mean when there are more colours than
 * slots. It then sends each of those colours to its nearest palette entry. Afterwards index()
 * answers lookups, and write() emits a PALETTE record only if the entries changed.
 */
#include "sheet/excel97/colour_palette.h"

#include "sheet/excel97/biff_records.h"

#include <cmath>
#include <limits>

namespace sheet::xls {

namespace {
// Excel 97's standard palette, indexes 8 to 63, as 0xRRGGBB.
constexpr std::array<std::uint32_t, ColourPalette::kSize> kStandardRgb = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Bgr keeps red in its low byte, as red() reads it, which is the reverse of the table's 0xRRGGBB.
Bgr fromRgb(std::uint32_t rgb) {
    return bgr(int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255));
}
int red(Bgr c) {
    return int(c & 255);
}
int green(Bgr c) {
    return int((c >> 8) & 255);
}
int blue(Bgr c) {
    return int((c >> 16) & 255);
}

// Squared RGB distance, enough for comparing colours. Example: black to 0x808080 is 3 * 128 * 128
// = 49152.
long distance(Bgr a, Bgr b) {
    const long dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

// At most places colours standing for colours: each the mean of a group of near colours.
std::vector<Bgr> groupColours(const std::vector<Bgr>& colours, std::size_t places) {
    if (colours.size() <= places)
        return colours;
    struct Group {
        double r, g, b;
        double weight;
    };
    std::vector<Group> groups;
    for (Bgr c : colours)
        groups.push_back({double(red(c)), double(green(c)), double(blue(c)), 1.0});
    auto gap = [](const Group& x, const Group& y) {
        const double dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
        return dr * dr + dg * dg + db * db;
    };
    // Each pass merges the closest pair, with ties going to the first found, until the groups fit.
    // Each search is quadratic, so the whole loop is cubic in the number of missing colours.
    while (groups.size() > places && groups.size() > 1) {
        std::size_t bi = 0, bj = 1;
        double best = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (std::size_t j = i + 1; j < groups.size(); ++j) {
                const double d = gap(groups[i], groups[j]);
                if (d < best) {
                    best = d;
                    bi = i;
                    bj = j;
                }
            }
        Group& a = groups[bi];
        const Group& b = groups[bj];
        // Weighted mean. Example: merging a single colour with red 0 into a group of two with red
        // 90 gives red 60 and weight 3.
        const double w = a.weight + b.weight;
        a = {(a.r * a.weight + b.r * b.weight) / w, (a.g * a.weight + b.g * b.weight) / w,
             (a.b * a.weight + b.b * b.weight) / w, w};
        groups.erase(groups.begin() + std::ptrdiff_t(bj));
    }
    std::vector<Bgr> out;
    // With no free places the loop above stops at one group, so this returns nothing and no slot
    // changes.
    if (places == 0)
        return out;
    for (const Group& g : groups)
        out.push_back(bgr(int(std::lround(g.r)), int(std::lround(g.g)), int(std::lround(g.b))));
    return out;
}
} // namespace

ColourPalette::ColourPalette() {
    for (int i = 0; i < kSize; ++i)
        entries_[i] = fromRgb(kStandardRgb[i]);
}

void ColourPalette::use(Bgr colour) {
    // Dropping bits above 24 gives one key per colour. The index 0 stored here is replaced in
    // assign().
    colour &= 0xFFFFFF;
    if (indexOf_.emplace(colour, 0).second)
        used_.push_back(colour);
}

void ColourPalette::assign() {
    std::array<bool, kSize> taken{};
    std::unordered_map<Bgr, int> firstSlot;
    // Walking down means the lowest slot wins for a colour that the table holds twice, such as
    // 0xFF00FF at slots 6 and 25.
    for (int i = kSize - 1; i >= 0; --i)
        firstSlot[entries_[i]] = i;
    std::vector<Bgr> missing;
    for (Bgr c : used_) {
        auto it = firstSlot.find(c);
        if (it != firstSlot.end()) {
            taken[it->second] = true;
            indexOf_[c] = std::uint16_t(kFirstIndex + it->second);
        } else {
            missing.push_back(c);
        }
    }
    // Places to give away: repeated standard colours first, then the others from the end.
    std::vector<int> free;
    // A slot whose colour also sits at a lower slot can be reused without losing that colour from
    // the palette.
    for (int i = 0; i < kSize; ++i)
        if (!taken[i] && firstSlot[entries_[i]] != i)
            free.push_back(i);
    for (int i = kSize - 1; i >= 0; --i)
        if (!taken[i] && firstSlot[entries_[i]] == i)
            free.push_back(i);
    // More colours than places: the nearest ones are merged until they fit, each group
    // taking the mean of its colours.
    const std::vector<Bgr> placed = groupColours(missing, free.size());
    // Only the group means go into slots; the original colours are mapped to them below.
    for (std::size_t i = 0; i < placed.size(); ++i)
        entries_[free[i]] = placed[i];
    // Each missing colour, whether placed alone or merged, takes its nearest entry, with the
    // lowest slot winning ties. A colour placed alone finds its own slot at distance 0.
    for (Bgr c : missing) {
        int best = 0;
        long bestDistance = std::numeric_limits<long>::max();
        for (int i = 0; i < kSize; ++i) {
            const long d = distance(c, entries_[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        indexOf_[c] = std::uint16_t(kFirstIndex + best);
    }
}

std::uint16_t ColourPalette::index(Bgr colour) const {
    auto it = indexOf_.find(colour & 0xFFFFFF);
    // A colour that was never passed to use() maps to slot 8, the first palette index.
    return it == indexOf_.end() ? kFirstIndex : it->second;
}

bool ColourPalette::isStandard() const {
    for (int i = 0; i < kSize; ++i)
        if (entries_[i] != fromRgb(kStandardRgb[i]))
            return false;
    return true;
}

void ColourPalette::write(BiffStream& out) const {
    // An unchanged palette needs no record, because readers fall back to the standard one.
    if (isStandard())
        return;
    out.begin(rec::Palette);
    out.u16(kSize);
    for (Bgr c : entries_) {
        out.u8(std::uint8_t(red(c)));
        out.u8(std::uint8_t(green(c)));
        out.u8(std::uint8_t(blue(c)));
        out.u8(0);
    }
    out.end();
}

} // namespace sheet::xls
