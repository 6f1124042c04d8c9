#pragma once

#include <QString>

class QMessageBox;

namespace lib {

// The width a window needs for the frame to show its whole title in the frame's bold type,
// beside the frame's icon and buttons; never wider than the screen.
int WidthForWholeTitle(const QString& title);

// Widens the box's layout to WidthForWholeTitle of its title, so the box keeps that width
// however it sizes itself when shown.
void WidenForTitle(QMessageBox& box);

} // namespace lib
