#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class QPushButton;

namespace tools {

class YearCalendar;

// Where the calendar and the Close button stand in a window panel of the given inner size,
// all in logical pixels: the calendar fills the panel but a margin and the button's strip, the
// button is centred under it.
struct CalendarPlaces {
    QRect calendar;
    QRect closeButton;
};
CalendarPlaces ArrangeCalendarIn(QSize inner);

// The window's size for a screen class: taller screens (class above 1) get a lower window.
QSize CalendarWindowSize(int screenClass);

// The year calendar: twelve months of this year, with the year before and after a click away.
class Calendar : public QDialog {
    Q_OBJECT
public:
    explicit Calendar(QWidget* owner = nullptr);

    YearCalendar* calendar() const { return xpCalendar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeCalendar();
    void showCurrentYear();

    YearCalendar* xpCalendar_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    int minHeight_ = 0;
    int minWidth_ = 0;
};

} // namespace tools
