/*
 * The modal rest hours report window pairs a crew list page with a sheet view of the monthly
 * record form, a button bar and year and month spinners. The constructor sizes the window from the
 * screen in twips, builds the controls, then load() reads the form and stops early when
 * MonthlyRecord::LoadForm fails. Choosing a crew member hides the list and shows the form at page
 * 1. Spinner changes write the shared program state's CurYear, CurMonth and ShownMonth and copy
 * the month again. After each copy the record's crew list and stamp go to list_, whose controls
 * decide which buttons and spinners are enabled; settingPeriod_ keeps spinner values set by code
 * from being handled as user input.
 */
#include "reports/monthly_record/print_work_rpt.h"

#include "lib/button_keys.h"
#include "lib/clock.h"
#include "lib/period_keys.h"
#include "lib/sheet_view.h"
#include "lib/window_helpers.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/page_texts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace reports {

namespace {

// Converts twips to pixels by integer division, so any remainder is dropped; with 15 twips per
// pixel, 1500 twips give 100 pixels and 1510 give 100 too.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

// Zoom bounds in percent; the zoom spinner is ranged to them and its value is clamped into them
// again before it reaches the book.
constexpr int kZoomMin = 80, kZoomMax = 100;

// Each button gets an object name so it can be found by name, and StrongFocus lets both Tab and a
// click give it focus.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

// busy_ starts with no base widget and is replaced in buildControls once the base exists.
PrintWorkRpt::PrintWorkRpt(QWidget* parent) : QDialog(parent), busy_(this, nullptr) {
    setObjectName(QStringLiteral("PrintWorkRpt"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);

    int width = 0, height = 0;
    lib::GetScreenPixels(width, height);
    // Sizes are kept in twips, as ArrangeReportControls uses them. With 768 pixel rows at 15 twips
    // per pixel, screenH is 11520, so maxHeight_ is 10620 (7920 when ScreenClass is 4).
    // startHeight_ is then 9660 and minHeight_ 9000.
    const int screenW = width * lib::kTwipsPerPixel, screenH = height * lib::kTwipsPerPixel;
    maxHeight_ = shell::state().ScreenClass == 4 ? screenH - 3600 : screenH - 900;
    maxWidth_ = screenW - 120;
    // Each minimum is capped by its maximum, so a small screen never asks for a minimum above the
    // maximum.
    minWidth_ = std::min(14190, maxWidth_);
    startHeight_ = std::min(9660, maxHeight_);
    minHeight_ = std::min(9000, maxHeight_);
    setMinimumSize(px(minWidth_), px(minHeight_));
    setMaximumSize(px(maxWidth_), px(maxHeight_));

    buildControls();
    load();
}

PrintWorkRpt::~PrintWorkRpt() {
    // The report grid shows a book of this window: it goes first.
    f1->events() = {};
    // The view's handlers capture this and were emptied just above, so the view is deleted with no
    // handler into this window left on it.
    delete f1;
}

void PrintWorkRpt::buildControls() {
    auto* base = new QWidget(this);
    base->setObjectName(QStringLiteral("vsBtm"));
    base->setAutoFillBackground(true);
    QPalette pal = base->palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    base->setPalette(pal);
    // The dialog's only layout holds the base widget; every other control is placed by hand in
    // ArrangeReportControls.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(base);
    busy_ = ReportBusy(this, base);

    vsTop = new workhours::CrewListPage(QStringLiteral("Crew Work"),
                                        QStringLiteral("Rest Hours Report"), base);
    lblOpa90 = new QLabel;
    lblOpa90->setObjectName(QStringLiteral("lblOpa90"));
    vsTop->setOptionLine(lblOpa90, 360);
    // Loading a crew member first puts the period back to today, so each chosen member opens on
    // the current month.
    vsTop->LoadRequested = [this] {
        resetPeriod();
        chooseCrew();
    };
    vsTop->OtherInput = [this] { resetPeriod(); };
    connect(vsTop->closeButton(), &QPushButton::clicked, this, &QWidget::close);
    // On the crew list Tab goes from the list to Close and back.
    vsTop->menuView()->setTabKeyNavigation(false);
    vsTop->closeButton()->setFocusPolicy(Qt::StrongFocus);

    f1 = new sheet::SheetView(f1Book, base);
    f1->setObjectName(QStringLiteral("f1"));
    f1->hide();
    // The form is read, not typed into: Tab goes on to the buttons and the period.
    f1->setTabKeyNavigation(false);
    sheet::SheetViewEvents& ev = f1->events();
    // Every click is passed on; ToggleTick returns false and changes nothing for a cell that is
    // not a tick cell.
    ev.CellClick = [this](int row, int col) { record_.ToggleTick(row, col); };
    // Space on a tick box marks it or clears it, as a click does.
    ev.GridKeyPress = [this](int& key) {
        // The key is swallowed only when a tick was toggled, so Space on any other cell is handled
        // as usual.
        if (key == ' ' && record_.ToggleTick(f1Book.Row(), f1Book.Col()))
            key = 0;
    };
    // Cancelling every cell edit keeps the form read only; ticks change only through ToggleTick.
    ev.StartCellEdit = [](bool& cancel) { cancel = true; };
    // Each time the grid gets focus it scrolls back to the top left and puts the cursor on
    // cursorRow_ in column 1.
    ev.GotFocus = [this] {
        f1Book.SetTopRow(f1Book.MinRow());
        f1Book.SetLeftCol(1);
        f1Book.SetActiveCell(cursorRow_, 1);
    };

    vsBtns = new QFrame(base);
    vsBtns->setObjectName(QStringLiteral("vsBtns"));
    vsBtns->setFrameShape(QFrame::Panel);
    vsBtns->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(vsBtns);
    row->setContentsMargins(6, 2, 6, 2);
    cmdSave = button(QStringLiteral("&Save as Excel "), "cmdSave", vsBtns);
    cmdPg[0] = button(QStringLiteral(" Page &1 "), "cmdPg0", vsBtns);
    cmdPg[1] = button(QStringLiteral(" Page &2 "), "cmdPg1", vsBtns);
    cmdPrint = button(QStringLiteral("&Print"), "cmdPrint", vsBtns);
    XpSpinYear = new QSpinBox(vsBtns);
    XpSpinYear->setObjectName(QStringLiteral("XpSpinYear"));
    XpSpinYear->setToolTip(QStringLiteral(" Select Year "));
    XpSpinMonth = new QSpinBox(vsBtns);
    XpSpinMonth->setObjectName(QStringLiteral("XpSpinMonth"));
    XpSpinMonth->setToolTip(QStringLiteral(" Select Month "));
    XpSpinMonth->setRange(1, 12);
    lblMonths = new QLabel(vsBtns);
    lblMonths->setObjectName(QStringLiteral("lblMonths"));
    lblMonths->setMinimumWidth(px(1500));
    lblMonths->setAlignment(Qt::AlignCenter);
    lblMonths->setAutoFillBackground(true);
    QPalette monthPal = lblMonths->palette();
    monthPal.setColor(QPalette::Window, QColor(255, 255, 192));
    lblMonths->setPalette(monthPal);
    QFont bold = lblMonths->font();
    bold.setBold(true);
    lblMonths->setFont(bold);
    cmdMenu = button(QStringLiteral("Crew &Menu"), "cmdMenu", vsBtns);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPg[0], cmdPg[1], cmdPrint})
        row->addWidget(w);
    row->addSpacing(16);
    auto* yearLabel = new QLabel(QStringLiteral("&Year :"), vsBtns);
    yearLabel->setBuddy(XpSpinYear);
    row->addWidget(yearLabel);
    row->addWidget(XpSpinYear);
    auto* monthLabel = new QLabel(QStringLiteral("M&onth :"), vsBtns);
    monthLabel->setBuddy(XpSpinMonth);
    row->addWidget(monthLabel);
    row->addWidget(XpSpinMonth);
    // The month is not copied for each digit on the way.
    lib::TakeTypedPeriodWhole(XpSpinYear, XpSpinMonth);
    row->addWidget(lblMonths);
    row->addStretch(1);
    cmdMenu->setFixedWidth(px(1620));
    row->addWidget(cmdMenu);

    lblView = new QLabel(QStringLiteral("&Zoom :"), base);
    lblView->setObjectName(QStringLiteral("lblView"));
    XpSpinView = new QSpinBox(base);
    XpSpinView->setObjectName(QStringLiteral("XpSpinView"));
    XpSpinView->setSingleStep(5);
    XpSpinView->setSuffix(QStringLiteral(" %"));
    lblView->setBuddy(XpSpinView);
    // In reading order: the zoom above the form, the form, then the buttons and the period.
    QWidget::setTabOrder(XpSpinView, f1);
    QWidget::setTabOrder(f1, cmdSave);
    pBar = new QProgressBar(base);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);
    progress_.setBar(pBar);

    connect(cmdPg[0], &QPushButton::clicked, this, [this] {
        ShowReportPage(1);
        focusGrid();
    });
    connect(cmdPg[1], &QPushButton::clicked, this, [this] {
        ShowReportPage(2);
        focusGrid();
    });
    connect(cmdMenu, &QPushButton::clicked, this, &PrintWorkRpt::backToCrewList);
    // Save and Print act only when the list allows papers for the month shown; focus goes back to
    // the grid either way.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (mayGiveOutPapers())
            record_.SaveReportAsExcel();
        focusGrid();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        if (!mayGiveOutPapers()) {
            focusGrid();
            return;
        }
        {
            // The busy scope ends with this block, before the cursor is put back, so it covers
            // only the printing.
            auto scope = ReportBusy::Scope(busy_);
            record_.PrintReport(this);
        }
        f1Book.SetActiveCell(cursorRow_, 1);
        focusGrid();
    });
    lib::ReturnPressesFocusedButton(this);
    connect(XpSpinMonth, &QSpinBox::valueChanged, this, &PrintWorkRpt::monthChanged);
    connect(XpSpinYear, &QSpinBox::valueChanged, this, &PrintWorkRpt::yearChanged);
    // A value outside 80 to 100 reaches the book as the nearest bound.
    connect(XpSpinView, &QSpinBox::valueChanged, this,
            [this](int value) { f1Book.SetViewScale(std::clamp(value, kZoomMin, kZoomMax)); });
}

void PrintWorkRpt::load() {
    setWindowTitle(QStringLiteral(" "));
    lblOpa90->setText(workhours::pagetexts::Opa90LineText());
    // When no form can be loaded, the rest of the setup is skipped and the window is left unsized
    // and uncentred.
    formLoaded_ = record_.LoadForm();
    if (!formLoaded_)
        return;
    resize(px(minWidth_), px(startHeight_));
    lib::CenterForm(this);
    // Centred across the screen, then moved up to its top edge.
    move(x(), 0);
    page_ = 0;
    // 7 only until ShowReportPage sets the cursor row to the form's first day row.
    cursorRow_ = 7;
    resetPeriod();
    const shell::ProgramState& s = shell::state();
    // While settingPeriod_ is set, monthChanged and yearChanged return at once, so these values
    // copy no month. Each range is set before its value, so the value is bounded by that range.
    settingPeriod_ = true;
    XpSpinYear->setRange(2000, 2099);
    XpSpinYear->setValue(s.CurYear);
    XpSpinMonth->setValue(s.CurMonth);
    XpSpinView->setRange(kZoomMin, kZoomMax);
    settingPeriod_ = false;
    lblMonths->setText(s.MonthNameUC[s.CurMonth]);
    const QString& icon = s.CursorIconFile;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdMenu, cmdPrint, cmdPg[0], cmdPg[1], cmdSave, XpSpinYear,
                                         XpSpinMonth, XpSpinView, f1, vsTop->menuView()})
        lib::SetHandCursor(w, icon);
    lib::SetHandCursor(vsTop->closeButton(), icon);
    SetUpReportGrids();
    applyListControls();
    progress_.reset();
    vsTop->refresh(lib::Today());
    // The window opens on the crew list: the button bar and the zoom stay hidden and the list
    // titles wait for activation.
    vsBtns->hide();
    lblView->hide();
    XpSpinView->hide();
    vsTop->setTitlesVisible(false);
    ArrangeReportControls();
}

// Ship forms are given 65 rows and standard forms 45. The last column is 30 wide here and is
// widened to 240 when a page is shown.
void PrintWorkRpt::SetUpReportGrids() {
    lib::SetupSheetView(f1Book, 1);
    f1Book.SetViewScale(100);
    f1Book.SetMinRow(1);
    f1Book.SetMaxRow(record_.kind() == RecordFormKind::Ship ? 65 : 45);
    f1Book.SetMinCol(1);
    f1Book.SetMaxCol(kFormColumns);
    f1Book.SetColumnWidthOf(kFormColumns, 30);
    f1Book.SetActiveCell(1, 1);
}

// Writes today's year and month into the shared period and clears DataChanged and TableModified;
// the spinners are not touched.
void PrintWorkRpt::resetPeriod() {
    shell::ProgramState& s = shell::state();
    const QDate today = lib::Today();
    s.CurYear = today.year();
    s.CurMonth = s.ShownMonth = today.month();
    s.DataChanged = 0;
    s.TableModified = 0;
}

// Each time the window becomes active, the zoom goes back to 80 percent and the list titles are
// shown. On a ship form both page buttons are disabled, as only the standard form has a second
// page.
void PrintWorkRpt::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    settingPeriod_ = true;
    XpSpinView->setRange(kZoomMin, kZoomMax);
    XpSpinView->setValue(kZoomMin);
    settingPeriod_ = false;
    f1Book.SetViewScale(kZoomMin);
    vsTop->setTitlesVisible(true);
    if (record_.kind() == RecordFormKind::Ship) {
        cmdPg[0]->setEnabled(false);
        cmdPg[1]->setEnabled(false);
    }
}

void PrintWorkRpt::chooseCrew() {
    const shell::ProgramState& s = shell::state();
    const int i = vsTop->menu().Row();
    // The row must name a crew member and lie within 1 to CrewCount; any other row is ignored.
    if (workhours::crewmenu::NameOnRow(vsTop->menu(), i).isEmpty() || i < 1 || i > s.CrewCount)
        return;
    bool chosen = false;
    {
        auto scope = ReportBusy::Scope(busy_);
        // The busy scope covers only the choice and its copy; when ChooseCrew refuses or fails,
        // nothing else in the window changes.
        chosen = record_.ChooseCrew(i, [this](int p) { progress_.show(p); });
    }
    if (!chosen)
        return;
    settingPeriod_ = true;
    // The year spinner is ranged to the member's first and last years, and setValue clamps CurYear
    // into that range.
    XpSpinYear->setRange(s.CrewYearLow[i], s.CrewYearHigh[i]);
    XpSpinYear->setValue(s.CurYear);
    XpSpinMonth->setValue(s.CurMonth);
    settingPeriod_ = false;
    // A year outside his book shows as the nearest year of it: the form names what the spinners
    // show.
    if (XpSpinYear->value() != s.CurYear) {
        shell::state().CurYear = XpSpinYear->value();
        auto scope = ReportBusy::Scope(busy_);
        record_.ShowMonth([this](int p) { progress_.show(p); });
    }
    takeCopiedMonth();
    lblMonths->setText(s.MonthNameUC[s.CurMonth]);
    setWindowTitle(captionPrefix_ + QStringLiteral(" CREW NAME :  ") + s.CrewLastName[i]);
    ShowReportPage(1);
    focusGrid();
}

// page is 1 or 2 and page_ keeps it from 0. The standard form's page 2 starts at row 51. A ship
// form shows rows 1 to 61 on either page.
void PrintWorkRpt::ShowReportPage(int page) {
    vsTop->hide();
    f1->show();
    vsBtns->show();
    lblView->show();
    XpSpinView->show();
    pageFlag_ = 1;
    page_ = page - 1;
    const bool ship = record_.kind() == RecordFormKind::Ship;
    // The standard form's tick boxes take a click; the paper itself does not say so.
    f1->setToolTip(ship ? QString()
                        : QStringLiteral(" Click a box of the rules applied to mark it "));
    f1Book.SetMinRow(1);
    f1Book.SetMaxRow(ship ? 61 : kStandardFormRows);
    f1Book.SetMinCol(1);
    f1Book.SetMaxCol(kFormColumns);
    f1Book.SetColumnWidthOf(kFormColumns, 240);
    f1Book.SetTopRow(1);
    f1Book.SetLeftCol(1);
    cursorRow_ = record_.cells().firstDayRow;
    if (page == 2 && !ship)
        f1Book.SetMinRow(51);
    f1Book.SetActiveCell(cursorRow_, 1);
    f1->scrollToCell(cursorRow_, 1);
}

// pageFlag_ 0 marks the crew list as the view on show, against 1 set when a page is shown.
void PrintWorkRpt::backToCrewList() {
    setWindowTitle(captionPrefix_);
    vsBtns->hide();
    f1->hide();
    vsTop->show();
    pBar->hide();
    lblView->hide();
    XpSpinView->hide();
    pageFlag_ = 0;
    vsTop->menuView()->setFocus();
}

// One path for any period change: the shared state is set, list_ drops the month copied before,
// the month is copied again under the busy scope, and page 1 is shown.
void PrintWorkRpt::monthChanged(int month) {
    if (settingPeriod_)
        return;
    shell::ProgramState& s = shell::state();
    s.CurMonth = s.ShownMonth = month;
    // The month copied before is no longer the one shown: nothing of it is given out.
    list_.monthChanged();
    applyListControls();
    {
        auto scope = ReportBusy::Scope(busy_);
        record_.ShowMonth([this](int p) { progress_.show(p); });
    }
    takeCopiedMonth();
    // qBound keeps the label's month name index within 1 to 12.
    lblMonths->setText(s.MonthNameUC[qBound(1, month, 12)]);
    ShowReportPage(1);
}

// A year change copies again through monthChanged with the month on its spinner, so both spinners
// share one copy path.
void PrintWorkRpt::yearChanged(int year) {
    if (settingPeriod_)
        return;
    shell::state().CurYear = year;
    monthChanged(XpSpinMonth->value());
}

// The record's Start is the copy made on a choice or a month change: once it has ended the
// list holds the crew member for that month, and its papers may be given out when the
// department papers would lay him out.
void PrintWorkRpt::takeCopiedMonth() {
    // The list always takes the record's list and stamp, which are empty when no month is copied;
    // it is started only when a copied month exists.
    list_.took(record_.monthList(), record_.monthStamp());
    if (record_.copied())
        list_.started();
    applyListControls();
}

void PrintWorkRpt::applyListControls() {
    // Every period change and every copy ends here, so the buttons and spinners follow the list's
    // state.
    const ReportCrewList::Controls c = list_.controls();
    cmdSave->setEnabled(c.save);
    cmdPrint->setEnabled(c.print);
    XpSpinYear->setEnabled(c.spinners);
    XpSpinMonth->setEnabled(c.spinners);
}

bool PrintWorkRpt::mayGiveOutPapers() const {
    // The list decides from the month's name as the boxes show it, in the form "MARCH 2025".
    return list_.mayGiveOutPapers(record_.monthText());
}

void PrintWorkRpt::focusGrid() {
    if (f1->isVisible())
        f1->setFocus();
}

// The layout is worked out in twips and converted at the end. With W at 14190, the list and form
// area is 13950 twips wide and starts 420 twips down, below the zoom controls; the button bar is
// 540 twips high and sits 660 twips above the bottom.
void PrintWorkRpt::ArrangeReportControls() {
    const int W = width() * lib::kTwipsPerPixel;
    const int H = height() * lib::kTwipsPerPixel;
    const QRect area(px(120), px(420), px(W - 240), px(H - 1200));
    vsTop->setGeometry(area);
    f1->setGeometry(area);
    vsBtns->setGeometry(px(120), px(H - 660), px(W - 240), px(540));
    lblView->setGeometry(px(W - 1800), px(90), px(600), px(270));
    XpSpinView->setGeometry(px(W - 1200), px(60), px(1080), px(300));
    pBar->setGeometry(px(120), px(H - 480), px(W - 480), px(270));
}

void PrintWorkRpt::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeReportControls();
}

void PrintWorkRpt::closeEvent(QCloseEvent* event) {
    // A close asked for while busy_ does not allow it is ignored, and the window stays open.
    if (!busy_.allowClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace reports
