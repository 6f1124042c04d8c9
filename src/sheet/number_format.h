#pragma once

#include <QChar>
#include <QString>

namespace sheet {

// The text a number shows in a number format: "General", or a fixed format such as "0",
// "0.0", "0.00", "0.00000", "0%" or "#,##0.00". Unknown formats show as General.
QString formatNumber(double number, const QString& numberFormat, QChar decimalSeparator);

// Number of decimals and whether a format is a percentage; false when it is no fixed format.
bool parseFixedFormat(const QString& numberFormat, int& decimals, bool& percent, bool& grouping);

} // namespace sheet
