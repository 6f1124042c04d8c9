/*
 * Encodes text as BIFF8 strings: a length, an option byte choosing one or two bytes per character,
 * then the characters. Text is first cut to 255 UTF-16 units, so its length always fits the field.
 */
#include "sheet/excel97/biff_text.h"

#include <algorithm>

namespace sheet::xls {

bool fitsCompressed(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// from and count are in UTF-16 units, so a surrogate pair takes two.
void putChars(BiffStream& out, const QString& text, qsizetype from, qsizetype count, bool wide) {
    const QChar* p = text.constData() + from;
    for (qsizetype i = 0; i < count; ++i) {
        if (wide)
            out.u16(p[i].unicode());
        else
            out.u8(std::uint8_t(p[i].unicode()));
    }
}

QString clampText(const QString& text, qsizetype max) {
    if (text.size() <= max)
        return text;
    qsizetype n = max;
    // Example: with max 255 and a high surrogate at index 254, n becomes 254, so the whole pair is
    // dropped rather than split.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

namespace {
// The option byte (one byte or two a character) and the characters.
void putOptionAndChars(BiffStream& out, const QString& t) {
    const bool wide = !fitsCompressed(t);
    out.u8(wide ? 1 : 0);
    putChars(out, t, 0, t.size(), wide);
}
} // namespace

void putShortString(BiffStream& out, const QString& text) {
    const QString t = clampText(text, 255);
    out.u8(std::uint8_t(t.size()));
    putOptionAndChars(out, t);
}

void putString(BiffStream& out, const QString& text) {
    const QString t = clampText(text, 255);
    out.u16(std::uint16_t(t.size()));
    putOptionAndChars(out, t);
}

} // namespace sheet::xls
