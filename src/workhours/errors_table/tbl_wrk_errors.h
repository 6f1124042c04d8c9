#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace sheet {
class Book;
class SheetView;
} // namespace sheet

namespace workhours {

// `TblWrkErrors`: the results of the rest-hour checks of the month the input table shows, day
// by day, with the month's verdict; it only reads the input table's grids and can print.
class TblWrkErrors : public QDialog {
    Q_OBJECT
public:
    TblWrkErrors(const sheet::Book& inputGrid, const sheet::Book& header, int monthBaseRow,
                 QWidget* parent = nullptr);
    ~TblWrkErrors() override;

    sheet::Book& table() { return *f1_; }
    QLabel* opa90Label() const { return lblOpa90_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* exitButton() const { return cmdExit_; }

    // Prints the table (A1:T44) through the printer dialog; a failure is reported, a cancel
    // is silent.
    void PrintErrorsTable();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();

    sheet::Book* f1_;
    sheet::SheetView* view_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QLabel* lblOpa90_ = nullptr;
};

} // namespace workhours
