#pragma once

#include "sheet/locale_record.h"
#include "sheet/value.h"

#include <QString>

namespace sheet {

// What a text typed into a cell becomes: a number when it is one in the locale's form, the
// rest of it as text after a leading apostrophe, nothing when empty, else the text itself
// (a leading "=" included: typing never makes a formula).
Value typedEntryValue(const QString& text, const LocaleRecord& locale);

// The text the in-place editor starts with for a value, such that entering it unchanged gives
// the same value back.
QString editTextOf(const Value& value, const LocaleRecord& locale);

} // namespace sheet
