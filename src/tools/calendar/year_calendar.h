#pragma once

#include <QDate>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QLabel;
class QToolButton;

namespace tools {

// The twelve months of one year with buttons for the year before and after.
class YearCalendar : public QWidget {
    Q_OBJECT
public:
    explicit YearCalendar(QWidget* parent = nullptr);

    int year() const { return year_; }
    void setYear(int year);
    QCalendarWidget* month(int month) const { return months_[std::size_t(month - 1)]; }

private:
    int year_ = 0;
    QLabel* yearLabel_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    std::array<QCalendarWidget*, 12> months_{};
};

} // namespace tools
