#pragma once

#include <QString>

namespace workhours {

// The letters of a column in a formula: 1 "A", 27 "AA", 102 "CX".
inline QString ColumnLetters(int column) {
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace workhours
