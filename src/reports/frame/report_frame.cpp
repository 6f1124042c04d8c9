/*
 * Runs the shared frame of the department report windows. The constructor builds the controls and
 * fixes the size limits from the screen, the first show loads the period and the derived window's
 * content, and the first activation builds the crew list in f3 from the calc files. A month or
 * year change rebuilds the list for that month. Start, Save, the Desktop box and the spinners
 * follow the ReportCrewList's rule through showListState. Long steps run inside a busy scope, so
 * input is off and a close waits; layout is worked out in twips and turned into pixels by px.
 */
#include "reports/frame/report_frame.h"

#include "reports/department_list.h"

#include "lib/button_keys.h"
#include "lib/clock.h"
#include "lib/period_keys.h"
#include "lib/sheet_view.h"
#include "lib/window_helpers.h"
#include "reports/crew_files/crew_file_list.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace reports {

namespace {

constexpr int px(int twips) {
    // Integer division truncates, so each twip size rounds down to whole pixels.
    return twips / lib::kTwipsPerPixel;
}

const QColor kPanelColour(220, 220, 240);

void paintPanel(QWidget* panel) {
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kPanelColour);
    panel->setPalette(pal);
}

} // namespace

// busy_ is made first without an input, because the controls do not exist yet; it is replaced once
// buildControls has made vsBtm.
ReportFrame::ReportFrame(QWidget* parent) : QDialog(parent), busy_(this, nullptr) {
    setObjectName(QStringLiteral("ReportFrame"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);
    buildControls();
    // vsBtm is the parent of every control, Close included, so a busy step turns all of the
    // window's input off; a title-bar close still reaches closeEvent.
    busy_ = ReportBusy(this, vsBtm);
    progress_.setBar(pBar);

    int width = 0, height = 0;
    lib::GetScreenPixels(width, height);
    // The screen is measured in pixels, converted to twips for ReportFrameSizes, and its results
    // are brought back to pixels by px.
    sizes_ = ReportFrameSizes(width * lib::kTwipsPerPixel, height * lib::kTwipsPerPixel,
                              shell::state().ScreenClass);
    setMinimumSize(px(sizes_.minWidth), px(sizes_.minHeight));
    setMaximumSize(px(sizes_.maxWidth), px(sizes_.maxHeight));
    f1Book.SetViewScale(100);
    PrepareDepartmentList(f3);
}

ReportFrame::~ReportFrame() {
    // The grid shows a book of this window: it goes first, before the book it shows.
    f1->events() = {};
    delete f1;
}

void ReportFrame::buildControls() {
    vsBtm = new QWidget(this);
    vsBtm->setObjectName(QStringLiteral("vsBtm"));
    paintPanel(vsBtm);

    vsPnl1 = new QFrame(vsBtm);
    vsPnl1->setObjectName(QStringLiteral("vsPnl1"));
    vsPnl1->setFrameShape(QFrame::Panel);
    vsPnl1->setFrameShadow(QFrame::Raised);
    paintPanel(vsPnl1);
    vsPnl1Caption = new QLabel(vsPnl1);
    vsPnl1Caption->setObjectName(QStringLiteral("vsPnl1Caption"));
    vsPnl1Caption->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    auto* top = new QHBoxLayout(vsPnl1);
    top->setContentsMargins(6, 0, 6, 0);
    top->addWidget(vsPnl1Caption, 1);

    // The grid shows f1Book, a member of this window; the destructor therefore deletes it
    // explicitly before the members go.
    f1 = new sheet::SheetView(f1Book, vsBtm);
    f1->setObjectName(QStringLiteral("f1"));
    // The report is read, not typed into: Tab goes on to the period and the buttons.
    f1->setTabKeyNavigation(false);

    vsBtns = new QFrame(vsBtm);
    vsBtns->setObjectName(QStringLiteral("vsBtns"));
    vsBtns->setFrameShape(QFrame::Panel);
    vsBtns->setFrameShadow(QFrame::Raised);
    paintPanel(vsBtns);

    lblMsg = new QLabel(vsBtns);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // The message line is drawn red on white; showListState sets the red again each time it
    // writes.
    lblMsg->setAutoFillBackground(true);
    QPalette msg = lblMsg->palette();
    msg.setColor(QPalette::Window, Qt::white);
    msg.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblMsg->setPalette(msg);
    QFont msgFont(QStringLiteral("Arial"), 9, QFont::Bold);
    msgFont.setItalic(true);
    lblMsg->setFont(msgFont);

    pBar = new QProgressBar(vsBtns);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);

    Xpfra2 = new QFrame(vsBtns);
    Xpfra2->setObjectName(QStringLiteral("Xpfra2"));
    Xpfra2->setFrameShape(QFrame::StyledPanel);
    auto* period = new QHBoxLayout(Xpfra2);
    period->setContentsMargins(6, 2, 6, 2);
    auto* yearLabel = new QLabel(QStringLiteral("Current &Year :"), Xpfra2);
    period->addWidget(yearLabel);
    XpSpinYear = new QSpinBox(Xpfra2);
    XpSpinYear->setObjectName(QStringLiteral("XpSpinYear"));
    XpSpinYear->setToolTip(QStringLiteral(" Select Year "));
    QFont yearFont = XpSpinYear->font();
    yearFont.setBold(true);
    XpSpinYear->setFont(yearFont);
    QPalette yearPal = XpSpinYear->palette();
    yearPal.setColor(QPalette::Text, QColor(192, 0, 0));
    XpSpinYear->setPalette(yearPal);
    period->addWidget(XpSpinYear);
    period->addSpacing(12);
    auto* monthLabel = new QLabel(QStringLiteral("M&onth : "), Xpfra2);
    period->addWidget(monthLabel);
    XpSpinMonth = new QSpinBox(Xpfra2);
    XpSpinMonth->setObjectName(QStringLiteral("XpSpinMonth"));
    XpSpinMonth->setToolTip(QStringLiteral(" Select Month "));
    XpSpinMonth->setRange(1, 12);
    yearLabel->setBuddy(XpSpinYear);
    monthLabel->setBuddy(XpSpinMonth);
    // The list of a month is not built for each digit on the way.
    lib::TakeTypedPeriodWhole(XpSpinYear, XpSpinMonth);
    period->addWidget(XpSpinMonth);
    lblMonths = new QLabel(Xpfra2);
    lblMonths->setObjectName(QStringLiteral("lblMonths"));
    lblMonths->setAutoFillBackground(true);
    QPalette monthPal = lblMonths->palette();
    monthPal.setColor(QPalette::Window, QColor(255, 255, 192));
    lblMonths->setPalette(monthPal);
    lblMonths->setMinimumWidth(px(1500));
    lblMonths->setAlignment(Qt::AlignCenter);
    lblMonths->setFont(yearFont);
    period->addWidget(lblMonths);
    period->addSpacing(12);
    lblHint = new QLabel(Xpfra2);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    period->addWidget(lblHint, 1);
    chkDesk = new QCheckBox(Xpfra2);
    chkDesk->setObjectName(QStringLiteral("chkDesk"));
    period->addWidget(chkDesk);

    cmdStart = new QPushButton(vsBtns);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdSave = new QPushButton(vsBtns);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Close   "), vsBtns);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to Main Screen"));

    // Close goes through closeEvent, so while a step runs the close is held back rather than made.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // valueChanged also fires from load's setRange and setValue; settingPeriod_ and loaded_ make
    // monthChanged and yearChanged ignore those calls.
    connect(XpSpinMonth, &QSpinBox::valueChanged, this, &ReportFrame::monthChanged);
    connect(XpSpinYear, &QSpinBox::valueChanged, this, &ReportFrame::yearChanged);
    // Once the window has loaded, each focus on the grid scrolls it back to the top-left and puts
    // the active cell at row 5, column 1.
    f1->events().GotFocus = [this] {
        if (!loaded_)
            return;
        f1Book.SetTopRow(1);
        f1Book.SetLeftCol(1);
        f1Book.SetActiveCell(5, 1);
    };
}

void ReportFrame::showEvent(QShowEvent* event) {
    // The load runs once, before the base show event, so the window first appears already sized,
    // placed and filled.
    if (!loaded_)
        load();
    QDialog::showEvent(event);
}

void ReportFrame::load() {
    // loaded_ is set first so that a second show never runs the load again.
    loaded_ = true;
    shell::ProgramState& s = shell::state();
    setWindowTitle(QStringLiteral(" "));
    loadOwnContent();
    resize(px(sizes_.startWidth), px(sizes_.startHeight));
    lib::CenterForm(this);
    // The window is centred, then moved to the top edge of the screen, keeping its centred x.
    move(x(), 0);
    // The calc files are listed once per opening; every later build and stamp works from this
    // list.
    files_ = ListCalcFiles(s.CalcPath, s.CalcFileExt);
    const QDate today = lib::Today();
    s.CurYear = today.year();
    s.CurMonth = s.ShownMonth = today.month();
    const YearRange years = RegisterYearRange(s.CurYear);
    // settingPeriod_ is held across both setValue calls so that no list is built before the first
    // activation.
    settingPeriod_ = true;
    XpSpinYear->setRange(years.low, years.high);
    XpSpinYear->setValue(s.CurYear);
    XpSpinMonth->setValue(s.CurMonth);
    settingPeriod_ = false;
    lblMonths->setText(s.MonthNameUC[s.CurMonth]);
    SetUpTabOrder();
    StyleExcelButtons();
    ArrangeExcelControls();
    ResetProgressBar();
    // The derived window prepares its template last, after the controls are laid out and the bar
    // is reset.
    prepareTemplate();
}

void ReportFrame::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The crew list is built when the window first becomes active; a window that opens another
    // one calls Activated again when that one has closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        Activated();
    }
}

void ReportFrame::Activated() {
    // activating_ stops a re-entry from the processEvents call below, and a running step refuses
    // it.
    if (activating_ || busy_.busy())
        return;
    activating_ = true;
    {
        auto scope = busyScope();
        lblMsg->clear();
        // Pending events run so the cleared message line repaints before the build.
        QCoreApplication::processEvents();
        // Listed for the month shown; Start lists them again for the month it builds. The
        // register's crew without a workbook are listed even when no calc file is.
        buildList();
        ShowProgress(100);
        // Without a crew file or register member to report only Close works; a month without
        // crew, or with more than the report holds, leaves the period free, so that a month
        // whose list fits can be chosen.
        const bool noCrewFile = std::none_of(files_.begin(), files_.end(), [](const QString& name) {
            return IsListedCrewFile(name);
        });
        // The lock needs both an empty list and no listed crew file: a register member without a
        // workbook keeps the list from being Empty, so the window stays open to him.
        if (list_.state() == ReportCrewList::State::Empty && noCrewFile) {
            Lock();
            f1Book.SetActiveCell(1, 30);
        } else {
            showListState();
            list_.tellTooManyOnce();
        }
    }
    activating_ = false;
    // The focus goes to the grid only while the window is still active and the grid is on; Lock
    // turns the grid off.
    if (isActiveWindow() && f1->isEnabled())
        f1->setFocus();
}

CrewListResult ReportFrame::buildList() {
    // A shorter list than the last one leaves none of the last one's rows behind.
    f3.SetSheet(crewlist::kSheet);
    f3.ClearRange(1, 1, kListRoom, DepartmentListColumns().sortLastCol, 3);
    // Rows are cleared even when no build may run, so a refused or stopped state shows no list;
    // the empty CrewListResult is then returned.
    if (!list_.mayBuild() || listIncomplete())
        return {};
    const shell::ProgramState& s = shell::state();
    const QDate monthEnd = MonthEnd(s.CurYear, s.CurMonth);
    // The named and kept collections are shared by every build of this opening, and progress
    // reaches the bar through the callback.
    const CrewListResult built = BuildCrewList(
        files_, f2, f3, DepartmentListColumns(), [this](int p) { ShowProgress(p); },
        CrewListScope{monthEnd, &named_, &kept_});
    // A stopped build has rows of the crew read before the stop; they are cleared again.
    if (built.stopped)
        f3.ClearRange(1, 1, kListRoom, DepartmentListColumns().sortLastCol, 3);
    // The list keeps the result and its stamp, which ListCrewForStart compares to decide whether
    // to build again.
    list_.took(built, built.stamp);
    return built;
}

bool ReportFrame::ListCrewForStart() {
    const shell::ProgramState& s = shell::state();
    // Read again only when the files or the month differ from the last list's.
    if (list_.needsBuild(CrewListStamp(files_, MonthEnd(s.CurYear, s.CurMonth)))) {
        buildList();
        ShowProgress(100);
    }
    showListState();
    // The answer is the list's own rule, given after the message line and buttons show it.
    return list_.mayStart();
}

bool ReportFrame::RefuseIncompleteList() {
    if (!listIncomplete())
        return false;
    showListState();
    // The message is told where the build stopped.
    TellCrewListIncomplete(list_.stoppedAt());
    return true;
}

bool ReportFrame::MayGiveOutPapers() {
    showListState();
    const shell::ProgramState& s = shell::state();
    // The month is bounded to 1..12 before indexing; the list is given the month name, a space and
    // the year.
    return list_.mayGiveOutPapers(s.MonthNameUC[qBound(1, s.CurMonth, 12)] + QLatin1Char(' ') +
                                  QString::number(s.CurYear));
}

void ReportFrame::startRan() {
    // The list records that Start ran for the month shown, which its rule for Save depends on.
    list_.started();
    showListState();
}

void ReportFrame::showListState() {
    QPalette pal = lblMsg->palette();
    // The text is set red each time, whatever colour the line had before.
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblMsg->setPalette(pal);
    lblMsg->setText(list_.line());
    applyListControls();
}

void ReportFrame::applyListControls() {
    // A window's own rule for Save follows (periodChanged).
    const ReportCrewList::Controls c = list_.controls();
    cmdStart->setEnabled(c.start);
    cmdSave->setEnabled(c.save);
    chkDesk->setEnabled(c.save);
    XpSpinMonth->setEnabled(c.spinners);
    XpSpinYear->setEnabled(c.spinners);
}

void ReportFrame::Lock() {
    list_.lock();
    // The grid and its book go off here as well; applyListControls, called by showListState, sets
    // only the buttons, the Desktop box and the spinners.
    EnableExcelControls(false);
    showListState();
}

void ReportFrame::EnableExcelControls(bool on) {
    // cmdExit is not in the list, so Close keeps working.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdStart, cmdSave, chkDesk, XpSpinMonth, XpSpinYear, f1})
        w->setEnabled(on);
    f1Book.SetEnabled(on);
}

void ReportFrame::monthChanged(int month) {
    if (settingPeriod_ || !loaded_)
        return;
    shell::ProgramState& s = shell::state();
    // Both the built month and the shown month follow the spinner.
    s.CurMonth = s.ShownMonth = month;
    lblMonths->setText(s.MonthNameUC[qBound(1, month, 12)]);
    // A workbook of two or more sheets goes back to the start of sheet 2.
    if (f1Book.NumSheets() >= 2)
        lib::GotoSheetStart(f1Book, 2);
    // The list is told of the change first, so the Start of the previous month no longer lets Save
    // give out papers.
    list_.monthChanged();
    // The crew list follows the month: who was aboard in it.
    if (!locked() && !busy_.busy()) {
        auto scope = busyScope();
        buildList();
        ShowProgress(100);
    }
    showListState();
    // The derived window's reaction comes last, after the year, the month and the list state are
    // set.
    periodChanged();
}

void ReportFrame::yearChanged(int year) {
    if (settingPeriod_ || !loaded_)
        return;
    shell::state().CurYear = year;
    // A year change rebuilds through monthChanged with the month the spinner holds.
    monthChanged(XpSpinMonth->value());
}

void ReportFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeExcelControls();
}

void ReportFrame::closeEvent(QCloseEvent* event) {
    // A refused close is remembered by busy_ and made when the running step ends.
    if (!busy_.allowClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ReportFrame::ArrangeExcelControls() {
    vsBtm->setGeometry(rect());
    // Every offset below is in twips and becomes pixels through px. The grid starts at 540 and is
    // H - 1920 high, so it ends at H - 1380, 60 twips above vsBtns at H - 1320, which ends 120
    // above the bottom.
    const int W = width() * lib::kTwipsPerPixel;
    const int H = height() * lib::kTwipsPerPixel;
    vsPnl1->setGeometry(px(120), px(120), px(W - 240), px(420));
    f1->setGeometry(px(120), px(540), px(W - 240), px(H - 1920));
    vsBtns->setGeometry(px(120), px(H - 1320), px(W - 240), px(1200));
    lblMsg->setGeometry(px(75), px(45), px(W - 390), px(300));
    pBar->setGeometry(px(3930), px(90), px(6405), px(210));
    Xpfra2->setGeometry(px(75), px(390), px(W - 390), px(420));
    cmdSave->setGeometry(px(75), px(840), px(1800), px(330));
    // Start is centred in vsBtns: half the strip's width W - 240, minus half its own 2100.
    cmdStart->setGeometry(px((W - 240) / 2 - 1050), px(840), px(2100), px(330));
    // Close ends at W - 330, leaving 90 twips before the right edge of the strip at W - 240.
    cmdExit->setGeometry(px(W - 1830), px(840), px(1500), px(330));
}

void ReportFrame::SetUpTabOrder() {
    // The panels take no focus, so Tab passes only through the controls.
    for (QWidget* w : std::initializer_list<QWidget*>{vsBtm, vsBtns, vsPnl1})
        w->setFocusPolicy(Qt::NoFocus);
    // Every control by Tab, in reading order: the grid, the period strip, then the buttons
    // from left to right.
    QWidget* const order[] = {f1, XpSpinYear, XpSpinMonth, chkDesk, cmdSave, cmdStart, cmdExit};
    // Each control is chained to the one before it, from the grid through to Close.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    lib::ReturnPressesFocusedButton(this);
}

void ReportFrame::StyleExcelButtons() {
    const QString& icon = shell::state().CursorIconFile;
    // Every control the user clicks shows the hand cursor from the program's cursor file.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExit, cmdStart, chkDesk, cmdSave,
                                                      XpSpinYear, XpSpinMonth, f1})
        lib::SetHandCursor(w, icon);
}

} // namespace reports
