/*
 * Turns the book's sheet names into names Excel accepts. Each name has forbidden and control
 * characters replaced, leading and trailing apostrophes dropped and its length cut to 31, and it
 * falls back to "Sheet" plus its number if nothing but space is left. A name that matches an
 * earlier one, ignoring case, gets a numbered suffix.
 */
#include "sheet/excel97/sheet_names.h"

#include "sheet/book.h"
#include "sheet/excel97/biff_text.h"

namespace sheet::xls {

namespace {
constexpr qsizetype kMaxSheetName = 31;

QString cleaned(const QString& name, int n) {
    QString s = name;
    for (QChar& c : s)
        if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20)
            c = u'_';
    while (s.startsWith(u'\''))
        s.remove(0, 1);
    s = clampText(s, kMaxSheetName);
    while (s.endsWith(u'\''))
        s.chop(1);
    if (s.trimmed().isEmpty())
        s = QStringLiteral("Sheet%1").arg(n);
    return s;
}

bool taken(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QStringList excelSheetNames(const Book& book) {
    QStringList names;
    for (int i = 1; i <= book.NumSheets(); ++i) {
        QString name = cleaned(book.SheetName(i), i);
        // k counts up from 2 until the name is free, and the base is cut so that base and suffix
        // fit in 31 characters: "Data" after "DATA" becomes "Data (2)".
        for (int k = 2; taken(names, name); ++k) {
            const QString suffix = QStringLiteral(" (%1)").arg(k);
            name = clampText(cleaned(book.SheetName(i), i), kMaxSheetName - suffix.size()) + suffix;
        }
        names.push_back(name);
    }
    return names;
}

} // namespace sheet::xls
