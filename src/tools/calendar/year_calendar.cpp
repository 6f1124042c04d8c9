/*
 * Shows one year as a four-by-three grid of month calendars under a bar with the year and arrow
 * buttons. The constructor builds every widget once. setYear then only moves each month's range
 * and page and renews today's mark, so the arrows just call it with the year one away.
 */
#include "tools/calendar/year_calendar.h"

#include "lib/clock.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace tools {

YearCalendar::YearCalendar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("XpCalendar"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    // The window's Close button stands over the strip kept free at the bottom.
    layout->setContentsMargins(0, 0, 0, 20);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    previous_ = new QToolButton(this);
    previous_->setObjectName(QStringLiteral("previousYear"));
    previous_->setArrowType(Qt::LeftArrow);
    next_ = new QToolButton(this);
    next_->setObjectName(QStringLiteral("nextYear"));
    next_->setArrowType(Qt::RightArrow);
    yearLabel_ = new QLabel(this);
    yearLabel_->setObjectName(QStringLiteral("yearLabel"));
    yearLabel_->setAlignment(Qt::AlignCenter);
    QFont bold = yearLabel_->font();
    bold.setBold(true);
    bold.setPointSizeF(11);
    yearLabel_->setFont(bold);
    bar->addWidget(previous_);
    bar->addWidget(yearLabel_, 1);
    bar->addWidget(next_);
    layout->addLayout(bar);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    // Month names and single-letter day names come out in English, whatever the computer's locale.
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        auto* name = new QLabel(english.monthName(m), this);
        name->setAlignment(Qt::AlignCenter);
        auto* calendar = new QCalendarWidget(this);
        calendar->setObjectName(QStringLiteral("month%1").arg(m));
        calendar->setNavigationBarVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        calendar->setDateEditEnabled(false);
        calendar->setLocale(english);
        // Every month keeps a selected day; none is highlighted, only today is marked.
        QPalette plain = calendar->palette();
        // Highlight takes the base colour and highlighted text the plain text colour, so the
        // selected day looks like any other.
        plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
        plain.setColor(QPalette::HighlightedText, plain.color(QPalette::Text));
        calendar->setPalette(plain);
        box->addWidget(name);
        box->addWidget(calendar, 1);
        // Row (m-1)/4 and column (m-1)%4: January to April fill row 0, and month 7 goes to row 1,
        // column 2.
        grid->addLayout(box, (m - 1) / 4, (m - 1) % 4);
        months_[std::size_t(m - 1)] = calendar;
    }
    layout->addLayout(grid, 1);
    connect(previous_, &QToolButton::clicked, this, [this] { setYear(year_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setYear(year_ + 1); });
}

void YearCalendar::setYear(int year) {
    // The year is clamped to 1753-9999, so an arrow click past either end leaves the year as it
    // is; setYear(10000) shows 9999.
    year_ = qBound(1753, year, 9999);
    yearLabel_->setText(QString::number(year_));
    for (int m = 1; m <= 12; ++m) {
        QCalendarWidget* calendar = months_[std::size_t(m - 1)];
        // Each month shows only its own page: its first and last day bound it.
        calendar->setDateRange(QDate(year_, m, 1), QDate(year_, m, 1).addMonths(1).addDays(-1));
        calendar->setCurrentPage(year_, m);
    }
    const QDate today = lib::Today();
    QTextCharFormat mark;
    mark.setBackground(QColor(255, 255, 0));
    mark.setFontWeight(QFont::Bold);
    // A null QDate clears every date format of today's month, removing a mark that an earlier call
    // put on today before this year may place it again.
    months_[std::size_t(today.month() - 1)]->setDateTextFormat(QDate(), QTextCharFormat());
    // Today is marked only when the shown year is today's year.
    if (today.year() == year_)
        months_[std::size_t(today.month() - 1)]->setDateTextFormat(today, mark);
}

} // namespace tools
