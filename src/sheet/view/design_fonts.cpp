#include "sheet/view/design_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace sheet {

void UseDesignFonts() {
    const QString face = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::hasFamily(face))
        return;
    // Arial's widths exactly; the forms' Tahoma and MS Sans Serif come closest to them among
    // the faces a Linux machine has, much closer than the wider default sans face.
    const QStringList designed = {QStringLiteral("Arial"), QStringLiteral("Arial Narrow"),
                                  QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Microsoft Sans Serif")};
    for (const QString& name : designed)
        QFont::insertSubstitution(name, face);
    // The forms' own texts: the small sans face of their design, where no window sets another.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

} // namespace sheet
