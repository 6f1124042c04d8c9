/*
 * Builds the monthly hours summary window on the shared summary frame. The constructor adds a
 * Print button to the instructions panel, and the overrides supply the sheet design, the crew-row
 * room and the layout that the base class calls. Start runs collect, which gathers each crew row's
 * month totals from the crew files through CollectMonthTotals into f1Book, then names the days
 * without records and the crew who left under the crew rows. Print goes ahead only when
 * mayGiveOutPapers agrees. It prints an area sized by CrewRows and lastNoteRow, so it relies on
 * collect having set the note rows.
 */
#include "reports/summaries/work_hrs_rpt.h"

#include "lib/locale_info.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "lib/window_helpers.h"
#include "reports/summaries/hours_summary_sheet.h"
#include "reports/unread_crew_files.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/trap.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace reports {

namespace {

// Gives the window sizes in twips. The screen height is turned from pixels into twips so that
// maxHeight keeps a margin below the screen: 1200 twips on screen classes up to 2, and 2400 on the
// rest. With 15 twips a pixel, a 768-pixel screen gives 11520, so maxHeight is 10320 or 9120.
SummaryWindow::Sizes hoursSizes() {
    const int screenClass = shell::state().ScreenClass;
    int w = 0, h = 0;
    lib::GetScreenPixels(w, h);
    const int screenHeight = h * lib::kTwipsPerPixel;
    SummaryWindow::Sizes s{};
    // Wide enough for the longest names and ranks in full beside the two totals.
    s.width = screenClass == 4 ? 12760 : 12600;
    s.minHeight = 7800;
    s.startHeight = 9300;
    s.maxHeight = screenClass <= 2 ? screenHeight - 1200 : screenHeight - 2400;
    s.top = 300;
    return s;
}

} // namespace

WorkHrsRpt::WorkHrsRpt(QWidget* parent)
    : SummaryWindow(QStringLiteral("        Hours of Work of Seafarers"), hoursSizes(), parent) {
    setObjectName(QStringLiteral("WorkHrsRpt"));
    lbl1->setText(lib::SpacedTextLines(
        QStringLiteral("      1. Select Year                       2. Select Month      "
                       "        3. Click Start button ")));
    cmdStart->setToolTip(QStringLiteral("Click to\nStart Crew Record Hour Data"));
    cmdPrint = new QPushButton(QStringLiteral("&Print Hours Report"), vsWrk);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Click to\nPrint Hours Report"));
    lib::SetHandCursor(cmdPrint, shell::state().CursorIconFile);
    addToPanel(cmdPrint);
    // Tab follows the panel from top to bottom: Start, Print, Close.
    QWidget::setTabOrder(cmdStart, cmdPrint);
    QWidget::setTabOrder(cmdPrint, cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // Never a blank form under a month whose Start has not run.
        if (!mayGiveOutPapers())
            return;
        {
            // The busy scope lasts for the print only, so input stays off while printing and Close
            // waits for it. It ends before the active cell and focus are reset.
            auto scope = busyScope();
            PrintHoursSummary();
        }
        f1Book.SetActiveCell(hrsum::kFirstCrewRow, 2);
        // Focus goes back to the grid only when the grid is enabled.
        if (f1->isEnabled())
            f1->setFocus();
    });
}

WorkHrsRpt::~WorkHrsRpt() = default;

// Lays the summary design into f1Book and limits the view to the shown rows and columns.
// finishCrewRows and collect later bring the max row down to fit the crew actually listed.
void WorkHrsRpt::layDesign() {
    hrsum::LaySummaryDesign(f1Book);
    f1Book.SetColumnWidthOf(hrsum::kShownCols, 60);
    lib::SetupSheetView(f1Book, 1);
    f1Book.SetViewScale(100);
    f1Book.SetMinRow(1);
    f1Book.SetMaxRow(hrsum::kShownRows);
    f1Book.SetMinCol(1);
    f1Book.SetMaxCol(hrsum::kShownCols);
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(hrsum::kFirstCrewRow, 2);
}

CrewListColumns WorkHrsRpt::listColumns() const {
    // Columns start at the first crew row, with maxRows set to kRoom, the same number that room()
    // gives.
    CrewListColumns c = SummaryListColumns(hrsum::kFirstCrewRow);
    c.maxRows = hrsum::kRoom;
    return c;
}

int WorkHrsRpt::room() const {
    return hrsum::kRoom;
}

// Scrolls the view to the top before writing. It then hands the locale's list separator to
// FinishCrewRows and sets the grid's last row from the number of crew rows, and the progress bar
// ends at 100.
void WorkHrsRpt::finishCrewRows(int rows) {
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(hrsum::kFirstCrewRow, 2);
    hrsum::FinishCrewRows(f1Book, lib::Locale().listSep, rows);
    f1Book.SetMaxRow(hrsum::ShownRows(rows));
    ShowProgress(100);
    hrsum::BorderHeaderRow(f1Book);
}

void WorkHrsRpt::collect() {
    // The buttons stay off from here on and come back only when the collection ends Done; an early
    // return leaves them off.
    enableButtons(false);
    MonthTotalsJob job;
    job.firstRow = hrsum::kFirstCrewRow;
    job.crewRows = CrewRows();
    job.kept = &keptFiles();
    job.columns = hrsum::TotalColumns();
    // Centres the reason column over every crew row the page holds, not only the listed rows,
    // before the totals fill it.
    AlignReasonCells(f1Book, hrsum::kFirstCrewRow, hrsum::kLastCrewRow, job.reasonCol, false);
    UnreadCrewFiles::Counts counts;
    QStringList gapNotes;
    const CollectEnd end = CollectMonthTotals(
        f1Book, f2, job, summaryYear(), summaryMonth(), [this](int p) { ShowProgress(p); }, &counts,
        &gapNotes);
    // Also after a collection cut short: no row keeps the fit of a text it no longer holds.
    hrsum::FitReasons(f1Book, job.crewRows, job.reasonCol);
    if (end != CollectEnd::Done)
        return;
    // Under the crew rows, inside the window's rows and the printed area.
    const int lastCrewRow = job.firstRow + job.crewRows - 1;
    hrsum::FitNotes(f1Book, lastCrewRow + 1,
                    nameUnderCrewRows(lastCrewRow, hrsum::kLastNoteRow, gapNotes));
    // The grid's last row now covers both the crew rows and any note rows.
    f1Book.SetMaxRow(hrsum::ShownRows(job.crewRows, lastNoteRow()));
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(hrsum::kFirstCrewRow, 2);
    ShowProgress(100);
    enableButtons(true);
    // The not-verified colour is set here whatever the counts hold.
    QPalette pal = lblMsg->palette();
    pal.setColor(QPalette::WindowText, kNotVerifiedColor);
    lblMsg->setPalette(pal);
    lblMsg->setText(NotVerifiedLine(counts));
}

// Prints sheet 1 from the top, with the active cell at A1 and the print area sized to the crew
// rows and the note rows.
void WorkHrsRpt::PrintHoursSummary() {
    using shell::Quietly;
    Quietly([&] { f1Book.SetSheet(1); });
    Quietly([&] {
        f1Book.SetPageFlagA(false);
        f1Book.SetPageFlagB(true);
    });
    Quietly([&] {
        f1Book.SetTopRow(1);
        f1Book.SetActiveCell(1, 1);
    });
    Quietly([&] { f1Book.SetPrintArea(hrsum::PrintArea(CrewRows(), lastNoteRow())); });
    Quietly([&] { sheet::PrintBook(f1Book, true, this); });
}

void WorkHrsRpt::clearResults() {
    hrsum::ClearResults(f1Book);
}

void WorkHrsRpt::periodTextsChanged(const QString& periodText) {
    hrsum::WriteSubtitle(f1Book, periodText);
    const shell::ProgramState& s = shell::state();
    hrsum::WriteShip(f1Book, s.ShipTitlePrefix + s.ShipName);
}

void WorkHrsRpt::enableButtons(bool on) {
    SummaryWindow::enableButtons(on);
    // Start and Print together, as the crew list's rule leaves Start.
    cmdPrint->setEnabled(on && crewList().controls().start);
}

// Places every part in twips turned into pixels by px. The instructions panel is a fixed 2220-twip
// column on the right, and the top panel, grid and message line take the width that is left, W -
// 2580. For W 12600 the grid is 10020 twips, which is 668 pixels.
void WorkHrsRpt::arrange(int W, int H) {
    vsTop->setGeometry(px(120), px(120), px(W - 2580), px(540));
    vsTopCaption->setGeometry(px(120), 0, px(W - 2820), px(540));
    f1->setGeometry(px(120), px(660), px(W - 2580), px(H - 1440));
    vsWrk->setGeometry(px(W - 2340), px(120), px(2220), px(H - 300));
    cmdExit->setGeometry(px(120), px(H - 1200 - 120), px(1980), px(420));
    lblMsg->setGeometry(px(120), px(H - 600), px(W - 2580), px(420));
    pBar->setGeometry(px(240), px(H - 540), px(W - 3060), px(300));
}

// Scrolls back to the top-left and selects column B of the first crew row again.
void WorkHrsRpt::gridLostFocus() {
    f1Book.SetTopRow(1);
    f1Book.SetLeftCol(1);
    f1Book.SetActiveCell(hrsum::kFirstCrewRow, 2);
}

} // namespace reports
