/*
 * Builds the fixed-size calendar dialog: a YearCalendar above a centred Close button, placed from
 * twip measures turned into logical pixels. The constructor sizes the window by screen class,
 * centres it, sets its top, lays out the children and shows the current year. resizeEvent holds
 * the window at its opening size or larger and lays out again.
 */
#include "tools/calendar/calendar.h"

#include "lib/clock.h"
#include "lib/window_helpers.h"
#include "shell/program_state.h"
#include "tools/calendar/year_calendar.h"

#include <QPushButton>
#include <QStyle>

namespace tools {
namespace {

// Integer division drops any remainder, so a measure that is not a whole number of pixels rounds
// toward zero.
int pixels(int twips) {
    return twips / lib::kTwipsPerPixel;
}

} // namespace

CalendarPlaces ArrangeCalendarIn(QSize inner) {
    // The inner size goes back to twips so the margins can use the window's unit. The calendar
    // runs from 120 twips down to 300 twips above the bottom. The 375-twip button starts 510 twips
    // above the bottom, so it overlaps the calendar's lower edge.
    const int h = inner.height() * lib::kTwipsPerPixel;
    const int w = inner.width() * lib::kTwipsPerPixel;
    CalendarPlaces places;
    places.calendar = QRect(pixels(120), pixels(120), pixels(w - 240), pixels(h - 420));
    places.closeButton = QRect(pixels(w / 2 - 1200), pixels(h - 510), pixels(2400), pixels(375));
    return places;
}

QSize CalendarWindowSize(int screenClass) {
    return QSize(pixels(11265), pixels(screenClass > 1 ? 8280 : 8640));
}

Calendar::Calendar(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Calendar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(palette);
    setWindowTitle(QStringLiteral("  CALENDAR"));
    xpCalendar_ = new YearCalendar(this);
    cmdExit_ = new QPushButton(this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit_->setToolTip(QStringLiteral("Exit to Crew Menu"));
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);

    const QSize size = CalendarWindowSize(shell::state().ScreenClass);
    minHeight_ = size.height();
    minWidth_ = size.width();
    // The opening size is also the least and the largest: the window is not resized.
    setFixedSize(size);
    lib::CenterForm(this);
    // Keeps the centred horizontal position but puts the top at a fixed 1020 twips.
    move(x(), pixels(1020));
    arrangeCalendar();
    showCurrentYear();
    lib::SetHandCursor(cmdExit_, shell::state().CursorIconFile);
    setFocus();
}

void Calendar::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only a normal window is pushed back up to the least size; a maximised or minimised one keeps
    // the size the system gave it.
    if (windowState() == Qt::WindowNoState && (height() < minHeight_ || width() < minWidth_))
        resize(qMax(width(), minWidth_), qMax(height(), minHeight_));
    arrangeCalendar();
}

void Calendar::arrangeCalendar() {
    const CalendarPlaces places = ArrangeCalendarIn(size());
    xpCalendar_->setGeometry(places.calendar);
    cmdExit_->setGeometry(places.closeButton);
}

void Calendar::showCurrentYear() {
    xpCalendar_->setYear(lib::Today().year());
}

} // namespace tools
