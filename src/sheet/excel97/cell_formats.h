#pragma once

#include "sheet/excel97/biff_stream.h"
#include "sheet/excel97/colour_palette.h"
#include "sheet/style.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace sheet::xls {

// Turns the book's cell styles into the workbook's FONT, FORMAT and XF records. Styles get
// their XF index when first asked for, while the sheets are written; the records follow
// in the workbook globals.
class CellFormats {
public:
    // XF of the style that cells get when nothing else is said.
    static constexpr std::uint16_t kDefaultXf = 15;

    explicit CellFormats(const StyleTable& styles);
    std::uint16_t xf(std::uint32_t style);
    // PALETTE, FONT, FORMAT, XF and STYLE records, in the order the globals need.
    void write(BiffStream& out);

    // Index of a built-in number format, or -1.
    static int builtInFormat(const QString& format);

private:
    std::uint16_t fontIndex(const Font& font);
    std::uint16_t formatIndex(const QString& format);
    void writeFont(BiffStream& out, const Font& font, bool automaticColour) const;
    void writeCellXf(BiffStream& out, const Style& style);

    const StyleTable& styles_;
    std::vector<std::int32_t> xfOfStyle_;
    std::vector<std::uint32_t> used_; // styles in XF order, from kDefaultXf
    ColourPalette palette_;
    std::vector<Font> fonts_;
    std::vector<QString> formats_; // custom number formats, from index 164
};

} // namespace sheet::xls
