#pragma once

#include <functional>

class QWidget;

namespace lib {

// Return and Enter press the push button that holds the keyboard focus, as Space does, and no
// other: none of the window's buttons stands as its default, so a Return that ends a number
// typed into a spin box commits the number and presses nothing. Covers the push buttons the
// window holds when it is called.
void ReturnPressesFocusedButton(QWidget* window);

// Return and Enter on the control (a list, say) run action, as its double-click does, and go
// no further: they press no button of the window.
void ReturnRuns(QWidget* control, std::function<void()> action);

} // namespace lib
