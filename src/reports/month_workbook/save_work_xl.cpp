/*
 * Wires the month workbook window to the builder in record_blocks. The model shares the window's
 * books, its progress display, its named-file list and its left-crew list. Start builds only once
 * the template has loaded, and Save writes the last Start's workbook. A close asked for while a
 * Start is busy is remembered, so no warning opens after that Start.
 */
#include "reports/month_workbook/save_work_xl.h"

#include "lib/sheet_view.h"
#include "lib/text.h"
#include "reports/month_workbook/month_summary.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/record_blocks.h"
#include "sheet/error.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {
constexpr int kRecordZoom = 80;
}

SaveWorkXL::SaveWorkXL(QWidget* parent) : ReportFrame(parent) {
    setObjectName(QStringLiteral("SaveWorkXL"));
    // The model reaches the window only through this callback and these two pointers into the
    // frame's own lists.
    model.showProgress = [this](int p) { ShowProgress(p); };
    model.named = &namedFiles();
    model.leftCrew = &crewList().left();
    connect(cmdStart, &QPushButton::clicked, this, &SaveWorkXL::startClicked);
    connect(cmdSave, &QPushButton::clicked, this, &SaveWorkXL::saveClicked);
}

void SaveWorkXL::loadOwnContent() {
    const shell::ProgramState& s = shell::state();
    vsPnl1Caption->setText(QStringLiteral("         Crew Records will be Saved as Excel File") +
                           QStringLiteral("    ( ") + lib::ProperCase(s.CurDeptName) +
                           QStringLiteral(" )"));
    cmdStart->setText(QStringLiteral("&Start Crew Records"));
    cmdStart->setToolTip(QStringLiteral("Start Processing Crew file Records"));
    cmdSave->setText(QStringLiteral("Save as E&xcel "));
    cmdSave->setToolTip(QStringLiteral("Save Current Crew Records As an Excel File"));
    cmdSave->setFont(QFont(QStringLiteral("Arial Narrow"), 9));
    chkDesk->setText(QStringLiteral(" Send Excel File to Desktop"));
    chkDesk->setToolTip(QStringLiteral(" Click to mark in order to send File to Desktop "));
    chkDesk->setChecked(false);
    lblHint->setText(
        QStringLiteral(" 1. Select Year / Month  2. Click Start button  3. Click Save button"));
    // Start does nothing when the template failed to load.
    templateLoaded_ = LoadMonthWorkbook(model);
    if (templateLoaded_) {
        lib::SetupSheetView(f1Book, monthbook::kFirstBlockSheet);
        lib::GotoSheetStart(f1Book, monthbook::kFirstBlockSheet);
        // A record's first page whole in the window's width, as the monthly record window
        // opens.
        f1Book.SetViewScale(kRecordZoom);
    }
}

void SaveWorkXL::prepareTemplate() {
    // The blocks were prepared with the template; the cover stays as the load left it.
}

void SaveWorkXL::closeEvent(QCloseEvent* event) {
    // The flag is set only while busy; ReportFrame handles the close itself.
    if (busy().busy())
        closeAsked_ = true;
    ReportFrame::closeEvent(event);
}

void SaveWorkXL::startClicked() {
    if (!templateLoaded_)
        return;
    bool built = false;
    {
        auto scope = busyScope();
        // StartCrewRecords runs only when the list was made; the busy scope ends before any
        // warning opens.
        built = ListCrewForStart() && StartCrewRecords(model);
        if (built)
            startRan();
        // The list's line stays (a stopped list's above all) while its buttons stand as it
        // leaves them.
        showListState();
    }
    // No warning when the window was closed while the Start ran.
    if (built && model.CoverVerdict > 0 && openWarning && !closeAsked_) {
        // Besides a build and no close asked, the warning needs a cover verdict above 0 and an
        // opener set.
        openWarning(this);
        Activated();
    }
    // Focus goes back to the sheet only when it is enabled.
    if (f1->isEnabled())
        f1->setFocus();
}

void SaveWorkXL::saveClicked() {
    // Nothing is saved when MayGiveOutPapers refuses; the Desktop box is read at the moment of
    // saving.
    if (!MayGiveOutPapers())
        return;
    {
        auto scope = busyScope();
        model.sendToDesktop = chkDesk->isChecked();
        SaveMonthWorkbook(model);
    }
    if (f1->isEnabled())
        f1->setFocus();
}

} // namespace reports
