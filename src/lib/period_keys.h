#pragma once

class QSpinBox;

namespace lib {

// A window's year and month boxes take a typed year or month whole: it counts when it is
// complete, so the window does not follow each digit on the way to another month. Complete is
// Return, Tab, the arrows or the focus leaving the box, and anything else that acts while the
// typed text stands: a shortcut of the window (a button's Alt letter presses the button without
// taking the focus) or a click on another control (some take no focus). The period is taken
// before that action runs, so what it saves, prints or shows is the period the window then shows.
void TakeTypedPeriodWhole(QSpinBox* year, QSpinBox* month);

// Whether the user is at the period boxes: one of them has the keyboard, or a typed period is
// being taken as the keyboard leaves them (Tab, say). A window that follows a period change then
// leaves the keyboard where the user has it rather than taking it to its grid.
bool PeriodBoxHasFocus(const QSpinBox* year, const QSpinBox* month);

} // namespace lib
