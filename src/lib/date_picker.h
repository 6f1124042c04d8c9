#pragma once

#include <QDate>
#include <QDateEdit>

namespace lib {

// A date picker whose typed dates are taken whole. The arrow keys, the wheel and the calendar
// that pops up step and pick as in any date edit (the open calendar takes the arrows and
// Enter, but no typed date); but a typed key starts a date text of its own that replaces the
// shown date (Backspace and Delete edit the shown text instead), and no section of the shown
// date takes the keys. Enter, Tab, the arrows or leaving the field end the text: a whole date
// in the locale's order (date_input.h) becomes the field's date; anything else is refused
// with a message box and the date shown before returns. Escape drops the text.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // True while a typed text waits to be taken.
    bool isTyping() const { return typing_; }
    // Takes or refuses the typed text now; true unless it was refused. For owners that read
    // the date when the field loses the focus: their event filters see that before the field.
    bool commitTypedText();

    // Shows no date, an empty field, until the user picks, types or steps to one (stepping
    // starts from today): for a record whose date is not known on this computer. No signal.
    void clearDate();
    // False while the field shows no date; date() then means nothing.
    bool hasDate() const { return !noDate_; }
    // Shows the date (leaving the empty field) without a signal.
    void showDate(const QDateTime& when);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    void beginTyping(bool replaceShownDate);
    // Leaves the typed text and shows the given date, the date edit's sections back in charge.
    void endTyping(const QDate& shown);

    // Back to showing dates, once one is shown.
    void leaveNoDate();

    bool typing_ = false;
    QDate before_; // the date shown when the typing began
    bool noDate_ = false;
    QDate realMinimum_; // the minimum date while one below it stands for "no date"
};

} // namespace lib
