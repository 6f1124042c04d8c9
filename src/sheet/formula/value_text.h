#pragma once

#include "sheet/locale_record.h"

#include <QString>

#include <optional>

namespace sheet {

// Conversions between texts and numbers as formulas make them.

// A number as text in "&" and LEN: up to 15 significant digits, no trailing zeros.
QString numberToFormulaText(double number, QChar decimalSeparator);

// A text used as a number in arithmetic: a plain number, then a date, then a time of day.
std::optional<double> textToNumber(const QString& text, const LocaleRecord& locale);

// A date written in the locale's order and separator ("31/12/2021" for day-month-year),
// as a serial counted from 30 December 1899.
std::optional<double> dateTextToSerial(const QString& text, const LocaleRecord& locale);

// "14:5" or "14:05:09" as a fraction of a day.
std::optional<double> timeTextToFraction(const QString& text);

// The year of a date serial; nullopt outside years 1899 to 9999.
std::optional<int> yearOfSerial(double serial);

} // namespace sheet
