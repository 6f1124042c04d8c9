#pragma once

#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace workhours {

// `Kalendar`: a month calendar to look dates up while typing hours; reads and writes nothing.
class Kalendar : public QDialog {
    Q_OBJECT
public:
    explicit Kalendar(QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* exitButton() const { return cmdExit_; }

private:
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

// `Help1`: the guide sheet to the input table.
class Help1 : public QDialog {
    Q_OBJECT
public:
    explicit Help1(QWidget* parent = nullptr);
    ~Help1() override;
    sheet::Book& sheet() { return *book_; }
    sheet::SheetView* view() const { return view_; }
    QPushButton* exitButton() const { return cmdExit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    sheet::Book* book_;
    sheet::SheetView* view_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

} // namespace workhours
