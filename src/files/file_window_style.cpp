/*
 * Gives the file windows their frame, a title bar with only a close box, and fills their
 * background with the panel colour.
 */
#include "files/file_window_style.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace files {

Qt::WindowFlags FileDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void PaintPanel(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(220, 220, 240));
    widget->setPalette(palette);
}

} // namespace files
