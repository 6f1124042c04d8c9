#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sheet {

// Colours are Windows BGR integers: red = value & 255, green = (value >> 8) & 255,
// blue = value >> 16.
using Bgr = std::uint32_t;
constexpr Bgr bgr(int red, int green, int blue) {
    return Bgr(red & 255) | (Bgr(green & 255) << 8) | (Bgr(blue & 255) << 16);
}
constexpr Bgr kBlack = 0;
constexpr Bgr kWhite = 0xFFFFFF;

enum class HAlign : std::uint8_t {
    General = 1,
    Left = 2,
    Center = 3,
    Right = 4,
    Fill = 5,
    Justify = 6,
    CenterAcross = 7
};
enum class VAlign : std::uint8_t { Top = 1, Center = 2, Bottom = 3 };

// Edge styles with Excel's numbering; the setters take -1 for "leave unchanged".
enum class BorderStyle : std::uint8_t {
    None = 0,
    Thin = 1,
    Medium = 2,
    Dashed = 3,
    Dotted = 4,
    Thick = 5,
    Double = 6,
    Hair = 7
};

struct Border {
    BorderStyle style = BorderStyle::None;
    Bgr color = kBlack;
    bool operator==(const Border&) const = default;
};

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    Bgr color = kBlack;
    bool operator==(const Font&) const = default;
};

// Everything about how one cell looks and whether it is protected.
struct Style {
    Font font;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat = QStringLiteral("General");
    std::uint8_t pattern = 0; // 0 none, 1 solid
    Bgr patternFg = kWhite;
    Bgr patternBg = kWhite;
    Border left, right, top, bottom;
    bool locked = true;
    bool hidden = false;
    bool operator==(const Style&) const = default;
};

struct StyleHash {
    std::size_t operator()(const Style& s) const noexcept;
};

// Styles are shared: a cell keeps only the index of its style in this table.
class StyleTable {
public:
    StyleTable();
    std::uint32_t intern(const Style& style);
    const Style& at(std::uint32_t index) const { return styles_[index]; }
    std::uint32_t size() const { return std::uint32_t(styles_.size()); }
    const std::vector<Style>& all() const { return styles_; }
    void clear();

private:
    std::vector<Style> styles_;
    std::unordered_map<Style, std::uint32_t, StyleHash> index_;
};

} // namespace sheet
