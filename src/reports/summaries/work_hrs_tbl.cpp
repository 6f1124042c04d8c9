/*
 * Builds the monthly error summary window on the shared summary frame. A second, disabled grid f3
 * above the table repeats the header with the table's column widths, and a panel label says
 * whether OPA 90 has been applied. The table's row count is worked out at design time from the
 * crew files and the register's crew count. collect fills each crew row's totals and breach-day
 * counts, names notes under the crew rows and picks the message line from the breaches found and
 * the crew not verified. Choosing a cell in f1 moves the arrow to that row.
 */
#include "reports/summaries/work_hrs_tbl.h"

#include "lib/locale_info.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "lib/window_helpers.h"
#include "reports/summaries/error_summary_sheet.h"
#include "reports/unread_crew_files.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace reports {

namespace {

// The start height equals the minimum height here, and classes below 2 get the narrower width of
// 13800 twips. The height limit follows the same screen margin as the hours window.
SummaryWindow::Sizes tableSizes() {
    const int screenClass = shell::state().ScreenClass;
    int w = 0, h = 0;
    lib::GetScreenPixels(w, h);
    const int screenHeight = h * lib::kTwipsPerPixel;
    SummaryWindow::Sizes s{};
    // Wide enough on a screen of 1024 pixels for the longest names and ranks in full.
    s.width = screenClass < 2 ? 13800 : 15330;
    s.minHeight = s.startHeight = screenClass == 4 ? 9240 : 7800;
    s.maxHeight = screenClass <= 2 ? screenHeight - 1200 : screenHeight - 2400;
    s.top = 900;
    return s;
}

} // namespace

WorkHrsTbl::WorkHrsTbl(QWidget* parent)
    : SummaryWindow(QStringLiteral("         Record of Hours of Work of Seafarers"), tableSizes(),
                    parent) {
    setObjectName(QStringLiteral("WorkHrsTbl"));
    lbl1->setText(QStringLiteral("1. Select Year\n2. Select Month\n3. Click Start button"));
    cmdStart->setToolTip(QStringLiteral("Click to\nCheck Crew Record Data Errors"));
    f3 = new sheet::SheetView(f3Book, vsTop);
    f3->setObjectName(QStringLiteral("f3"));
    lblOpa90 = new QLabel(vsWrk);
    lblOpa90->setObjectName(QStringLiteral("lblOpa90"));
    lblOpa90->setWordWrap(true);
    addToPanel(lblOpa90);
    // The handler captures this, and the destructor clears it before anything else is torn down.
    f1->events().SelectionChange = [this] { errsum::PlaceArrow(f1Book, f1Book.Row()); };
}

// Clears f1's selection handler first, so it cannot place an arrow while f3 is being deleted.
WorkHrsTbl::~WorkHrsTbl() {
    f1->events().SelectionChange = {};
    delete f3;
}

void WorkHrsTbl::layDesign() {
    const shell::ProgramState& s = shell::state();
    lblOpa90->setText(lib::SpacedTextLines(
        s.Opa90Mode > 0 ? QStringLiteral("OPA 90–in US Waters  has been Applied")
                        : QStringLiteral("      NO  OPA-90          has been Applied")));
    lblOpa90->setVisible(s.Opa90Enabled != 0);
    // Room for the crew files and for the register's crew listed without one.
    const double registered = shell::CrewBook().NumberSRC(
        shell::crewreg::Sheet, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol);
    const int withoutFile = registered >= 1 ? int(std::min(registered, double(errsum::kRoom))) : 0;
    gridRows_ = errsum::GridRowCount(int(File1().size()) + withoutFile);

    errsum::LayTableDesign(f1Book);
    errsum::LayHeaderGrid(f3Book);
    // Both grids share the view setup and the column range. f3 then copies each of f1's column
    // widths so that the header lines up over the table.
    for (sheet::Book* b : {&f1Book, &f3Book}) {
        lib::SetupSheetView(*b, 1);
        b->SetViewScale(100);
        b->SetMinCol(1);
        b->SetMaxCol(errsum::kShownCols);
        b->SetTopRow(1);
    }
    for (int c = 1; c <= errsum::kShownCols; ++c)
        f3Book.SetColumnWidthOf(c, f1Book.ColumnWidthOf(c));
    // The table hides its horizontal scroll bar. The header grid hides both scroll bars and is
    // disabled, so it is for display only.
    sheet::ViewOptions tableView = f1Book.view();
    tableView.showHScrollBar = 0;
    f1Book.setViewOptions(tableView);
    f1Book.SetMinRow(1);
    f1Book.SetMaxRow(gridRows_);
    f1Book.SetActiveCell(1, 1);
    f3Book.SetMinRow(1);
    f3Book.SetMaxRow(5);
    f3Book.SetActiveCell(1, 30);
    sheet::ViewOptions headerView = f3Book.view();
    headerView.showHScrollBar = 0;
    headerView.showVScrollBar = 0;
    f3Book.setViewOptions(headerView);
    f3->setEnabled(false);
}

CrewListColumns WorkHrsTbl::listColumns() const {
    CrewListColumns c = SummaryListColumns(1);
    c.maxRows = errsum::kRoom;
    return c;
}

int WorkHrsTbl::room() const {
    return errsum::kRoom;
}

// The row count passed in is ignored: the table keeps the gridRows_ rows worked out in layDesign,
// whatever the list holds.
void WorkHrsTbl::finishCrewRows(int) {
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(1, 2);
    errsum::FinishCrewTable(f1Book, gridRows_, lib::Locale().listSep);
    f1Book.SetMaxRow(gridRows_);
}

void WorkHrsTbl::collect() {
    enableButtons(false);
    MonthTotalsJob job;
    job.firstRow = 1;
    job.crewRows = CrewRows();
    job.kept = &keptFiles();
    // Both the total columns and the breach-count columns depend on whether OPA 90 mode is on.
    job.columns = errsum::TotalColumns(shell::state().Opa90Mode > 0);
    job.notVerifiedCols = errsum::BreachCountColumns(shell::state().Opa90Mode > 0);
    AlignReasonCells(f1Book, 1, errsum::kRoom, job.reasonCol, false);
    UnreadCrewFiles::Counts counts;
    QStringList gapNotes;
    const CollectEnd end = CollectMonthTotals(
        f1Book, f2, job, summaryYear(), summaryMonth(), [this](int p) { ShowProgress(p); }, &counts,
        &gapNotes);
    // A collection that does not end Done leaves the buttons off and the message line unchanged.
    if (end != CollectEnd::Done)
        return;
    // Under the crew rows down to the count rows, every one inside the window's rows.
    const int lastNote =
        nameUnderCrewRows(job.firstRow + job.crewRows - 1, errsum::kLastGridRow, gapNotes);
    f1Book.SetMaxRow(std::max(gridRows_, lastNote));
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(1, 2);
    ShowProgress(100);
    enableButtons(true);
    QPalette pal = lblMsg->palette();
    // The branches are tried in order: breaches found, then crew not verified, then no data in any
    // row, then no errors. Only the first case that holds sets the line.
    const QString notVerified = NotVerifiedLine(counts);
    if (errsum::ErrorsFound(f1Book)) {
        // The breaches found stand; the crew not verified are named beside them.
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        const QString crew = NotVerifiedCrewText(counts);
        lblMsg->setText(QStringLiteral("E R R O R S   F O U N D  !!") +
                        (crew.isEmpty() ? QString() : QStringLiteral("     ") + crew));
    } else if (!notVerified.isEmpty()) {
        // No breach among the records read, but not every crew member aboard was read: so too
        // when none was, as the covers say.
        pal.setColor(QPalette::WindowText, kNotVerifiedColor);
        lblMsg->setText(notVerified);
    } else if (errsum::NoDataInAnyRow(counts, job.crewRows)) {
        // Nothing was recorded in the month: there was nothing to find errors in.
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
        lblMsg->setText(QStringLiteral("NO AVAILABLE WORK/REST DATA !!"));
    } else {
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
        lblMsg->setText(QStringLiteral("NO ERRORS FOUND !!"));
    }
    lblMsg->setPalette(pal);
}

void WorkHrsTbl::clearResults() {
    errsum::ClearResults(f1Book);
}

// This table writes no period text into its sheet.
void WorkHrsTbl::periodTextsChanged(const QString&) {}

// With w 15330 the grid is 12750 twips, or 850 pixels, wide. The grid starts at 1800 twips, just
// under the 1680-twip top panel that holds the caption and f3.
void WorkHrsTbl::arrange(int w, int h) {
    vsTop->setGeometry(px(120), px(120), px(w - 2580), px(1680));
    vsTopCaption->setGeometry(px(120), 0, px(w - 2820), px(300));
    f3->setGeometry(0, px(300), px(w - 2580) - 17, px(1380));
    f1->setGeometry(px(120), px(1800), px(w - 2580), px(h - 2580));
    vsWrk->setGeometry(px(w - 2340), px(120), px(2220), px(h - 300));
    cmdExit->setGeometry(px(120), px(h - 1080 - 120), px(1980), px(420));
    lblMsg->setGeometry(px(120), px(h - 600), px(w - 2580), px(420));
    pBar->setGeometry(px(240), px(h - 540), px(w - 3060), px(300));
}

// Scrolls back to the top-left and selects column B of the first row again.
void WorkHrsTbl::gridLostFocus() {
    f1Book.SetTopRow(1);
    f1Book.SetLeftCol(1);
    f1Book.SetActiveCell(1, 2);
}

} // namespace reports
