/*
 * Converts between column numbers and letters and parses A1-style cell references, ranges and
 * comma-separated area lists with optional sheet names into Range values. parseAreaList builds on
 * parseRange, which builds on parseCell and parseColumnLetters; failures come back as false or 0,
 * except in parseAreaList, which throws.
 */
#include "sheet/cell_ref.h"

#include "sheet/error.h"

namespace sheet {

QString columnLetters(int col) {
    QString s;
    while (col > 0) {
        // Letters are a base-26 numbering without zero: 28 gives (27 % 26) = 1, 'B', then col
        // becomes 27 / 26 = 1, 'A', so "AB".
        const int m = (col - 1) % 26;
        s.prepend(QChar(u'A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

int parseColumnLetters(QStringView text, qsizetype& pos) {
    int col = 0;
    qsizetype p = pos;
    // Only ASCII letters count, in either case; a value past kMaxCols returns 0 and leaves pos
    // where it was.
    while (p < text.size() && text[p].isLetter() && text[p].unicode() < 128) {
        col = col * 26 + (text[p].toUpper().unicode() - u'A' + 1);
        if (col > kMaxCols)
            return 0;
        ++p;
    }
    if (p == pos)
        return 0;
    pos = p;
    return col;
}

namespace {
bool parseCell(const QString& t, qsizetype& pos, int& row, int& col) {
    if (pos < t.size() && t[pos] == u'$')
        ++pos;
    col = parseColumnLetters(t, pos);
    if (col == 0)
        return false;
    if (pos < t.size() && t[pos] == u'$')
        ++pos;
    const qsizetype start = pos;
    long long r = 0;
    // At most 7 digits are taken; an eighth is left unread, so parseRange then fails on the
    // leftover text.
    while (pos < t.size() && t[pos].isDigit() && pos - start < 7) {
        r = r * 10 + t[pos].digitValue();
        ++pos;
    }
    if (pos == start || r < 1 || r > kMaxRows)
        return false;
    row = int(r);
    return true;
}
} // namespace

bool parseRange(const QString& text, Range& range) {
    const QString t = text.trimmed();
    qsizetype pos = 0;
    int r1 = 0, c1 = 0;
    if (!parseCell(t, pos, r1, c1))
        return false;
    int r2 = r1, c2 = c1;
    if (pos < t.size() && t[pos] == u':') {
        ++pos;
        if (!parseCell(t, pos, r2, c2))
            return false;
    }
    if (pos != t.size())
        return false;
    // Corners are put in order, so "C5:A1" becomes A1:C5.
    range = Range{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}

QString rangeText(const Range& r, bool absolute) {
    const QString d = absolute ? QStringLiteral("$") : QString();
    QString s = d + columnLetters(r.col1) + d + QString::number(r.row1);
    if (r.row2 != r.row1 || r.col2 != r.col1)
        s += u':' + d + columnLetters(r.col2) + d + QString::number(r.row2);
    return s;
}

std::vector<std::pair<int, Range>>
parseAreaList(const QString& text, int defaultSheet,
              const std::function<int(const QString&)>& sheetByName) {
    std::vector<std::pair<int, Range>> out;
    int sheet = defaultSheet;
    for (const QString& part : text.split(u',')) {
        QString piece = part.trimmed();
        // The last '!' splits the sheet name from the range, so a name holding '!' still parses.
        const auto bang = piece.lastIndexOf(u'!');
        if (bang >= 0) {
            QString name = piece.left(bang);
            if (name.size() >= 2 && name.startsWith(u'\'') && name.endsWith(u'\''))
                name = name.mid(1, name.size() - 2);
            // The sheet named here also holds for later pieces without a name: "S2!A1,B2" puts
            // both ranges on S2.
            sheet = sheetByName(name);
            if (sheet == 0)
                throw Error(err::BadArgument, QStringLiteral("No sheet named %1").arg(name));
            piece = piece.mid(bang + 1);
        }
        Range r;
        if (!parseRange(piece, r))
            throw Error(err::BadArgument, QStringLiteral("Bad range %1").arg(piece));
        out.emplace_back(sheet, r);
    }
    return out;
}

} // namespace sheet
