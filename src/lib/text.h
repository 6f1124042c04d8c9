#pragma once

#include <QString>
#include <QStringList>

namespace lib {

// Every double quote becomes two apostrophes.
QString QuotesToApostrophes(const QString& text);
// Removes all apostrophes at the start of the text.
QString StripLeadingApostrophe(const QString& text);
// Every character with code a becomes the character with code b.
QString ReplaceCharCode(const QString& text, int a, int b);
// Each character of set, anywhere in the text, becomes the replacement text.
QString ReplaceChars(const QString& text, const QString& set, const QString& replacement);
// The first letter of every word upper case and the rest lower case ("dRY dock" -> "Dry Dock").
QString ProperCase(const QString& text);
// Position (from 1) of the first occurrence, exact case; -1 when absent or sought is empty.
int FindFirst(const QString& text, const QString& sought);
// Position (from 1) of the last occurrence, case ignored; -1 when absent or sought is empty.
int FindLast(const QString& text, const QString& sought);
// The text ended as a sentence: a full stop after it, but none after one it ends with already
// (a long date such as "11 декабря 2025 г.").
QString EndSentence(const QString& text);
// A label text whose long runs of blanks stand for line breaks, as those lines: the words
// stay, each line trimmed ("  1. Year      2. Month" -> "1. Year\n2. Month").
QString SpacedTextLines(const QString& text);
// Items for a message box, one a line: at most shown lines, each cut to at most width characters
// with control characters shown as "?", and a last line "and N more" for the items left out.
// A list of names from outside (an archive's entries) cannot make the box outgrow the screen.
QString BoundedLines(const QStringList& items, const QString& lineBreak, int shown = 20,
                     int width = 100);

} // namespace lib
