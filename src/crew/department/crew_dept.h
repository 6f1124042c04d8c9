#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace crew {

// The department choice: a click on the deck or engine picture, or from the keyboard Alt+D or
// Alt+E, or Space or Return on the picture that has the focus. The current department only
// closes the window; the other one becomes the chosen department and the main window reloads
// everything for it once the window has closed.
class CrewDept : public QDialog {
    Q_OBJECT
public:
    explicit CrewDept(QWidget* parent = nullptr);

    QPushButton* imgDpt(int i) const { return imgDpt_[std::size_t(i)]; }
    QPushButton* cmdExit() const { return cmdExit_; }
    // The index clicked, when it asks for a department change (-1: none).
    int changedTo() const { return changedTo_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pictureClicked(int index);

    std::array<QPushButton*, 2> imgDpt_{};
    std::array<QLabel*, 2> lblMenu_{};
    QPushButton* cmdExit_ = nullptr;
    int changedTo_ = -1;
};

// What a click on department picture `index` asks for: -1 nothing (no such picture or the
// current department), else the department to change to (SelDept is set to it).
int ChooseDepartment(int index);

} // namespace crew
