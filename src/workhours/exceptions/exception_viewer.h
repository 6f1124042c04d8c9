#pragma once

#include "workhours/exceptions/exception_sheet.h"

#include <QDialog>

class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace workhours {

// `Exept24` and `Exept7D`: read-only lists of the days before and after a day of the input
// grid with their 24-hour or 7-day exception marks, saved or not.
class ExceptionViewer : public QDialog {
    Q_OBJECT
public:
    ExceptionViewer(ExceptionKind kind, const sheet::Book& inputGrid, int row,
                    QWidget* parent = nullptr);
    ~ExceptionViewer() override;

    sheet::Book& sheet() { return *f1_; }
    sheet::SheetView* view() const { return view_; }
    QPushButton* exitButton() const { return cmdExit_; }

private:
    sheet::Book* f1_;
    sheet::SheetView* view_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};

} // namespace workhours
