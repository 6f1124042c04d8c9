/*
 * Keeps each distinct Style once, so a cell needs to hold only the style's index. StyleHash lets
 * the table look styles up by value. intern returns an existing index or appends the new style, so
 * indices never move. clear re-adds the default Style, so index 0 is always the default.
 */
#include "sheet/style.h"

#include <QHash>

namespace sheet {

namespace {
void mix(std::size_t& seed, std::size_t v) {
    // Folds each field's hash into the seed so that field order affects the result.
    seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
} // namespace

std::size_t StyleHash::operator()(const Style& s) const noexcept {
    std::size_t h = qHash(s.font.name);
    mix(h, std::hash<double>()(s.font.size));
    mix(h, (s.font.bold ? 1 : 0) | (s.font.italic ? 2 : 0) | (s.font.underline ? 4 : 0) |
               (s.font.strikeout ? 8 : 0) | (s.wrap ? 16 : 0) | (s.locked ? 32 : 0) |
               (s.hidden ? 64 : 0));
    mix(h, s.font.color);
    mix(h, std::size_t(s.hAlign) << 8 | std::size_t(s.vAlign));
    mix(h, qHash(s.numberFormat));
    mix(h, s.pattern);
    mix(h, s.patternFg);
    mix(h, s.patternBg);
    for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom}) {
        mix(h, std::size_t(b->style));
        mix(h, b->color);
    }
    return h;
}

StyleTable::StyleTable() {
    clear();
}

void StyleTable::clear() {
    styles_.clear();
    index_.clear();
    // Re-adding the default right after emptying the table keeps style 0, the value each cell
    // starts with, meaning the default look.
    intern(Style{});
}

std::uint32_t StyleTable::intern(const Style& style) {
    auto it = index_.find(style);
    if (it != index_.end())
        return it->second;
    const auto n = std::uint32_t(styles_.size());
    styles_.push_back(style);
    index_.emplace(style, n);
    return n;
}

} // namespace sheet
