/*
 * Builds and drives the viewer dialog's widgets around a CrewView, which does the grid logic. The
 * constructor loads the day grid's template, sizes the window from the screen, builds the
 * controls, wires their events, then opens on the crew list page with the table grids and bottom
 * panel hidden. Choosing a member runs CrewView's CheckChoice and LoadChoice in turn, with the
 * wait label and progress bar shown while loading_ is set. The day grid's focus, selection and
 * click handlers and both spinner handlers do nothing while loading_ is set or the table page is
 * hidden, and settingSpins_ keeps values set from code away from the spinner handlers.
 */
#include "workhours/viewer/view_crew_work.h"

#include "lib/button_keys.h"
#include "lib/clock.h"
#include "lib/period_keys.h"
#include "lib/window_helpers.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/page_texts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace workhours::viewer {

namespace {

const QColor kPanelColor(220, 220, 240); // colour value 15785180
constexpr int kOpa90LineHeight = 360;
constexpr int kWaitLabelWidth = 3735;

// Converts twips to whole pixels, rounding to nearest; at 15 twips per pixel, 2400 twips give 160
// pixels.
int px(double twips) {
    return int(std::lround(twips / lib::kTwipsPerPixel));
}

// Width and height are clamped at zero, so a window narrower than a control's fixed margins gives
// an empty widget rather than a negative size.
void place(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

// Without autoFillBackground a child widget does not paint its palette's Window colour, so the
// panel colour would not show.
void paintPanel(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, kPanelColor);
    widget->setPalette(pal);
}

// Panels take no focus, so Tab passes through them to the controls inside.
QFrame* makePanel(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    paintPanel(frame);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Months outside 1 to 12 give an empty label instead of reading MonthNameUC out of range.
QString monthName(int month) {
    return month >= 1 && month <= 12 ? shell::state().MonthNameUC[month] : QString();
}

} // namespace

const QString ViewCrewWork::kCaptionPrefix = QStringLiteral("   VIEW  CREW WORKING REST HOURS : ");

// view_ keeps references to the three books, which are declared before it in the class and so are
// built first.
ViewCrewWork::ViewCrewWork(QWidget* parent) : QDialog(parent), view_(f1Book_, f2Book_, f3Book_) {
    setObjectName(QStringLiteral("ViewCrewWork"));
    setWindowTitle(QString());
    paintPanel(this); // vsBtm
    shell::ProgramState& s = shell::state();

    // Without the template the constructor stops here: no controls exist, templateLoaded_ stays
    // false, and showEvent and resizeEvent skip their work.
    if (shell::LoadFormTemplate(f1Book_, shell::kViewWrkTblTemplate, shell::TemplateUse::Window) !=
        shell::TemplateLoad::Loaded)
        return;
    templateLoaded_ = true;

    int screenWidth = 0, screenHeight = 0;
    // The return value is twips per pixel, so the products give the screen size in twips that
    // ViewSizesFor expects.
    const int tpp = lib::GetScreenPixels(screenWidth, screenHeight);
    sizes_ = ViewSizesFor(screenWidth * tpp, screenHeight * tpp, s.ScreenClass);

    view_.SetUpViewGrids();
    buildControls();
    connectEvents();

    setFixedWidth(px(sizes_.TableWidth));
    setMinimumHeight(px(sizes_.MinHeight));
    setMaximumHeight(px(sizes_.MaxHeight));
    resize(px(sizes_.TableWidth), px(sizes_.StartHeight));
    lib::ReturnPressesFocusedButton(this);
    // Centred first, then moved to the top of the screen while keeping the centred x.
    lib::CenterForm(this);
    move(x(), 0);

    const QDate today = lib::Today();
    s.CurYear = today.year();
    s.CurMonth = today.month();
    s.ShownMonth = s.CurMonth;
    // The handlers would return anyway here because the table page is not shown yet; settingSpins_
    // keeps them out regardless.
    settingSpins_ = true;
    // The range always contains the clock's year: a year of 1850 would give 1850 to 2099, and 2105
    // would give 1900 to 2105.
    XpSpinYear_->setRange(std::min(s.CurYear, 1900), std::max(s.CurYear, 2099));
    XpSpinYear_->setValue(s.CurYear);
    XpSpinMonth_->setValue(s.CurMonth);
    settingSpins_ = false;
    lblMonths_->setText(monthName(s.CurMonth));

    page_->refresh(today);
    XplblDate2_->setText(page_->dateLabel()->text());
    lblOpa90_->setText(pagetexts::Opa90LineText());
    // The table page's labels, bottom panel and grids start hidden, because the window opens on
    // the crew list.
    XplblMonth_->hide();
    XplblDate2_->hide();
    showBottomPanel(false);
    showTableGrids(false);
    arrangeViewControls();
}

// The SheetViews are Qt children of the dialog; left to QDialog's destructor they would be freed
// only after the book members they show are destroyed.
ViewCrewWork::~ViewCrewWork() {
    // The grids go before the books they show.
    delete f1_;
    delete f2_;
    delete f3_;
}

// f3, both date labels, lblMsg and the spinner frame are children of vsPnl2, so
// arrangeViewControls places them from that panel's corner, not the dialog's.
void ViewCrewWork::buildControls() {
    const QString& hand = shell::state().CursorIconFile;

    f2_ = new sheet::SheetView(f2Book_, this);
    f2_->setObjectName(QStringLiteral("f2"));
    // Only the day grid f1 takes focus; the header strip and status strip only show values.
    f2_->setFocusPolicy(Qt::NoFocus);
    f1_ = new sheet::SheetView(f1Book_, this);
    f1_->setObjectName(QStringLiteral("f1"));
    lib::SetHandCursor(f1_, hand);

    page_ = new CrewListPage(QStringLiteral("View Crew Work / Rest"), QStringLiteral("Hour Table"),
                             this);
    page_->resetOnFocusLost = true;
    page_->closeButton()->setText(QStringLiteral("&Close") + QString(25, u' '));
    page_->closeButton()->setToolTip(QStringLiteral("Click to \nExit to Main Screen"));
    lib::SetHandCursor(page_->closeButton(), hand);
    lib::SetHandCursor(page_->menuView(), hand);
    lblOpa90_ = makeLabel(nullptr, QStringLiteral("lblOpa90"));
    page_->setOptionLine(lblOpa90_, kOpa90LineHeight);

    vsPnl2_ = makePanel(this, QStringLiteral("vsPnl2"));
    f3_ = new sheet::SheetView(f3Book_, vsPnl2_);
    f3_->setObjectName(QStringLiteral("f3"));
    f3_->setFocusPolicy(Qt::NoFocus);
    XplblMonth_ = makeLabel(vsPnl2_, QStringLiteral("XplblMonth"));
    XplblDate2_ = makeLabel(vsPnl2_, QStringLiteral("XplblDate2"));
    for (QLabel* label : {XplblMonth_, XplblDate2_}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    XplblDate2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    vsBtns_ = makePanel(vsPnl2_, QStringLiteral("vsBtns"));
    vsBtns_->setFrameShape(QFrame::StyledPanel);
    Xpfra2_ = makePanel(vsBtns_, QStringLiteral("Xpfra2"));
    auto* row = new QHBoxLayout(Xpfra2_);
    row->setContentsMargins(4, 0, 4, 0);
    XpSpinYear_ = new QSpinBox(Xpfra2_);
    XpSpinYear_->setObjectName(QStringLiteral("XpSpinYear"));
    XpSpinYear_->setToolTip(QStringLiteral(" Select Year "));
    XpSpinMonth_ = new QSpinBox(Xpfra2_);
    XpSpinMonth_->setObjectName(QStringLiteral("XpSpinMonth"));
    XpSpinMonth_->setToolTip(QStringLiteral(" Select Month "));
    XpSpinMonth_->setRange(1, 12);
    lib::TakeTypedPeriodWhole(XpSpinYear_, XpSpinMonth_);
    for (QSpinBox* spin : {XpSpinYear_, XpSpinMonth_}) {
        spin->setFocusPolicy(Qt::StrongFocus);
        lib::SetHandCursor(spin, hand);
    }
    lblMonths_ = makeLabel(Xpfra2_, QStringLiteral("lblMonths"));
    lblMonths_->setMinimumWidth(px(1200));
    QLabel* yearLabel =
        makeLabel(Xpfra2_, QStringLiteral("lblYear"), QStringLiteral("Current &Year :"));
    // The buddies let Alt+Y and Alt+O move the focus to the year and month spinners.
    yearLabel->setBuddy(XpSpinYear_);
    QLabel* monthLabel =
        makeLabel(Xpfra2_, QStringLiteral("lblMonth"), QStringLiteral("M&onth : "));
    monthLabel->setBuddy(XpSpinMonth_);
    row->addWidget(yearLabel);
    row->addWidget(XpSpinYear_);
    row->addSpacing(12);
    row->addWidget(monthLabel);
    row->addWidget(XpSpinMonth_);
    row->addWidget(lblMonths_);
    row->addStretch();

    cmdMenu_ = new QPushButton(QStringLiteral("Crew &Menu"), vsBtns_);
    cmdMenu_->setObjectName(QStringLiteral("cmdMenu"));
    cmdMenu_->setToolTip(QStringLiteral("Click to\nExit to Crew Menu"));
    lib::SetHandCursor(cmdMenu_, hand);

    lblMsg_ = makeLabel(vsPnl2_, QStringLiteral("lblMsg"));
    lblMsg_->hide();
    XpLblWrn_ = makeLabel(this, QStringLiteral("XpLblWrn"),
                          QStringLiteral("Please Wait while Loading Data ..."));
    XpLblWrn_->setAlignment(Qt::AlignCenter);
    {
        QFont bold = XpLblWrn_->font();
        bold.setBold(true);
        XpLblWrn_->setFont(bold);
        QPalette pal = XpLblWrn_->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        XpLblWrn_->setPalette(pal);
    }
    XpLblWrn_->hide();
    // The range matches CrewView's progress percent; showProgress hides the bar once it reaches
    // 100.
    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setRange(0, 100);
    pBar_->hide();

    // The crew list page covers the table page's grids.
    page_->raise();
    // The wait label and progress bar go above the list page too, so they stay visible over it
    // during a load.
    XpLblWrn_->raise();
    pBar_->raise();
}

void ViewCrewWork::connectEvents() {
    page_->LoadRequested = [this] { chooseCrew(); };
    // Any other key or object takes the choice's first step only.
    page_->OtherInput = [] { CrewView::StartChoice(); };
    connect(page_->closeButton(), &QPushButton::clicked, this, &QDialog::close);
    connect(cmdMenu_, &QPushButton::clicked, this, [this] { showCrewMenu(); });
    // Changes made while settingSpins_ is set come from the constructor, setYearSpin or
    // setMonthSpin and are not treated as the user's choice.
    connect(XpSpinMonth_, &QSpinBox::valueChanged, this, [this](int month) {
        if (!settingSpins_)
            onMonthSpin(month);
    });
    connect(XpSpinYear_, &QSpinBox::valueChanged, this, [this](int year) {
        if (!settingSpins_)
            onYearSpin(year);
    });

    // Grid events are ignored while the crew list is shown or a load runs, so CrewView never works
    // on half-filled grids.
    sheet::SheetViewEvents& ev = f1_->events();
    ev.GotFocus = [this] {
        if (TablePageShown_ && !loading_)
            setMonthLabel(view_.FocusReturned());
    };
    ev.SelectionChange = [this] {
        if (TablePageShown_ && !loading_)
            setMonthLabel(view_.CursorMoved());
    };
    ev.CellClick = [this](int row, int col) {
        if (!TablePageShown_ || loading_)
            return;
        // A null string means the click was outside the day rows; an empty but non-null text still
        // replaces the label.
        const QString label = view_.CellClicked(row, col);
        if (!label.isNull())
            setMonthLabel(label);
    };
    // Nothing typed into the viewer is kept.
    ev.StartCellEdit = [](bool& cancel) { cancel = true; };
    view_.setProgress([this](int percent) { showProgress(percent); });
}

// A second request during a load is dropped. Refusals from CheckChoice leave the window as it was;
// only a Loaded outcome from LoadChoice sets the caption to the member's name, syncs both spinners
// and switches to the table page.
void ViewCrewWork::chooseCrew() {
    if (loading_)
        return;
    CrewView::StartChoice();
    const shell::ProgramState& s = shell::state();
    CrewView::Choice choice;
    // Loaded from CheckChoice means the checks passed and LoadChoice may run.
    if (view_.CheckChoice(page_->menu(), page_->menu().Row(), choice) != ChooseOutcome::Loaded)
        return;
    loading_ = true;
    XpLblWrn_->show();
    // LoadChoice calls showProgress, which processes pending non-input events, so closeEvent can
    // run inside this call and only sets closePending_; the close is carried out below before any
    // table is shown.
    const ChooseOutcome outcome = view_.LoadChoice(choice);
    XpLblWrn_->hide();
    pBar_->hide();
    loading_ = false;
    if (closePending_) {
        close();
        return;
    }
    if (outcome != ChooseOutcome::Loaded)
        return;
    setWindowTitle(kCaptionPrefix + QStringLiteral(" CREW NAME :  ") +
                   s.CrewLastName.value(view_.CrewIndex));
    setYearSpin();
    setMonthSpin();
    showViewTable();
    returnToDayGrid();
}

void ViewCrewWork::showProgress(int percent) {
    // Values above 100 are clamped, so any report of 100 or more hides the bar.
    percent = std::min(percent, 100);
    pBar_->setValue(percent);
    pBar_->setVisible(percent < 100);
    // Paint the bar, but take no input while the grids are half loaded.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ViewCrewWork::setYearSpin() {
    settingSpins_ = true;
    // The range is set before the value, so CurYear is not clamped to the previous member's range;
    // setRange may itself clamp and emit valueChanged, which settingSpins_ also silences.
    XpSpinYear_->setRange(view_.SpinYearMin, view_.SpinYearMax);
    XpSpinYear_->setValue(shell::state().CurYear);
    settingSpins_ = false;
}

void ViewCrewWork::setMonthSpin() {
    settingSpins_ = true;
    XpSpinMonth_->setRange(1, 12);
    XpSpinMonth_->setValue(shell::state().CurMonth);
    settingSpins_ = false;
    lblMonths_->setText(monthName(shell::state().CurMonth));
}

// CrewView moves the cursor to the month's first day; the month name and the day grid's focus
// follow.
void ViewCrewWork::onMonthSpin(int month) {
    if (loading_ || !TablePageShown_)
        return;
    view_.MonthChanged(month);
    lblMonths_->setText(monthName(month));
    returnToDayGrid();
}

void ViewCrewWork::onYearSpin(int year) {
    if (loading_ || !TablePageShown_)
        return;
    view_.YearChanged(year);
    // After the year step the month step runs with the spinner's current month, so lblMonths, the
    // cursor and focus update as for a month change.
    onMonthSpin(XpSpinMonth_->value());
}

void ViewCrewWork::returnToDayGrid() {
    setMonthLabel(view_.FocusReturned());
    // Focus returns to f1 only when neither spinner holds it, so a user still stepping a spinner
    // keeps it.
    if (!lib::PeriodBoxHasFocus(XpSpinYear_, XpSpinMonth_))
        f1_->setFocus();
}

void ViewCrewWork::setMonthLabel(const QString& text) {
    XplblMonth_->setText(text);
}

void ViewCrewWork::showViewTable() {
    // TablePageShown_ is the flag every grid and spinner handler tests before acting.
    TablePageShown_ = 1;
    page_->hide();
    showTableGrids(true);
    showBottomPanel(true);
    f3_->show();
    XplblMonth_->show();
    XplblDate2_->show();
}

// The grids keep the loaded table but are hidden, and TablePageShown_ = 0 leaves the grid and
// spinner handlers idle until the next load.
void ViewCrewWork::showCrewMenu() {
    setWindowTitle(kCaptionPrefix);
    showBottomPanel(false);
    page_->show();
    showTableGrids(false);
    TablePageShown_ = 0;
    XplblMonth_->hide();
    XplblDate2_->hide();
    page_->menuView()->setFocus();
}

void ViewCrewWork::showBottomPanel(bool shown) {
    vsPnl2_->setVisible(shown);
}

// The day grids wait hidden under the crew list, so that neither the first focus nor Tab
// lands on a grid the user cannot see.
void ViewCrewWork::showTableGrids(bool shown) {
    f1_->setVisible(shown);
    f2_->setVisible(shown);
}

void ViewCrewWork::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window opens on the crew list: Down and Return choose a member at once.
    if (templateLoaded_ && !TablePageShown_)
        page_->menuView()->setFocus();
}

void ViewCrewWork::closeEvent(QCloseEvent* event) {
    if (loading_) {
        // The load ends first; the window closes right after it.
        closePending_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ViewCrewWork::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Nothing is laid out before the template loads, because the controls are never built then.
    if (!templateLoaded_)
        return;
    const bool listShown = TablePageShown_ == 0;
    if (listShown)
        page_->setTitlesVisible(false);
    arrangeViewControls();
    if (listShown)
        page_->setTitlesVisible(true);
}

// Lays out every control in twips from the dialog's pixel size converted back; at w = 15000 and h
// = 10200, f1 spans 2400 to 8400 under the 2295-tall header strip, and vsPnl2 runs from 8520 to
// 10080, 120 above the bottom.
void ViewCrewWork::arrangeViewControls() {
    const double w = std::round(width() * double(lib::kTwipsPerPixel));
    const double h = std::round(height() * double(lib::kTwipsPerPixel));
    place(page_, 120, 120, w - 240, h - 1200);
    place(f2_, 120, 120, w - 240, 2295);
    place(f1_, 120, 2400, w - 240, h - 4200);
    place(vsPnl2_, 120, h - 1680, w - 240, 1560);
    place(f3_, 60, 60, w - 360, 525);
    place(XplblMonth_, 60, 645, w - 2610, 270);
    // Wide enough for the whole date text; it ends where the month label's room ends.
    place(XplblDate2_, w - 3060, 645, 2790, 270);
    place(vsBtns_, 60, 975, w - 360, 540);
    place(Xpfra2_, 60, 60, 6000, 420);
    place(cmdMenu_, w - 1980, 60, 1500, 420);
    // The wait label is centred over the width inside the margins: at w = 15000, 14760 / 2 -
    // 1867.5 = 5512.5, which std::round takes to 5513.
    place(XpLblWrn_, std::round((w - 240) / 2 - kWaitLabelWidth / 2.0), h - 1020, kWaitLabelWidth,
          240);
    place(pBar_, 120, h - 720, w - 360, 300);
}

} // namespace workhours::viewer
