/*
 * Runs the department's monthly non-conformance table window. The constructor sizes the window,
 * adds the department label, hands the model its progress callback, named files and left crew
 * list, and wires Start and Save. loadOwnContent sets the captions, loads the window template into
 * the grid and the report template into the model, and sets FocusRow to 5. Start lists the crew
 * and processes their records. Save is enabled only after that and writes the report. A period
 * change goes through the model and then rechecks Save.
 */
#include "reports/nonconformance/qwrk_errors.h"

#include "lib/sheet_view.h"
#include "lib/window_helpers.h"
#include "reports/nonconformance/error_processing.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_layout.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_files.h"
#include "shell/program_state.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {

// Integer division, so any part of a pixel is dropped.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

} // namespace

QWrkErrors::QWrkErrors(QWidget* parent) : ReportFrame(parent) {
    setObjectName(QStringLiteral("QWrkErrors"));
    // The minimum and maximum widths are equal, so only the height can change, from 10005 twips up
    // to 10800 on screen class 4 or 10200 otherwise.
    const bool wide = shell::state().ScreenClass == 4;
    const int height = wide ? 10800 : 10200;
    const int width = wide ? 13410 : 13275;
    setMinimumSize(px(width), px(10005));
    setMaximumSize(px(width), px(height));

    lblDpts = new QLabel(vsPnl1);
    lblDpts->setObjectName(QStringLiteral("lblDpts"));
    lblDpts->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    vsPnl1->layout()->addWidget(lblDpts);

    // The model works through these hooks: its progress goes to this window's bar, and it reaches
    // the named files and the left crew list through these pointers.
    model.showProgress = [this](int p) { ShowProgress(p); };
    model.named = &namedFiles();
    model.leftCrew = &crewList().left();
    connect(cmdStart, &QPushButton::clicked, this, &QWrkErrors::startClicked);
    connect(cmdSave, &QPushButton::clicked, this, &QWrkErrors::saveClicked);
    // Each time the grid gets focus it scrolls back to the top-left and selects column 2 of the
    // model's FocusRow. That row is 5 after loading and the first day row after a month is copied.
    f1->events().GotFocus = [this] {
        f1Book.SetTopRow(1);
        f1Book.SetLeftCol(1);
        f1Book.SetActiveCell(model.FocusRow, 2);
    };
}

void QWrkErrors::loadOwnContent() {
    const shell::ProgramState& s = shell::state();
    const QString caption = QStringLiteral("        Crew Hour Rest  Non-Conformance Error Table");
    vsPnl1Caption->setText(caption);
    setWindowTitle(caption);
    // Department name 1 when a current department is set (CurDept > 0), otherwise name 0.
    lblDpts->setText(s.DeptName[s.CurDept > 0 ? 1 : 0]);
    cmdStart->setText(QStringLiteral("&Start Crew Records"));
    cmdStart->setToolTip(QStringLiteral("Start Processing Crew file Records"));
    cmdSave->setText(QStringLiteral("Save as E&xcel "));
    cmdSave->setToolTip(QStringLiteral("Save Current Crew Records As an Excel File"));
    chkDesk->setText(QStringLiteral(" Send Excel File to Desktop"));
    chkDesk->setToolTip(QStringLiteral(" Click to mark in order to send File to Desktop "));
    lblHint->setText(
        QStringLiteral(" 1. Select Year / Month  2. Click Start button  3. Click Save button"));
    // The table's window is narrower than the other report windows: the hint in a smaller font
    // keeps its last step in view beside the Desktop box.
    lblHint->setFont(QFont(QStringLiteral("Arial"), 7));
    // The grid gets its window template before the model loads the report template. FocusRow then
    // points the first focus at row 5.
    shell::LoadFormTemplate(f1Book, shell::kWrkErrorsXlTemplate, shell::TemplateUse::Window);
    LoadReportTemplate(model);
    model.FocusRow = 5;
}

void QWrkErrors::prepareTemplate() {
    setWindowTitle(vsPnl1Caption->text());
    SetupErrorGrid();
    enableSave();
}

void QWrkErrors::SetupErrorGrid() {
    using namespace errtable;
    // The view is limited to rows 2 to kTableRows and columns 1 to kShownLastCol, with the cursor
    // starting at row 12, column 2.
    lib::SetupSheetView(f1Book, kTableSheet);
    f1Book.SetViewScale(100);
    f1Book.SetMinRow(2);
    f1Book.SetMaxRow(kTableRows);
    f1Book.SetMinCol(1);
    f1Book.SetMaxCol(kShownLastCol);
    f1Book.SetColumnWidthOf(kShownLastCol, 60);
    f1Book.SetTopRow(1);
    f1Book.SetActiveCell(12, 2);
}

void QWrkErrors::enableSave() {
    // While the window is locked, Save and the Desktop box keep whatever state they have.
    if (locked())
        return;
    // The list's rule, and only once this window's Start has made the month's table.
    const bool on = crewList().controls().save && model.saveEnabled;
    cmdSave->setEnabled(on);
    chkDesk->setEnabled(on);
}

void QWrkErrors::startClicked() {
    {
        // The braces end the busy scope before enableSave and the focus change run.
        auto scope = busyScope();
        // ProcessCrewRecords runs only if the crew listing succeeded, and startRan is called only
        // if both succeed.
        if (ListCrewForStart() && ProcessCrewRecords(model))
            startRan();
    }
    enableSave();
    if (f1->isEnabled())
        f1->setFocus();
}

void QWrkErrors::saveClicked() {
    // If papers may not be given out, nothing is saved and the focus is left where it is.
    if (!MayGiveOutPapers())
        return;
    {
        auto scope = busyScope();
        // The box is read at the moment Save is clicked, so ticking it after Start still counts.
        model.sendToDesktop = chkDesk->isChecked();
        SaveErrorReport(model);
    }
    if (f1->isEnabled())
        f1->setFocus();
}

void QWrkErrors::periodChanged() {
    // The model handles the new period first, so enableSave sees its updated saveEnabled.
    ChangeErrorPeriod(model);
    enableSave();
}

} // namespace reports
