#pragma once

#include "sheet/book.h"
#include "workhours/viewer/crew_view.h"
#include "workhours/viewer/view_sizes.h"

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace sheet {
class SheetView;
}

namespace workhours {
class CrewListPage;
}

namespace workhours::viewer {

// The read-only viewer of one crew member's work/rest table: a crew list page, then his three
// years in the day grid `f1` under the header strip `f2`, with the status strip `f3` of the
// selected day and the year and month spinners below. It writes no file and no cell of the
// open crew workbook. The logic lives in CrewView; this class holds the controls.
class ViewCrewWork : public QDialog {
public:
    explicit ViewCrewWork(QWidget* parent = nullptr);
    ~ViewCrewWork() override;

    // False when the grid's template could not be loaded: the window must not be shown.
    bool templateLoaded() const { return templateLoaded_; }

    CrewView& logic() { return view_; }
    CrewListPage* crewListPage() const { return page_; }
    sheet::Book& dayGrid() { return f1Book_; }
    sheet::Book& headerStrip() { return f2Book_; }
    sheet::Book& statusStrip() { return f3Book_; }
    bool tablePageShown() const { return TablePageShown_ != 0; }

    static const QString kCaptionPrefix;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void connectEvents();
    void arrangeViewControls();
    void chooseCrew();
    void showViewTable();
    void showCrewMenu();
    void showBottomPanel(bool shown);
    void showTableGrids(bool shown);
    void setYearSpin();
    void setMonthSpin();
    void onMonthSpin(int month);
    void onYearSpin(int year);
    void returnToDayGrid();
    void showProgress(int percent);
    void setMonthLabel(const QString& text);

    sheet::Book f1Book_;
    sheet::Book f2Book_;
    sheet::Book f3Book_;
    CrewView view_;
    ViewSizes sizes_;
    bool templateLoaded_ = false;
    int TablePageShown_ = 0;
    bool loading_ = false;
    bool closePending_ = false;
    bool settingSpins_ = false;

    CrewListPage* page_ = nullptr; // vsTop
    QLabel* lblOpa90_ = nullptr;
    sheet::SheetView* f1_ = nullptr;
    sheet::SheetView* f2_ = nullptr;
    sheet::SheetView* f3_ = nullptr;
    QFrame* vsPnl2_ = nullptr;
    QFrame* vsBtns_ = nullptr;
    QFrame* Xpfra2_ = nullptr;
    QLabel* XplblMonth_ = nullptr;
    QLabel* XplblDate2_ = nullptr;
    QLabel* lblMonths_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QLabel* XpLblWrn_ = nullptr;
    QSpinBox* XpSpinYear_ = nullptr;
    QSpinBox* XpSpinMonth_ = nullptr;
    QPushButton* cmdMenu_ = nullptr;
    QProgressBar* pBar_ = nullptr;
};

} // namespace workhours::viewer
