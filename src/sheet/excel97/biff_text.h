#pragma once

#include "sheet/excel97/biff_stream.h"

#include <QString>

namespace sheet::xls {

// True when every character fits in one byte, so the text is stored "compressed".
bool fitsCompressed(const QString& text);
// Characters from..from+count of text, one byte each when !wide, else UTF-16LE.
void putChars(BiffStream& out, const QString& text, qsizetype from, qsizetype count, bool wide);
// At most max characters of text, never ending in half of a surrogate pair.
QString clampText(const QString& text, qsizetype max);

// Length byte, option byte, characters (names of fonts and sheets).
void putShortString(BiffStream& out, const QString& text);
// Length word, option byte, characters (number formats).
void putString(BiffStream& out, const QString& text);

} // namespace sheet::xls
