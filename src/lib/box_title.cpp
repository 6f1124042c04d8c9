#include "lib/box_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace lib {

int WidthForWholeTitle(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Room for the frame's icon and margins (a bar's height each) and its three buttons (a
    // bar and a half each): the frames of desktops differ, none is narrower.
    const int bar = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight),
                             metrics.height() + 8);
    const int wanted = metrics.horizontalAdvance(title) + 7 * bar;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::min(wanted, screen->availableGeometry().width()) : wanted;
}

void WidenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int inside = WidthForWholeTitle(box.windowTitle()) - margins.left() - margins.right();
    // The box sizes itself from its layout's minimum width: a row that is never narrower
    // than the title holds it open.
    grid->addItem(
        new QSpacerItem(std::max(0, inside), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

} // namespace lib
