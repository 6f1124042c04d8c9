#pragma once

#include "sheet/sheet_data.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

namespace sheet {

// "A" is 1, "Z" 26, "AA" 27, "IV" 256.
QString columnLetters(int col);
// Column number of the letters at text[pos...], advancing pos; 0 when none or out of range.
int parseColumnLetters(QStringView text, qsizetype& pos);

// "$A$1:$BC$45" or "B2"; false when the text is no range.
bool parseRange(const QString& text, Range& range);
QString rangeText(const Range& range, bool absolute = true);

// "Sheet1!$A$1:$BC$45,$A$51:$BC$106": each range with the sheet it names, or the sheet
// before it, or defaultSheet. sheetByName gives 0 for an unknown name.
// Throws Error(err::BadArgument) on a malformed list.
std::vector<std::pair<int, Range>>
parseAreaList(const QString& text, int defaultSheet,
              const std::function<int(const QString&)>& sheetByName);

} // namespace sheet
