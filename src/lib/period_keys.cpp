#include "lib/period_keys.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

#include <array>

namespace lib {
namespace {

const QString kTakerName = QStringLiteral("typedPeriodTaker");

// Takes what is typed into the boxes before the events that act on it reach their receiver. It
// watches the whole application because a shortcut goes straight to the button or action that
// owns it, past the box and the window.
class TypedPeriodTaker : public QObject {
public:
    TypedPeriodTaker(QSpinBox* year, QSpinBox* month) : QObject(month), boxes_{year, month} {
        setObjectName(kTakerName);
        qApp->installEventFilter(this);
    }

    bool leaving() const { return leaving_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Shortcut:
            takeFromFocusedBox();
            break;
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType() && !boxHolding(watched))
                takeFromFocusedBox();
            break;
        case QEvent::FocusOut:
            if (QSpinBox* box = boxHolding(watched)) {
                ++leaving_;
                take(box);
                --leaving_;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The box that is or holds the object (its own text field), if any.
    QSpinBox* boxHolding(QObject* object) const {
        if (!object->isWidgetType())
            return nullptr;
        auto* widget = static_cast<QWidget*>(object);
        for (const QPointer<QSpinBox>& box : boxes_)
            if (box && (box == widget || box->isAncestorOf(widget)))
                return box;
        return nullptr;
    }

    void takeFromFocusedBox() {
        for (const QPointer<QSpinBox>& box : boxes_)
            if (box && box->hasFocus())
                take(box);
    }

    // Unchanged text emits nothing.
    static void take(QSpinBox* box) {
        if (box->isEnabled())
            box->interpretText();
    }

    std::array<QPointer<QSpinBox>, 2> boxes_;
    int leaving_ = 0;
};

} // namespace

void TakeTypedPeriodWhole(QSpinBox* year, QSpinBox* month) {
    year->setKeyboardTracking(false);
    month->setKeyboardTracking(false);
    new TypedPeriodTaker(year, month);
}

bool PeriodBoxHasFocus(const QSpinBox* year, const QSpinBox* month) {
    if (year->hasFocus() || month->hasFocus())
        return true;
    const auto* taker = dynamic_cast<const TypedPeriodTaker*>(
        month->findChild<QObject*>(kTakerName, Qt::FindDirectChildrenOnly));
    return taker && taker->leaving();
}

} // namespace lib
