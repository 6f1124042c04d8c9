/*
 * Walks a shown window's keyboard focus by simulating Tab presses, and compares what it reaches
 * against the window's visible, enabled input controls. A widget nested inside an input control
 * counts as the outermost such control below the window, so a focused inner editor is reported as
 * its spin box or grid. Each press is sent to the focused widget when it lies in the window, and
 * otherwise to the window. FocusedControl maps each resulting focus to a control, and Unreached
 * subtracts the walk's controls from InputWidgets.
 */
#include "tab_order.h"

#include "sheet/view/sheet_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace taborder {
namespace {

// Scroll bars are rejected first, because QScrollBar is a QAbstractSlider and the slider test
// would accept it.
bool isInputKind(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w))
        return false; // a scroll area's own bar, moved with the area
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const sheet::SheetView*>(w);
}

// The outermost widget of an input kind that holds w, below the window; nullptr when none.
QWidget* outermostInput(QWidget* window, QWidget* w) {
    // The loop keeps overwriting found as it climbs, so the match nearest the window wins. The
    // window itself is never tested.
    QWidget* found = nullptr;
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (isInputKind(p))
            found = p;
    return found;
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // When the focus is outside the window, the key goes to the window.
    QWidget* target = QApplication::focusWidget();
    if (!target || (target != window && !window->isAncestorOf(target)))
        target = window;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

QList<QWidget*> InputWidgets(QWidget* window) {
    QList<QWidget*> inputs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !isInputKind(w))
            continue;
        // This drops inner parts, such as a spin box's line edit, that lie inside another input
        // widget.
        if (outermostInput(window, w) == w)
            inputs << w;
    }
    return inputs;
}

QWidget* FocusedControl(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != window && !window->isAncestorOf(focus)))
        return nullptr;
    QWidget* control = outermostInput(window, focus);
    // A focused widget outside any input kind is returned as it is.
    return control ? control : focus;
}

Walk WalkTabOrder(QWidget* window, bool backwards, int maxPresses) {
    const Qt::Key key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers shift = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    Walk walk;
    QWidget* start = FocusedControl(window);
    // If the window itself holds the focus, it counts as no start, and the first press picks one.
    if (!start || start == window) {
        press(window, key, shift);
        start = FocusedControl(window);
        if (!start || start == window)
            return walk;
    }
    walk.reached << start;
    QWidget* current = start;
    for (int n = 0; n < maxPresses; ++n) {
        press(window, key, shift);
        QWidget* next = FocusedControl(window);
        // A date field's Tab steps through its parts before it leaves.
        for (int part = 0;
             part < 8 && next && next == current && qobject_cast<QDateTimeEdit*>(current); ++part) {
            press(window, key, shift);
            next = FocusedControl(window);
        }
        if (next && next == current) {
            // The control kept the Tab for itself: leave it as Qt's views are left.
            press(window, key, shift | Qt::ControlModifier);
            next = FocusedControl(window);
            // If Ctrl+Tab does not move the focus either, the walk ends here.
            if (next == current)
                break;
            walk.leftWithCtrlTab << current;
        }
        if (!next)
            break;
        if (next == start) {
            walk.backToStart = true;
            break;
        }
        // Reaching an earlier control other than the start ends the walk, with backToStart left
        // false.
        if (walk.reached.contains(next))
            break; // round a circle that leaves the start out
        walk.reached << next;
        current = next;
    }
    return walk;
}

QList<QWidget*> Unreached(QWidget* window, const Walk& walk) {
    QList<QWidget*> missing;
    for (QWidget* w : InputWidgets(window))
        if (!walk.reached.contains(w))
            missing << w;
    return missing;
}

QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) {
        if (!w->objectName().isEmpty()) {
            names << w->objectName();
            continue;
        }
        // The class name comes from the meta object. Buttons add their text in quotes, such as
        // QPushButton "OK".
        QString name = QString::fromLatin1(w->metaObject()->className());
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            name += QStringLiteral(" \"%1\"").arg(button->text());
        names << name;
    }
    return names;
}

} // namespace taborder
