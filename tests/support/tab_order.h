#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// The keyboard's way through a shown window, walked as a user walks it: what Tab reaches
// against what the window lets a user change.
namespace taborder {

// The controls of a shown window that a user changes: buttons (push, tool, check and option
// buttons, pictures), spin boxes and date edits, drop-downs, text fields, sliders, tab bars,
// lists and tables, calendars and grids; visible and enabled, each counted once (a spin box's
// text field or a grid's in-cell editor is the spin box or the grid).
QList<QWidget*> InputWidgets(QWidget* window);

// The control of the window that holds the keyboard focus, counted as InputWidgets counts it;
// a focused widget of another kind is itself; nullptr when nothing in the window has it.
QWidget* FocusedControl(QWidget* window);

struct Walk {
    // The controls that took the focus, in the order the keys reached them, each once; the
    // first is where the walk began.
    QList<QWidget*> reached;
    // Controls that kept Tab to themselves (a grid moving its cursor) and were left with
    // Ctrl+Tab.
    QList<QWidget*> leftWithCtrlTab;
    // The walk came back to where it began (else it stopped at a control no key left, or ran
    // out of presses).
    bool backToStart = false;
};

// Presses Tab (Shift+Tab when backwards) from the window's focus until the focus comes back to
// the control it began at (or to another it reached before), at most maxPresses times. A
// control that keeps the Tab is left with Ctrl+Tab (Ctrl+Shift+Tab). When no control of the
// window has the focus (nothing, or the window itself), the walk begins where the first press
// lands.
Walk WalkTabOrder(QWidget* window, bool backwards = false, int maxPresses = 100);

// The window's input widgets that the walk never reached.
QList<QWidget*> Unreached(QWidget* window, const Walk& walk);

// Names for messages: the object name, else the class name and the control's text.
QStringList Names(const QList<QWidget*>& widgets);

} // namespace taborder
