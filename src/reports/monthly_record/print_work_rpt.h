#pragma once

#include "reports/crew_files/report_crew_list.h"
#include "reports/frame/report_busy.h"
#include "reports/monthly_record/monthly_record.h"
#include "sheet/book.h"

#include <QDialog>

#include <array>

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

namespace reports {

// The monthly record of one crew member: the crew list page, where a crew member is chosen
// (Enter or "Load-->"), and the report page with his month on the print form, the period
// spinners, the two pages, zoom, print and the Excel copy. The chosen member's book becomes the
// program's open crew workbook. Print and the Excel copy follow the record's crew list of one:
// only a month copied for the period shown, in which the department papers lay him out.
//
// Construct it, and show it only when formLoaded(): without the standard form the window is
// refused (the box has been shown).
class PrintWorkRpt : public QDialog {
    Q_OBJECT
public:
    explicit PrintWorkRpt(QWidget* parent = nullptr);
    ~PrintWorkRpt() override;

    bool formLoaded() const { return formLoaded_; }
    RecordFormKind formKind() const { return record_.kind(); }
    bool reportPageShown() const { return pageFlag_ == 1; }
    int shownPage() const { return page_; }
    int cursorRow() const { return cursorRow_; }
    const MonthlyRecord& record() const { return record_; }
    // The record's crew list: the chosen crew member for the month on the form.
    const ReportCrewList& crewList() const { return list_; }

    sheet::Book f1Book; // the print form
    workhours::CrewListPage* vsTop = nullptr;
    sheet::SheetView* f1 = nullptr;
    QFrame* vsBtns = nullptr;
    QPushButton* cmdSave = nullptr;
    std::array<QPushButton*, 2> cmdPg{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMenu = nullptr;
    QSpinBox* XpSpinYear = nullptr;
    QSpinBox* XpSpinMonth = nullptr;
    QLabel* lblMonths = nullptr;
    QLabel* lblOpa90 = nullptr;
    QLabel* lblView = nullptr;
    QSpinBox* XpSpinView = nullptr;
    QProgressBar* pBar = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    void resetPeriod();
    void chooseCrew();
    void ShowReportPage(int page);
    void backToCrewList();
    void monthChanged(int month);
    void yearChanged(int year);
    void ArrangeReportControls();
    void focusGrid();
    void takeCopiedMonth();
    void applyListControls();
    bool mayGiveOutPapers() const;
    void SetUpReportGrids();

    MonthlyRecord record_{f1Book};
    // Room for one: the record lists the crew member chosen, when the month's papers would.
    ReportCrewList list_{1};
    ReportProgress progress_;
    ReportBusy busy_;
    QString captionPrefix_ = QStringLiteral("   CREW WORKING REST HOURS  REPORT : ");
    bool formLoaded_ = false;
    bool settingPeriod_ = false;
    int page_ = 0;
    int pageFlag_ = 0;
    int cursorRow_ = 7;
    int minHeight_ = 0, maxHeight_ = 0, minWidth_ = 0, maxWidth_ = 0, startHeight_ = 0;
};

} // namespace reports
