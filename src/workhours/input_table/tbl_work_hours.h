#pragma once

#include "workhours/input_table/input_table.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace sheet {
class SheetView;
}

namespace workhours {

class CrewListPage;

// `TblWorkHours`: the monthly input table of one crew member's hours of work and rest. The
// crew list page chooses the crew member; the table page shows one month of his three years
// with the header strip, the day's status strip and the buttons. The logic is InputTable's.
class TblWorkHours : public QDialog {
    Q_OBJECT
public:
    explicit TblWorkHours(QWidget* parent = nullptr);
    ~TblWorkHours() override;

    // False when the input grid's template is missing: the window is not shown.
    bool loaded() const { return loaded_; }

    InputTable& table() { return model_; }
    CrewListPage* crewPage() const { return crewPage_; }
    sheet::SheetView* grid() const { return f1_; }
    QSpinBox* yearSpin() const { return spinYear_; }
    QSpinBox* monthSpin() const { return spinMonth_; }
    QRadioButton* opa90Option(int i) const { return optOpa90_[i]; }
    QPushButton* button(const QString& name) const;
    QLabel* messageLabel() const { return lblMsg_; }

    // Tests stand in for the user in front of the popup menu: the hook gets the menu instead
    // of its being shown and may trigger one of its actions.
    static void setPopupHookForTests(std::function<void(QMenu&)> hook);

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildCrewPage();
    void buildTablePage();
    void connectGrid();
    void connectModel();
    void arrange();
    void showTablePage(bool on);
    void onLoadRequested();
    void onActivate();
    void onMonthSpin(int value);
    void onYearSpin(int value);
    void changePeriod(const std::function<void()>& change);
    void onErrorCheck();
    void onViewErrors();
    void onCalendar();
    void onHelp();
    void onClear();
    void onCrewMenu();
    void onTimer();
    void openDayMenu(QPoint at);
    void popUpMenu(QPoint at);
    void openExceptionViewer(int days);
    void setSpinners();
    void focusGrid();

    InputTable model_;
    bool loaded_ = false;
    bool settingSpinners_ = false;
    bool changingPeriod_ = false; // a change of month or year is running
    int blinkCount_ = 0;
    QString saveTag_;
    QString captionPrefix_;

    CrewListPage* crewPage_ = nullptr; // vsTop
    QFrame* vsOpa90_ = nullptr;
    QLabel* opa90Caption_ = nullptr;
    QRadioButton* optOpa90_[2] = {nullptr, nullptr};

    sheet::SheetView* f2_ = nullptr;
    sheet::SheetView* f1_ = nullptr;
    QFrame* vsPnl2_ = nullptr;
    sheet::SheetView* f4_ = nullptr;
    sheet::SheetView* f3_ = nullptr;
    QPushButton* cmdCheck_ = nullptr;
    QLabel* lblDate2_ = nullptr;
    QProgressBar* pBar1_ = nullptr;
    QLabel* lblSave_ = nullptr;
    QPushButton* cmdViewErrors_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QFrame* vsBtns_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QSpinBox* spinYear_ = nullptr;
    QSpinBox* spinMonth_ = nullptr;
    QLabel* lblMonths_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdCalendar_ = nullptr;
    QPushButton* cmdMenu_ = nullptr;
    QLabel* xpLblWrn_ = nullptr;
    QProgressBar* pBar_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// Opens the input table modally over owner (the main window's opener).
void OpenTblWorkHours(QWidget* owner);

} // namespace workhours
