#include "lib/date_picker.h"

#include "lib/clock.h"
#include "lib/date_input.h"
#include "lib/dates.h"
#include "lib/messages.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace lib {

namespace {

bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool editsText(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    // Connected before any owner's handler: the owner hears of a date once it is a real one.
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (noDate_ && date >= realMinimum_)
            leaveNoDate();
    });
}

void DatePicker::clearDate() {
    if (!noDate_)
        realMinimum_ = minimumDate();
    noDate_ = true;
    const QSignalBlocker block(this);
    // The date edit shows its special text for its minimum date: a day below the real
    // minimum stands for "no date" and can never be picked.
    setMinimumDate(realMinimum_.addDays(-1));
    setSpecialValueText(QStringLiteral(" "));
    // The special text shows for the minimum to the second, the time of day included.
    setDateTime(minimumDateTime());
}

void DatePicker::leaveNoDate() {
    if (!noDate_)
        return;
    noDate_ = false;
    const QSignalBlocker block(this);
    setSpecialValueText(QString());
    setMinimumDate(realMinimum_);
}

void DatePicker::showDate(const QDateTime& when) {
    const QSignalBlocker block(this);
    if (noDate_ && when.date() >= realMinimum_) {
        setDateTime(when);
        leaveNoDate();
        return;
    }
    setDateTime(when);
}

void DatePicker::beginTyping(bool replaceShownDate) {
    typing_ = true;
    before_ = date();
    // The date edit's own cursor handling would move the keys into sections and put the shown
    // date back halfway through the text; it listens to these signals only.
    lineEdit()->blockSignals(true);
    if (replaceShownDate)
        lineEdit()->selectAll();
}

void DatePicker::endTyping(const QDate& shown) {
    typing_ = false;
    lineEdit()->blockSignals(false);
    setDate(shown);
}

bool DatePicker::commitTypedText() {
    if (!typing_)
        return true;
    const QString typed = lineEdit()->text().trimmed();
    const QDate before = before_;
    if (typed.isEmpty()) { // everything typed was taken back
        endTyping(before);
        return true;
    }
    const QDate typedDate = ReadTypedDate(typed);
    if (typedDate.isValid() && minimumDate() <= typedDate && typedDate <= maximumDate()) {
        endTyping(typedDate);
        return true;
    }
    // Settled before the box takes the focus, so that nothing reads a half-typed date.
    endTyping(before);
    const QString br = kLineBreak;
    MsgBox(QStringLiteral("Typed Date = ") + Isolated(typed) + br + br +
               QStringLiteral("is NOT a valid Date !!") + br +
               QStringLiteral("Please type the Date as  ") + TypedDatePattern() + br + br +
               (noDate_ ? QStringLiteral("No Date is picked yet.")
                        : QStringLiteral("The Date stays  ") +
                              FormatDMY(before.day(), before.month(), before.year())),
           vbOKOnly | vbExclamation, QStringLiteral("Date Warn Message"));
    return false;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (!typing_ && !isReadOnly() && (typesText(event) || editsText(event)))
        beginTyping(typesText(event));
    if (!typing_) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        endTyping(before_);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here once; the date edit's own Enter would announce the date a second time.
        commitTypedText();
        emit editingFinished();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The arrows end the text; they step the date once it is taken.
        commitTypedText();
        event->accept();
        return;
    default:
        lineEdit()->event(event);
        return;
    }
}

bool DatePicker::focusNextPrevChild(bool next) {
    // Tab ends the text first; then it moves on as it always does. A field without a date
    // shows no parts to step through: Tab leaves it at once (the date edit would keep it).
    commitTypedText();
    if (noDate_)
        return QAbstractSpinBox::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    commitTypedText();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // The calendar opens on a settled date.
    if (!commitTypedText()) {
        event->accept();
        return;
    }
    if (QCalendarWidget* calendar = calendarWidget()) {
        // The calendar's own typing takes a date one part at a time, in its own order; dates
        // are typed into the field instead.
        calendar->setDateEditEnabled(false);
        // It opens with the keys, also after the field was disabled, which takes them away.
        calendar->setFocus();
    }
    QDateEdit::mousePressEvent(event);
    // An empty field opens the calendar on this month, not on the day that stands for none.
    if (QCalendarWidget* calendar = calendarWidget(); calendar && noDate_) {
        const QDate today = Today();
        calendar->setCurrentPage(today.year(), today.month());
    }
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    if (typing_) {
        commitTypedText();
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void DatePicker::stepBy(int steps) {
    if (typing_) {
        commitTypedText();
        return;
    }
    if (noDate_) {
        setDate(Today());
        return;
    }
    QDateEdit::stepBy(steps);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    // A typed text is judged whole when it ends, never key by key.
    if (typing_)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

} // namespace lib
