/*
 * Small string helpers for labels, messages and searches. Each works on a copy and returns a new
 * QString, so no input text is changed.
 */
#include "lib/text.h"

#include <QRegularExpression>
#include <QStringList>

namespace lib {

QString QuotesToApostrophes(const QString& text) {
    return QString(text).replace(u'"', QStringLiteral("''"));
}

// Every leading apostrophe is skipped, not only the first: "''abc" gives "abc", and text made only
// of apostrophes gives an empty string.
QString StripLeadingApostrophe(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return text.mid(i);
}

// Each code is taken as one 16-bit character.
QString ReplaceCharCode(const QString& text, int a, int b) {
    return QString(text).replace(QChar(char16_t(a)), QChar(char16_t(b)));
}

// Characters are matched one at a time; an empty replacement deletes them, and an empty set
// returns the text unchanged.
QString ReplaceChars(const QString& text, const QString& set, const QString& replacement) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (set.contains(c))
            result += replacement;
        else
            result += c;
    }
    return result;
}

// The zero-based index is made one-based: "abcabc" with "bc" finds index 1 and returns 2.
int FindFirst(const QString& text, const QString& sought) {
    if (sought.isEmpty())
        return -1;
    const int at = int(text.indexOf(sought, 0, Qt::CaseSensitive));
    return at < 0 ? -1 : at + 1;
}

int FindLast(const QString& text, const QString& sought) {
    if (sought.isEmpty())
        return -1;
    const int at = int(text.lastIndexOf(sought, -1, Qt::CaseInsensitive));
    return at < 0 ? -1 : at + 1;
}

// A digit neither starts nor ends a word: "3rd" stays "3rd", and "x1y" becomes "X1y".
QString ProperCase(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetter()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            // A word starts after a blank or a mark, but not after an apostrophe ("Master's").
            wordStart = !c.isDigit() && c != u'\'';
        }
    }
    return out;
}

// Two blanks in a row stay inside a line; only runs of three or more split it, and empty pieces
// are dropped.
QString SpacedTextLines(const QString& text) {
    // Three blanks or more: the designed width wrapped the label there.
    static const QRegularExpression gap(QStringLiteral(" {3,}"));
    QStringList lines = text.trimmed().split(gap, Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(u'\n');
}

// width - 3 leaves room for "...", so a cut line is exactly width long: a 120-character item with
// width 100 keeps 97 characters plus "...". With 25 items and shown 20, the last line is "and 5
// more".
QString BoundedLines(const QStringList& items, const QString& lineBreak, int shown, int width) {
    QStringList lines;
    for (qsizetype i = 0; i < items.size() && i < shown; ++i) {
        QString line =
            items[i].size() > width ? items[i].left(width - 3) + QStringLiteral("...") : items[i];
        for (QChar& c : line) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                c = u'?';
        }
        lines << line;
    }
    if (items.size() > shown)
        lines << QStringLiteral("and %1 more").arg(items.size() - shown);
    return lines.join(lineBreak);
}

// An empty text becomes ".".
QString EndSentence(const QString& text) {
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace lib
