/*
 * Installs event filters that change what Return and Enter do. ReturnKeyFilter is shared by all of
 * a window's push buttons and clicks the button the key was sent to. ReturnActionFilter runs one
 * stored action for one control. Both consume the key only when they act; otherwise it goes on to
 * its target.
 */
#include "lib/button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

namespace lib {
namespace {

class ReturnKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is stripped so keypad Enter counts; any other modifier, such as Shift or
        // Ctrl, lets the key through untouched.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != 0)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

class ReturnActionFilter : public QObject {
public:
    ReturnActionFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // This filter checks no modifiers, so Ctrl+Return also runs the action.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

void ReturnPressesFocusedButton(QWidget* window) {
    // Parented to the window, so one filter serves every button and is deleted with the window.
    auto* filter = new ReturnKeyFilter(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(filter);
    }
}

void ReturnRuns(QWidget* control, std::function<void()> action) {
    control->installEventFilter(new ReturnActionFilter(control, std::move(action)));
}

} // namespace lib
