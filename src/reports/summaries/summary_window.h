#pragma once

#include "reports/crew_files/crew_file_list.h"
#include "reports/crew_files/report_crew_list.h"
#include "reports/frame/report_busy.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace sheet {
class SheetView;
}

namespace reports {

// What the two monthly summaries share: a top panel with the title and period, the report grid
// f1 whose rows are the crew list, the hidden reader f2 and file list File1, the instructions
// panel on the right with the period spinners, Start and Close, the message line and the
// progress bar. The period chosen stays with the window (only ShownMonth is set, at opening).
// Long steps run with the input off; Close waits for them.
class SummaryWindow : public QDialog {
    Q_OBJECT
public:
    ~SummaryWindow() override;

    sheet::Book f1Book;
    sheet::Book f2;
    int summaryYear() const { return year_; }
    int summaryMonth() const { return month_; }
    const QStringList& File1() const { return files_; }
    // Number of crew rows (P1; 0 when empty).
    int CrewRows() const;

    // Activation: the crew rows built, the lock when there is nothing to report. It runs when
    // the window first becomes active.
    void Activated();

    QWidget* vsBtm = nullptr;
    QFrame* vsTop = nullptr;
    QLabel* vsTopCaption = nullptr;
    sheet::SheetView* f1 = nullptr;
    QFrame* vsWrk = nullptr;
    QLabel* lblHdg = nullptr;
    QLabel* lbl1 = nullptr;
    QSpinBox* XpSpinYear = nullptr;
    QSpinBox* XpSpinMonth = nullptr;
    QLabel* lblMonths = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblMsg = nullptr;
    QProgressBar* pBar = nullptr;

    // Window sizes and top in twips; the width is fixed.
    struct Sizes {
        int width = 0, minHeight = 0, startHeight = 0, maxHeight = 0, top = 0;
    };

protected:
    SummaryWindow(const QString& title, const Sizes& sizes, QWidget* parent);

    // The window's own parts.
    virtual void layDesign() = 0; // the design copy of f1 (and f3)
    virtual CrewListColumns listColumns() const = 0;
    // What the window's crew lists read, for its Start.
    const KeptCrewFiles& keptFiles() const { return kept_; }
    virtual int room() const = 0;              // crew rows the report holds
    virtual void finishCrewRows(int rows) = 0; // numbering, lines, count formula
    virtual void collect() = 0;                // the Start step
    virtual void clearResults() = 0;
    virtual void periodTextsChanged(const QString& periodText) = 0;
    virtual void arrange(int W, int H) = 0; // inner width and height in twips
    virtual void enableButtons(bool on);    // Start (and Print)
    virtual void gridLostFocus() = 0;

    // Adds a widget to the instructions panel, above Close.
    void addToPanel(QWidget* widget);
    void ShowProgress(int percent) { progress_.show(percent); }
    ReportBusy::Scope busyScope() { return ReportBusy::Scope(busy_); }
    // The window's crew list for the chosen month and its rule for the buttons.
    const ReportCrewList& crewList() const { return list_; }
    // A list of this opening stopped at a file: every step that gives out a paper refuses.
    bool listIncomplete() const { return list_.state() == ReportCrewList::State::Stopped; }
    // Print pressed: false, with the box saying why, unless the list is ready and Start has run
    // for the chosen month.
    bool mayGiveOutPapers();
    // Under the crew rows, one a row in column B up to lastRoomRow: the days aboard without
    // records of the crew listed (gapNotes, DaysAboardNote), then the crew taken to have left the
    // ship (LeftCrewRowText). When they are more than the rows, every crew member who left is
    // still named and the days take the rows left, a row saying how many more crew (each marked
    // in his own row). Returns the last row written, or lastCrewRow when none is.
    int nameUnderCrewRows(int lastCrewRow, int lastRoomRow, const QStringList& gapNotes);
    // The last row of those lines, or 0 when there are none.
    int lastNoteRow() const { return notesRows_ > 0 ? notesFirst_ + notesRows_ - 1 : 0; }
    void setYearRange(int low, int high);
    const QString& titleText() const { return title_; }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    static constexpr int px(int twips) { return twips / 15; }

private:
    void load();
    // The crew rows listed for the chosen month (crew signed on after it left out), over the
    // last list's rows; a list that stops leaves no crew row.
    void buildCrewRows();
    // Start's first step: the crew rows listed again for the chosen month. False, with a
    // message, when a list of this opening stopped at a file, or with the line when no crew
    // member is listed.
    bool listCrewForStart();
    // The message line and the buttons as the list leaves them.
    void showListState();
    void periodChanged();
    void setPeriodTexts();
    void clearNotes();

    QString title_;
    Sizes sizes_;
    QStringList files_;
    NamedCrewFiles named_;
    KeptCrewFiles kept_; // what its lists read, for a list of another month
    ReportCrewList list_;
    bool listLineShown_ = false; // the message line holds the list's line
    int notesFirst_ = 0;         // the rows under the crew rows naming crew (nameUnderCrewRows)
    int notesRows_ = 0;
    int year_ = 0, month_ = 0;
    int low_ = 0, high_ = 0;
    ReportProgress progress_;
    ReportBusy busy_;
    QVBoxLayout* panel_ = nullptr;
    bool loaded_ = false;
    bool activatedOnce_ = false;
    bool settingPeriod_ = false;
};

// A summary's row for a crew member taken to have left: "<name> - taken to have left the ship,
// last recorded day <date>".
QString LeftCrewRowText(const UnreadCrewFiles::LeftCrew& crew);

} // namespace reports
