#pragma once

class QSpinBox;

namespace lib {

// A window's year and month boxes take a typed year or month whole: it counts when it is
// complete (Return, Tab, the arrows or the focus leaving the box), so the window does not
// follow each digit on the way to another month.
void TakeTypedPeriodWhole(QSpinBox* year, QSpinBox* month);

// Whether the user is changing the period in one of the boxes: a window that follows a period
// change leaves the keyboard there rather than taking it to its grid.
bool PeriodBoxHasFocus(const QSpinBox* year, const QSpinBox* month);

} // namespace lib
