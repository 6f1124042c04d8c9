#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace sheet {
class Book;
}

namespace workhours {

// The non-conformance warning: the month just handled holds periods of non-conformance and
// must be corrected in the input table. Borderless; its one button closes it.
class WarnRpt : public QDialog {
    Q_OBJECT
public:
    // The third line follows the program's WarnRptSource; inputHeader is the input table's
    // header strip (read for source 1 only), monthBookFile the month workbook's file (source 2).
    explicit WarnRpt(const sheet::Book* inputHeader, QWidget* parent = nullptr,
                     const QString& monthBookFile = {});

    QLabel* line(int i) const { return lblHdg_[i]; }
    QPushButton* exitButton() const { return cmdExit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLabel*, 6> lblHdg_{};
    QPushButton* cmdExit_ = nullptr;
};

// Beeps, lets pending events run and shows the warning modally: centred over centreOver when
// given (the input table), else centred on the screen.
void OpenWarnRpt(const sheet::Book* inputHeader, QWidget* centreOver, QWidget* parent,
                 const QString& monthBookFile = {});

} // namespace workhours
