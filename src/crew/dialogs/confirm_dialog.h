#pragma once

#include <QColor>
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace crew {

// Where the parts of a confirmation dialog stand, in twips.
struct ConfirmLayout {
    int width = 0, height = 0;
    int pictureX = 0, pictureY = 0;
    int lineX = 0;
    std::array<int, 5> lineY{};
    int yesX = 0, noX = 0, buttonsY = 0, buttonWidth = 0, buttonHeight = 0;
    QColor back;
};

// A small fixed dialog with a picture, five lines lblHdg(0 to 4) and the buttons cmdKey(1)
// "&Yes" and cmdKey(0) "&No". It has no close box and ignores Escape: only the two buttons
// close it, so the caller always gets a deliberate answer.
class ConfirmDialogBase : public QDialog {
    Q_OBJECT
public:
    ConfirmDialogBase(const ConfirmLayout& layout, QWidget* parent);

    QLabel* lblHdg(int i) const { return lblHdg_[std::size_t(i)]; }
    QPushButton* cmdKey(int i) const { return cmdKey_[std::size_t(i)]; }
    bool yesPressed() const { return yes_; }

protected:
    // Widens the dialog where a line set by the caller would be cut off.
    void fitLines();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void press(bool yes);

    std::array<QLabel*, 5> lblHdg_{};
    std::array<QPushButton*, 2> cmdKey_{};
    bool yes_ = false;
    bool closing_ = false;
};

} // namespace crew
