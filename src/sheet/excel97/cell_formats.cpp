/*
 * Maps the book's styles to XF records and to the FONT, FORMAT and palette entries those records
 * refer to. Sheets call xf() while they are written; it gives each style its XF number on first
 * use and appends the style to used_. write() runs afterwards: it collects the colours of the used
 * styles, fixes the palette, encodes the XFs (which numbers fonts and formats), then emits fonts,
 * formats, XFs, STYLE and PALETTE. XF numbers are handed out before write(), so the XFs must be
 * emitted in used_ order for each cell's number to still point at its own style.
 */
#include "sheet/excel97/cell_formats.h"

#include "sheet/excel97/biff_records.h"
#include "sheet/excel97/biff_text.h"

#include <algorithm>
#include <cmath>

namespace sheet::xls {

namespace {
// Excel 97 refuses workbooks with more cell formats than this.
constexpr std::size_t kMaxXf = 4000;
// Numbers below 164 are left to built-in formats, so custom FORMAT records count up from here.
constexpr std::uint16_t kFirstCustomFormat = 164;
constexpr std::uint16_t kAutomaticColour = 0x7FFF;
constexpr std::uint16_t kSystemForeground = 0x40;
constexpr std::uint16_t kSystemBackground = 0x41;
// Excel never refers to font index 4: the fifth FONT record has index 5.
constexpr std::uint16_t kFirstCustomFont = 5;
// These four default-font records are what index 0 (the default font returned by fontIndex) refers
// to.
constexpr int kDefaultFontRecords = 4;
// Excel reads at most 510 fonts.
constexpr std::size_t kMaxCustomFonts = 500;

struct BuiltInFormat {
    int index;
    const char* text;
};
// Built-in formats whose look does not depend on the reader's locale.
constexpr BuiltInFormat kBuiltInFormats[] = {
    {0, "General"}, {1, "0"},          {2, "0.00"},      {3, "#,##0"},     {4, "#,##0.00"},
    {9, "0%"},      {10, "0.00%"},     {11, "0.00E+00"}, {12, "# ?/?"},    {13, "# ?\?/?\?"},
    {45, "mm:ss"},  {46, "[h]:mm:ss"}, {47, "mm:ss.0"},  {48, "##0.0E+0"}, {49, "@"},
};

// Keeps the low four bits, the width of each border style field in the XF border word.
std::uint8_t borderStyle(const Border& b) {
    return std::uint8_t(b.style) & 0x0F;
}
} // namespace

// Every style starts unassigned (-1) except style 0, which is fixed to kDefaultXf. It goes into
// used_ so that it is written as the first cell XF.
CellFormats::CellFormats(const StyleTable& styles)
    : styles_(styles), xfOfStyle_(styles.size(), -1) {
    xfOfStyle_[0] = kDefaultXf;
    used_.push_back(0);
}

int CellFormats::builtInFormat(const QString& format) {
    for (const BuiltInFormat& f : kBuiltInFormats)
        if (format == QLatin1String(f.text))
            return f.index;
    // Any other casing of General, or empty text, also means format 0. The exact spelling was
    // already matched above.
    if (format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 || format.isEmpty())
        return 0;
    return -1;
}

std::uint16_t CellFormats::xf(std::uint32_t style) {
    // A style beyond the table falls back to the default XF instead of indexing out of range.
    if (style >= xfOfStyle_.size())
        return kDefaultXf;
    std::int32_t& x = xfOfStyle_[style];
    if (x < 0) {
        // Once XFs reach kMaxXf, new styles share the default XF. Example: with 3985 styles in
        // used_, 15 + 3985 = 4000, so the next new style gets 15.
        if (used_.size() + kDefaultXf >= kMaxXf)
            return kDefaultXf;
        // A style's XF is its place in used_ after the built-in XFs: style 0 at used_[0] is 15,
        // and the next new style is 16.
        x = std::int32_t(kDefaultXf + used_.size());
        used_.push_back(style);
    }
    return std::uint16_t(x);
}

std::uint16_t CellFormats::fontIndex(const Font& font) {
    // The default font uses index 0, one of the default FONT records, so it never takes a custom
    // place.
    if (font == Font{})
        return 0;
    auto it = std::find(fonts_.begin(), fonts_.end(), font);
    if (it == fonts_.end()) {
        // Past the cap, extra fonts fall back to index 0, the default font.
        if (fonts_.size() >= kMaxCustomFonts)
            return 0;
        it = fonts_.insert(fonts_.end(), font);
    }
    // Example: the third custom font, at place 2, gets index 7.
    return std::uint16_t(kFirstCustomFont + (it - fonts_.begin()));
}

std::uint16_t CellFormats::formatIndex(const QString& format) {
    const int builtIn = builtInFormat(format);
    if (builtIn >= 0)
        return std::uint16_t(builtIn);
    auto it = std::find(formats_.begin(), formats_.end(), format);
    if (it == formats_.end())
        it = formats_.insert(formats_.end(), format);
    // Custom formats count from 164 in first-use order, the same order in which write() emits
    // their FORMAT records.
    return std::uint16_t(kFirstCustomFormat + (it - formats_.begin()));
}

void CellFormats::writeFont(BiffStream& out, const Font& font, bool automaticColour) const {
    out.begin(rec::Font);
    // Height in twentieths of a point: 10 pt gives 200. Sizes under 1 pt or over 409 pt are held
    // to 20 or 8180.
    out.u16(std::uint16_t(std::clamp(std::lround(font.size * 20), 20L, 8180L)));
    // Bit 0 repeats the weight for readers of older versions.
    out.u16(std::uint16_t((font.bold ? 0x01 : 0) | (font.italic ? 0x02 : 0) |
                          (font.strikeout ? 0x08 : 0)));
    // The palette must already be assigned, or index() falls back to slot 8.
    out.u16(automaticColour ? kAutomaticColour : palette_.index(font.color));
    out.u16(font.bold ? 700 : 400);
    out.u16(0); // no super- or subscript
    out.u8(font.underline ? 1 : 0);
    out.u8(0); // family
    out.u8(0); // character set
    out.u8(0);
    putShortString(out, font.name.isEmpty() ? QStringLiteral("Arial") : font.name);
    out.end();
}

void CellFormats::writeCellXf(BiffStream& out, const Style& s) {
    const std::uint16_t font = fontIndex(s.font);
    const std::uint16_t format = formatIndex(s.numberFormat);
    // Our alignment numbers are one above Excel's: General 1 is 0, centre across selection 7 is 6.
    const int hAlign = std::clamp(int(s.hAlign) - 1, 0, 6);
    // Our vertical alignments are one above Excel's too; values outside the range are clamped to
    // 0..2.
    const int vAlign = std::clamp(int(s.vAlign) - 1, 0, 2);
    auto colour = [&](const Border& b) -> std::uint32_t {
        return b.style == BorderStyle::None ? 0 : palette_.index(b.color);
    };
    std::uint16_t fore = kSystemForeground, back = kSystemBackground;
    // With no pattern, both pattern colours are the system ones. Pattern 1 takes only a foreground
    // colour from the style.
    if (s.pattern != 0) {
        fore = palette_.index(s.patternFg);
        back = s.pattern == 1 ? kSystemBackground : palette_.index(s.patternBg);
    }

    out.begin(rec::Xf);
    out.u16(font);
    out.u16(format);
    out.u16(std::uint16_t((s.locked ? 0x01 : 0) | (s.hidden ? 0x02 : 0))); // parent style 0
    out.u8(std::uint8_t(hAlign | (s.wrap ? 0x08 : 0) | (vAlign << 4)));
    out.u8(0);    // no rotation
    out.u8(0);    // no indent
    out.u8(0xFC); // every attribute is this XF's own, none from the parent style
    // Four 4-bit border styles fill bits 0-15. The left and right colour indexes, seven bits each,
    // start at bits 16 and 23.
    out.u32(std::uint32_t(borderStyle(s.left)) | std::uint32_t(borderStyle(s.right)) << 4 |
            std::uint32_t(borderStyle(s.top)) << 8 | std::uint32_t(borderStyle(s.bottom)) << 12 |
            colour(s.left) << 16 | colour(s.right) << 23);
    // Top and bottom colours sit at bits 0 and 7, and the pattern sits in the top six bits.
    out.u32(colour(s.top) | colour(s.bottom) << 7 | std::uint32_t(s.pattern & 0x3F) << 26);
    // Pattern foreground goes in the low seven bits and the background above it, matching how the
    // colours were collected in write().
    out.u16(std::uint16_t(fore | back << 7));
    out.end();
}

void CellFormats::write(BiffStream& out) {
    // Only colours that appear in used styles are collected: fonts that are not the default,
    // patterns that are shown and borders that are drawn. Unused colours therefore never take
    // palette places.
    for (std::uint32_t id : used_) {
        const Style& s = styles_.at(id);
        if (!(s.font == Font{}))
            palette_.use(s.font.color);
        if (s.pattern != 0) {
            palette_.use(s.patternFg);
            if (s.pattern != 1)
                palette_.use(s.patternBg);
        }
        for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom})
            if (b->style != BorderStyle::None)
                palette_.use(b->color);
    }
    // The palette must be fixed before any XF or font is encoded, since both write palette
    // indexes.
    palette_.assign();

    // Fonts and formats are numbered as the XFs are encoded, so encode those first.
    BiffStream xfs;
    // These fill XF numbers 0 to kDefaultXf - 1, which is why cell XFs start at kDefaultXf.
    for (int i = 0; i < int(kDefaultXf); ++i) {
        // The built-in style XFs: Normal, then the ones Excel keeps for outline levels.
        xfs.begin(rec::Xf);
        xfs.u16(0);
        xfs.u16(0);
        xfs.u16(0xFFF5); // style XF, locked
        xfs.u8(0x20);    // bottom aligned
        xfs.u8(0);
        xfs.u8(0);
        xfs.u8(i == 0 ? 0x00 : 0xF4);
        xfs.u32(0);
        xfs.u32(0);
        xfs.u16(std::uint16_t(kSystemForeground | kSystemBackground << 7));
        xfs.end();
    }
    for (std::uint32_t id : used_)
        writeCellXf(xfs, styles_.at(id));

    // The four automatic-colour default fonts take indexes 0 to 3, ahead of the custom fonts.
    for (int i = 0; i < kDefaultFontRecords; ++i)
        writeFont(out, Font{}, true);
    for (const Font& f : fonts_)
        writeFont(out, f, false);
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        out.begin(rec::Format);
        out.u16(std::uint16_t(kFirstCustomFormat + i));
        putString(out, formats_[i]);
        out.end();
    }
    // The XFs were built before the FONT and FORMAT records but must follow them in the stream, so
    // they are appended only now.
    out.append(xfs);
    out.begin(rec::Style);
    out.u16(0x8000); // built-in style on XF 0
    out.u8(0);       // Normal
    out.u8(0xFF);
    out.end();
    // PALETTE comes last, and is written only when the palette differs from the standard one.
    palette_.write(out);
}

} // namespace sheet::xls
