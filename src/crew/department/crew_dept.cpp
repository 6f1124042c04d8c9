#include "crew/department/crew_dept.h"

#include "crew/crew_windows.h"
#include "lib/button_keys.h"
#include "lib/window_helpers.h"
#include "shell/department.h"
#include "shell/program_state.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace crew {
namespace {

constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

// A picture of the department: a sea-and-deck scene or an engine-room scene.
QPixmap departmentPicture(int index) {
    QPixmap pixmap(180, 120);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, index == 0 ? QColor(140, 190, 240) : QColor(90, 90, 100));
    sky.setColorAt(1, index == 0 ? QColor(20, 70, 140) : QColor(160, 120, 60));
    painter.fillRect(pixmap.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == 0) {
        painter.setBrush(QColor(60, 60, 70));
        painter.drawPolygon(QPolygon({{15, 80}, {165, 80}, {150, 100}, {30, 100}}));
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(110, 50, 35, 30);
    } else {
        painter.setBrush(QColor(70, 70, 80));
        for (int i = 0; i < 3; ++i)
            painter.drawRect(25 + i * 50, 40, 32, 60);
        painter.setBrush(QColor(200, 60, 40));
        painter.drawRect(10, 100, 160, 8);
    }
    return pixmap;
}

} // namespace

int ChooseDepartment(int index) {
    shell::ProgramState& s = shell::state();
    if (index < 0 || index > 1 || index == s.CurDept)
        return -1;
    s.SelDept = index;
    return index;
}

CrewDept::CrewDept(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CrewDept"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    setFixedSize(440, 260);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(pal);

    const shell::ProgramState& s = shell::state();
    const char* const tips[2] = {" Select Deck Department ", " Select Engine Department "};
    QFont titleFont(QStringLiteral("Arial"), 9);
    titleFont.setBold(true);
    for (int i = 0; i < 2; ++i) {
        // The title's Alt letter (D, E) chooses its department as a click on the picture does.
        auto* title = new QLabel(QLatin1Char('&') + s.DeptName[std::size_t(i)], this);
        title->setObjectName(QStringLiteral("lblMenu%1").arg(i));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(titleFont);
        title->setGeometry(20 + i * 210, 12, 190, 18);
        lblMenu_[std::size_t(i)] = title;
        auto* picture = new QPushButton(this);
        picture->setObjectName(QStringLiteral("imgDpt%1").arg(i));
        picture->setFlat(true);
        picture->setIcon(departmentPicture(i));
        picture->setIconSize(QSize(180, 120));
        picture->setToolTip(QString::fromLatin1(tips[i]));
        picture->setGeometry(20 + i * 210, 34, 190, 128);
        // A flat picture shows no focus of its own: the one the keys act on is framed.
        picture->setStyleSheet(QStringLiteral("QPushButton { border: 3px solid transparent; }"
                                              "QPushButton:focus { border: 3px solid #000080; }"));
        picture->setAccessibleName(s.DeptName[std::size_t(i)]);
        title->setBuddy(picture);
        lib::SetHandCursor(picture, s.CursorIconFile);
        connect(picture, &QPushButton::clicked, this, [this, i] { pictureClicked(i); });
        imgDpt_[std::size_t(i)] = picture;
    }
    auto* hint = new QLabel(QStringLiteral("Select the Department by clicking on its photo"), this);
    hint->setObjectName(QStringLiteral("lblMenu4"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(20, 172, 400, 18);
    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    cmdExit_->setGeometry(180, 210, 80, 26);
    lib::SetHandCursor(cmdExit_, s.CursorIconFile);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    // Space or Return on the picture that has the focus chooses it; the arrows and Tab move
    // between the pictures and Close.
    lib::ReturnPressesFocusedButton(this);
    lib::CenterForm(this);
    move(x(), px(2100));
}

void CrewDept::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus starts on the department in use, as a list starts on its current entry.
    const int current = shell::state().CurDept == 1 ? 1 : 0;
    imgDpt_[std::size_t(current)]->setFocus();
}

void CrewDept::pictureClicked(int index) {
    if (index < 0 || index > 1)
        return;
    changedTo_ = ChooseDepartment(index);
    accept();
}

void OpenDepartmentChoice(QWidget* owner) {
    CrewDept window(owner);
    window.exec();
    // The department changes once the choice window is gone.
    if (window.changedTo() >= 0)
        shell::CrewDeptMenu();
}

} // namespace crew
