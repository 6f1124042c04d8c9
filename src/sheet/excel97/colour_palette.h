#pragma once

#include "sheet/excel97/biff_stream.h"
#include "sheet/style.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sheet::xls {

// The workbook's 56 colours (indexes 8 to 63). Starts as Excel's standard palette; colours the
// book uses that are not in it take the places of standard colours the book does not use. When
// there are more colours than places, the rest share the nearest colour in the palette.
class ColourPalette {
public:
    static constexpr int kSize = 56;
    static constexpr std::uint16_t kFirstIndex = 8;

    ColourPalette();
    void use(Bgr colour);                  // collects a colour, before assign()
    void assign();                         // fixes the palette and the index of every colour used
    std::uint16_t index(Bgr colour) const; // 8..63
    bool isStandard() const;
    Bgr at(int slot) const { return entries_[slot]; }
    void write(BiffStream& out) const; // PALETTE, only when needed

private:
    std::array<Bgr, kSize> entries_;
    std::vector<Bgr> used_;
    std::unordered_map<Bgr, std::uint16_t> indexOf_;
};

} // namespace sheet::xls
