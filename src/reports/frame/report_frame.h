#pragma once

#include "reports/crew_files/crew_file_list.h"
#include "reports/crew_files/report_crew_list.h"
#include "reports/frame/frame_logic.h"
#include "reports/frame/report_busy.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QFrame;

namespace sheet {
class SheetView;
}

namespace reports {

// The frame of the department report windows (the month workbook, the non-conformance table):
// a modal window sized to the screen with the report grid f1, the hidden reader f2 and crew
// list f3 (books without a widget), the department's calc files (File1), a period strip with
// year and month spinners, a red message line, a progress bar and Start, Save, the Desktop box
// and Close. Every time it becomes the active window it rebuilds the crew list in f3; with no
// crew file it locks itself (only Close works). A window derives from it, sets its texts and
// template in loadOwnContent and prepareTemplate, and connects cmdStart and cmdSave.
//
// Long steps run inside a BusyScope (busyScope()): input is off and Close waits until the step
// ends. Tests drive it with show() and QTest; activation runs when the window becomes active
// (Activated() may also be called directly).
class ReportFrame : public QDialog {
    Q_OBJECT
public:
    explicit ReportFrame(QWidget* parent = nullptr);
    ~ReportFrame() override;

    // The report workbook shown, the reader and the crew list (ErrorCrewList, sheet 1).
    sheet::Book f1Book;
    sheet::Book f2;
    sheet::Book f3;

    // Number of listed crew members (cell Z1 of the list).
    int CrewCount() const { return ListedCrewCount(f3); }
    bool locked() const { return list_.state() == ReportCrewList::State::Locked; }
    const QStringList& File1() const { return files_; }

    // The activation steps: the crew list rebuilt, the lock when there is nothing to report.
    // They run by themselves when the window first becomes active; a window that opens
    // another window (the warning) calls Activated when that window has closed.
    void Activated();

    // Start's first step: the crew list built again for the chosen month (crew signed on after
    // it left out). False, with a message, when a build of this opening stopped at a file: a
    // list cut short makes no papers.
    bool ListCrewForStart();
    // True, with the message, when a build of this opening stopped at a file: Save (and any
    // other step that would give out a paper) refuses then, whatever month is chosen.
    bool RefuseIncompleteList();
    // Save (or any step that gives out the month's papers) pressed: false, with the box saying
    // why, unless the list is ready and Start has run for the month shown.
    bool MayGiveOutPapers();
    bool listIncomplete() const { return list_.state() == ReportCrewList::State::Stopped; }
    // The window's crew list for the month shown and its rule for the buttons.
    const ReportCrewList& crewList() const { return list_; }
    // What this opening of the window has named to the user.
    NamedCrewFiles& namedFiles() { return named_; }

    // ---- Controls (object names are the member names)
    QWidget* vsBtm = nullptr;
    QFrame* vsPnl1 = nullptr;
    QLabel* vsPnl1Caption = nullptr;
    sheet::SheetView* f1 = nullptr;
    QFrame* vsBtns = nullptr;
    QLabel* lblMsg = nullptr;
    QProgressBar* pBar = nullptr;
    QFrame* Xpfra2 = nullptr;
    QSpinBox* XpSpinYear = nullptr;
    QSpinBox* XpSpinMonth = nullptr;
    QLabel* lblMonths = nullptr;
    QLabel* lblHint = nullptr;
    QCheckBox* chkDesk = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    // The message line and buttons as the crew list's rule leaves them.
    void showListState();
    // The window's own texts (caption of the top strip, hint, button captions) and its
    // template in f1; called during the load, after the caption.
    virtual void loadOwnContent() {}
    // Start built the month's papers: Save may give them out until the month changes.
    void startRan();
    // The buttons as the crew list's rule leaves them (the window's own Save rule follows).
    void applyListControls();
    // The window's own preparation of its template, the last step of the load.
    virtual void prepareTemplate() {}
    // After the frame's own period change (CurYear, CurMonth, ShownMonth set).
    virtual void periodChanged() {}

    void ShowProgress(int percent) { progress_.show(percent); }
    void ResetProgressBar() { progress_.reset(); }
    void EnableExcelControls(bool on);
    // The lock state: the list's red line, and everything but Close off until the window
    // closes.
    void Lock();
    // Input off and Close waiting while a long step runs.
    ReportBusy::Scope busyScope() { return ReportBusy::Scope(busy_); }
    ReportBusy& busy() { return busy_; }
    ReportProgress& progress() { return progress_; }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    void ArrangeExcelControls();
    void SetUpTabOrder();
    void StyleExcelButtons();
    void monthChanged(int month);
    void yearChanged(int year);

    // Builds f3 over rows cleared first for the month shown; notes where a build stopped, and
    // then leaves the list empty: no crew read before the stop stands as the department.
    CrewListResult buildList();

    QStringList files_;
    NamedCrewFiles named_;
    KeptCrewFiles kept_; // what its lists read, for a list of another month
    ReportCrewList list_{kListRoom};
    FrameSizes sizes_;
    ReportProgress progress_;
    ReportBusy busy_;
    bool loaded_ = false;
    bool activating_ = false;
    bool activatedOnce_ = false;
    bool settingPeriod_ = false;
};

} // namespace reports
