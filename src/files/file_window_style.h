#pragma once

#include <Qt>

class QWidget;

namespace files {

// The file windows' frame: a fixed dialog with a title bar and a close box only.
Qt::WindowFlags FileDialogFlags();
// The button panels' colour (RGB 220, 220, 240) as the widget's filled background.
void PaintPanel(QWidget* widget);

} // namespace files
