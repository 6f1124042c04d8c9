/*
 * Recognises backup archive names with one anchored pattern, then checks the captured parts for a
 * real date and time of day.
 */
#include "lib/archive_names.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace lib {

bool IsProgramArchiveName(const QString& fileName) {
    static const QRegularExpression dated(QRegularExpression::anchoredPattern(
        QStringLiteral("(.+)_Backup Files(Dk|Eng)-([0-9]{2})_([A-Z]+)_([0-9]{4})_([0-9]{2})"
                       "([0-9]{2})(_BeforeRestore(_[0-9]+)?)?\\.zip")));
    static const QStringList months = {
        QStringLiteral("JANUARY"), QStringLiteral("FEBRUARY"), QStringLiteral("MARCH"),
        QStringLiteral("APRIL"),   QStringLiteral("MAY"),      QStringLiteral("JUNE"),
        QStringLiteral("JULY"),    QStringLiteral("AUGUST"),   QStringLiteral("SEPTEMBER"),
        QStringLiteral("OCTOBER"), QStringLiteral("NOVEMBER"), QStringLiteral("DECEMBER")};
    const QRegularExpressionMatch match = dated.match(fileName);
    if (!match.hasMatch())
        return false;
    const QString prefix = match.captured(1);
    // indexOf gives -1 for a month name not in the list, so month becomes 0 and the month > 0 test
    // rejects the name.
    const int month = int(months.indexOf(match.captured(4))) + 1;
    // An upper-case prefix equals its own toUpper, so Alba fails where ALBA passes; a name ending
    // -31_APRIL_2019_2400 matches the pattern but fails both the date and the hour test.
    return prefix == prefix.toUpper() && month > 0 &&
           QDate::isValid(match.captured(5).toInt(), month, match.captured(3).toInt()) &&
           match.captured(6).toInt() < 24 && match.captured(7).toInt() < 60;
}

} // namespace lib
