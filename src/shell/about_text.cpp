/*
 * Supplies the About box's upper text. AboutLines builds the name, version and year lines, and
 * FillAboutSheet blanks A1 to A13 before writing them, so no line from an earlier fill remains
 * below the new ones.
 */
#include "shell/about_text.h"

#include "sheet/book.h"

namespace shell {

QStringList AboutLines(int year) {
    return {
        QStringLiteral("CREW WORK REST HOURS"),
        QStringLiteral("REPORT  GENERATOR"),
        QStringLiteral("for"),
        QStringLiteral("Tanker  & Cargo Ships"),
        QString(),
        QStringLiteral("Version %1.%2").arg(TARVOREST_VERSION_MAJOR).arg(TARVOREST_VERSION_MINOR),
        QStringLiteral("2011 - %1").arg(year)};
}

void FillAboutSheet(sheet::Book& book, int year) {
    for (int row = 1; row <= 13; ++row)
        book.SetTextSRC(1, row, 1, QString());
    const QStringList lines = AboutLines(year);
    for (int i = 0; i < lines.size(); ++i)
        book.SetTextSRC(1, i + 1, 1, lines[i]);
}

} // namespace shell
