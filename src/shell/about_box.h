#pragma once

#include <QDialog>

class QLabel;

namespace sheet {
class Book;
}

namespace shell {

// The About box: the program's name and version above, a short notice below.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    sheet::Book& f1() { return *f1_; }
    sheet::Book& f2() { return *f2_; }

private:
    void showSheets();

    sheet::Book* f1_;
    sheet::Book* f2_;
    QLabel* upper_;
    QLabel* lower_;
};

} // namespace shell
