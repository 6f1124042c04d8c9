/*
 * Runs the crew work and rest hours input window: a crew list page and, once a crew member is
 * loaded, a table page of grids over the model's workbooks. The constructor loads the model first
 * and builds nothing when that fails; otherwise it builds both pages, forwards the input grid's
 * events to the model and gives the model callbacks for messages, progress and scrolling. Buttons,
 * spinners and the day popup menu call into the model and then hand the focus back to the grid.
 * Layout is worked out in twips from the window size and converted to pixels, and settingSpinners_
 * and changingPeriod_ keep spinner updates from re-entering a period change.
 */
#include "workhours/input_table/tbl_work_hours.h"

#include "lib/button_keys.h"
#include "lib/clock.h"
#include "lib/dates.h"
#include "lib/period_keys.h"
#include "lib/sheet_view.h"
#include "lib/window_helpers.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_header_strip.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/page_texts.h"
#include "workhours/crew_pages/status_strip_labels.h"
#include "workhours/errors_table/tbl_wrk_errors.h"
#include "workhours/exceptions/exception_viewer.h"
#include "workhours/input_table/small_windows.h"
#include "workhours/warn_report/warn_rpt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

namespace workhours {

namespace {

// Rounds to the nearest pixel instead of truncating; the double argument lets half-twip positions,
// such as the centred warning label's, be rounded once.
constexpr int px(double twips) {
    return int(std::lround(twips / lib::kTwipsPerPixel));
}

const QColor kPanelColor(220, 220, 240);
// Empty unless setPopupHookForTests fills it; when set, popUpMenu hands the built menu to it
// instead of showing it.
std::function<void(QMenu&)>& PopupHook() {
    static std::function<void(QMenu&)> hook;
    return hook;
}

// Red is read from the low byte, green from the next and blue from the third, so 0xFF0000 gives
// (0, 0, 255).
QColor ColourOf(sheet::Bgr bgr) {
    return QColor(int(bgr & 255), int((bgr >> 8) & 255), int((bgr >> 16) & 255));
}

void Paint(QWidget* w, const QColor& colour) {
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // widget.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Every tooltip starts with "Click to" on a line of its own.
    b->setToolTip(QStringLiteral("Click to\n") + tip);
    lib::SetHandCursor(b, shell::state().CursorIconFile);
    // Tab reaches every button; a click leaves the focus (and an open entry) where it is.
    b->setFocusPolicy(name == QLatin1String("cmdMenu") ? Qt::StrongFocus : Qt::TabFocus);
    return b;
}

// Lets pending events run while the table works; the user's input waits until the work is
// done, so that nothing re-enters it.
void YieldWithoutInput() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void TblWorkHours::setPopupHookForTests(std::function<void(QMenu&)> hook) {
    PopupHook() = std::move(hook);
}

TblWorkHours::TblWorkHours(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TblWorkHours"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    captionPrefix_ = QStringLiteral("   CREW WORKING REST HOURS  INPUT TABLE : ");
    setWindowTitle(QString());
    Paint(this, kPanelColor);

    // Size limits from the screen (twips).
    int screenW = 0, screenH = 0;
    lib::GetScreenPixels(screenW, screenH);
    const int twW = screenW * lib::kTwipsPerPixel, twH = screenH * lib::kTwipsPerPixel;
    // ScreenClass 4 leaves 3600 twips of screen height unused, any other class 900.
    const int maxHeight = shell::state().ScreenClass == 4 ? twH - 3600 : twH - 900;
    // When the maximum height is under 9660 twips, the minimum and start heights both equal it.
    const int minHeight = std::min(9660, maxHeight);
    const int startHeight = std::min(10200, maxHeight);
    const int tableWidth = std::min(twW - 60, 15000);
    // The width is fixed: minimum and maximum are both the table width, at most 15000 twips.
    setMinimumSize(px(tableWidth), px(minHeight));
    setMaximumSize(px(tableWidth), px(maxHeight));

    // Without a loaded model nothing else is built and loaded_ stays false; OpenTblWorkHours then
    // never shows the window, and arrange, resizeEvent and onActivate return early.
    loaded_ = model_.Load();
    if (!loaded_)
        return;
    buildCrewPage();
    buildTablePage();
    connectGrid();
    connectModel();
    resize(px(tableWidth), px(startHeight));
    lib::ReturnPressesFocusedButton(this);
    lib::CenterForm(this);
    // Keeps the centred x and moves the window to the top of the screen.
    move(x(), 0);

    const shell::ProgramState& s = shell::state();
    // settingSpinners_ makes changePeriod ignore the valueChanged signals these setValue calls
    // raise.
    settingSpinners_ = true;
    // The year range starts at the current year until setSpinners replaces it with the model's
    // first and last year.
    spinYear_->setRange(s.CurYear, 2099);
    spinYear_->setValue(s.CurYear);
    spinMonth_->setValue(s.CurMonth);
    settingSpinners_ = false;
    // MonthNameUC is read at 1-12, so the month is clamped before indexing.
    lblMonths_->setText(s.MonthNameUC[std::clamp(s.CurMonth, 1, 12)]);
    const QString date = pagetexts::CurrentDateText(lib::Today());
    lblDate2_->setText(date);
    crewPage_->refresh(lib::Today());
    // The crew page shows first, with its titles and the OPA 90 line hidden until onActivate shows
    // them.
    showTablePage(false);
    crewPage_->setTitlesVisible(false);
    vsOpa90_->setVisible(false);

    timer1_ = new QTimer(this);
    // A 30 ms tick drives onTimer's blinking of the save tag.
    timer1_->setInterval(30);
    connect(timer1_, &QTimer::timeout, this, &TblWorkHours::onTimer);
    timer1_->start();
    arrange();
}

// The grids go before the workbooks they show, and before the table whose events they call.
TblWorkHours::~TblWorkHours() {
    delete f1_;
    delete f2_;
    delete vsPnl2_;
}

void TblWorkHours::buildCrewPage() {
    crewPage_ = new CrewListPage(QStringLiteral("Crew Work / Rest Hours"),
                                 QStringLiteral("Input Table"), this);
    model_.f1Menu = &crewPage_->menu();
    // Loading a crew member reaches this window through the page's callback, not through a signal.
    crewPage_->LoadRequested = [this] { onLoadRequested(); };
    crewPage_->menuView()->setEscapeToWindow(true);
    // The close button closes the dialog, which goes through reject and so through the model's
    // MayClose check.
    connect(crewPage_->closeButton(), &QPushButton::clicked, this, &QDialog::close);

    const shell::ProgramState& s = shell::state();
    vsOpa90_ = new QFrame;
    vsOpa90_->setObjectName(QStringLiteral("vsOpa90"));
    Paint(vsOpa90_, kPanelColor);
    opa90Caption_ = new QLabel(QStringLiteral(" Apply OPA 90\u2013in US Waters :"), vsOpa90_);
    opa90Caption_->setGeometry(px(60), px(90), px(2900), px(270));
    const QStringList captions = {QStringLiteral("NO"), QStringLiteral("YES")};
    for (int i = 0; i < 2; ++i) {
        optOpa90_[i] = new QRadioButton(captions[i], vsOpa90_);
        optOpa90_[i]->setObjectName(QStringLiteral("optOpa90_%1").arg(i));
        optOpa90_[i]->setToolTip(QStringLiteral(" Select OPA Mode "));
        optOpa90_[i]->setGeometry(px(i == 0 ? 3000 : 4560), px(90), px(795), px(270));
        optOpa90_[i]->setFocusPolicy(Qt::TabFocus);
        lib::SetHandCursor(optOpa90_[i], s.CursorIconFile);
        // Index 0 is NO and 1 is YES; the clicked index is stored as Opa90Mode.
        connect(optOpa90_[i], &QRadioButton::clicked, this, [this, i] {
            shell::state().Opa90Mode = i;
            // A choice made by the keys keeps the focus on the options.
            if (!optOpa90_[0]->hasFocus() && !optOpa90_[1]->hasFocus())
                crewPage_->menuView()->setFocus();
        });
    }
    // Opa90Mode is clamped to 0 or 1 before it picks the button to check.
    optOpa90_[std::clamp(s.Opa90Mode, 0, 1)]->setChecked(true);
    // With OPA 90 disabled the line keeps its place but shows nothing: caption cleared, both
    // options hidden.
    if (s.Opa90Enabled == 0) {
        opa90Caption_->clear();
        optOpa90_[0]->hide();
        optOpa90_[1]->hide();
    }
    crewPage_->setOptionLine(vsOpa90_, 420);
}

void TblWorkHours::buildTablePage() {
    const shell::ProgramState& s = shell::state();
    headerstrip::LayCrewHeaderStrip(model_.f2, model_.f1);
    LayStatusStripLabels(model_.f3);
    // The one-row strip above the status strip: no headings, no scroll bars, no input.
    lib::SetupSheetView(model_.f4, 1);
    sheet::ViewOptions strip = model_.f4.view();
    strip.showVScrollBar = 0;
    strip.showHScrollBar = 0;
    model_.f4.setViewOptions(strip);
    model_.f4.SetEnabled(false);
    // No cell of the strip shows as selected.
    model_.f4.SetActiveCell(1, col::GridLastCol + 2);

    // Each view shows one of the model's books; f2 and the status strips never take focus, only f1
    // does.
    f2_ = new sheet::SheetView(model_.f2, this);
    f2_->setObjectName(QStringLiteral("f2"));
    f2_->setFocusPolicy(Qt::NoFocus);
    f1_ = new sheet::SheetView(model_.f1, this);
    f1_->setObjectName(QStringLiteral("f1"));
    // Escape outside an entry does in the grid what it does anywhere in the window.
    f1_->setEscapeToWindow(true);
    lib::SetHandCursor(f1_, s.CursorIconFile);
    // The input grid's view: its usable block follows the shown month.
    lib::SetupSheetView(model_.f1, 1);
    // The grid starts limited to one month's rows, kRowsPerMonth rows from kFirstDayRow, with the
    // cursor on the first day's duty number.
    model_.f1.SetMinRow(kFirstDayRow);
    model_.f1.SetMaxRow(kFirstDayRow + kRowsPerMonth - 1);
    model_.f1.SetMinCol(1);
    model_.f1.SetMaxCol(col::GridLastCol);
    model_.f1.SetViewScale(100);
    model_.f1.SetColumnWidthOf(col::GridLastCol, 60);
    model_.f1.SetTopRow(1);
    model_.f1.SetActiveCell(kFirstDayRow, col::DutyNo);

    vsPnl2_ = new QFrame(this);
    vsPnl2_->setObjectName(QStringLiteral("vsPnl2"));
    Paint(vsPnl2_, kPanelColor);
    f4_ = new sheet::SheetView(model_.f4, vsPnl2_);
    f4_->setObjectName(QStringLiteral("f4"));
    f4_->setFocusPolicy(Qt::NoFocus);
    f3_ = new sheet::SheetView(model_.f3, vsPnl2_);
    f3_->setObjectName(QStringLiteral("f3"));
    f3_->setFocusPolicy(Qt::NoFocus);
    cmdCheck_ =
        MakeButton(vsPnl2_, QStringLiteral("cmdCheck"), QStringLiteral(" Error Check ...  "),
                   QStringLiteral("Check Work/Rest Hours"));
    lblDate2_ = new QLabel(vsPnl2_);
    lblDate2_->setObjectName(QStringLiteral("XplblDate2"));
    pBar1_ = new QProgressBar(vsPnl2_);
    pBar1_->setObjectName(QStringLiteral("pBar1"));
    pBar1_->setRange(0, 100);
    pBar1_->setTextVisible(false);
    // The small progress bar and the save label stay hidden until showWaitProgress shows them.
    pBar1_->hide();
    lblSave_ = new QLabel(vsPnl2_);
    lblSave_->setObjectName(QStringLiteral("lblSave"));
    lblSave_->hide();
    cmdViewErrors_ = MakeButton(vsPnl2_, QStringLiteral("cmdViewErrors"),
                                QStringLiteral(" &View Work/Rest Hours Errors  "),
                                QStringLiteral("View Work/Rest Hours Errors"));
    lblMsg_ = new QLabel(vsPnl2_);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    vsBtns_ = new QFrame(vsPnl2_);
    vsBtns_->setObjectName(QStringLiteral("vsBtns"));
    Paint(vsBtns_, kPanelColor);
    vsBtns_->setFrameShape(QFrame::StyledPanel);
    cmdHelp_ = MakeButton(vsBtns_, QStringLiteral("cmdHelp"), QStringLiteral("&Help.."),
                          QStringLiteral("Read Help Instructions"));
    cmdHelp_->setGeometry(px(600), px(60), px(960), px(360));
    auto* spinFrame = new QFrame(vsBtns_);
    spinFrame->setGeometry(px(1680), px(60), px(4695), px(360));
    auto* yearLabel = new QLabel(QStringLiteral("Current &Year :"), spinFrame);
    yearLabel->setGeometry(0, 0, px(1200), px(360));
    spinYear_ = new QSpinBox(spinFrame);
    spinYear_->setObjectName(QStringLiteral("XpSpinYear"));
    // Initial range only; the constructor and setSpinners narrow it.
    spinYear_->setRange(2007, 2099);
    spinYear_->setToolTip(QStringLiteral(" Select Year "));
    spinYear_->setGeometry(px(1200), 0, px(780), px(360));
    // The buddy makes the label's & shortcut move focus to the spinner.
    yearLabel->setBuddy(spinYear_);
    auto* monthLabel = new QLabel(QStringLiteral("M&onth : "), spinFrame);
    monthLabel->setGeometry(px(2040), 0, px(660), px(360));
    spinMonth_ = new QSpinBox(spinFrame);
    spinMonth_->setObjectName(QStringLiteral("XpSpinMonth"));
    spinMonth_->setRange(1, 12);
    spinMonth_->setToolTip(QStringLiteral(" Select Month "));
    spinMonth_->setGeometry(px(2700), 0, px(750), px(360));
    monthLabel->setBuddy(spinMonth_);
    lblMonths_ = new QLabel(spinFrame);
    lblMonths_->setObjectName(QStringLiteral("lblMonths"));
    lblMonths_->setGeometry(px(3495), 0, px(1200), px(360));
    QFont bold = lblMonths_->font();
    bold.setBold(true);
    lblMonths_->setFont(bold);
    // The labels take the room their texts need in this font; the frame grows to match.
    yearLabel->resize(std::max(yearLabel->width(), yearLabel->sizeHint().width()), px(360));
    spinYear_->move(yearLabel->width(), 0);
    monthLabel->move(spinYear_->geometry().right() + 1 + px(60), 0);
    monthLabel->resize(std::max(monthLabel->width(), monthLabel->sizeHint().width()), px(360));
    spinMonth_->move(monthLabel->geometry().right() + 1, 0);
    lblMonths_->move(spinMonth_->geometry().right() + 1 + px(45), 0);
    spinFrame->resize(lblMonths_->geometry().right() + 1, px(360));
    lib::SetHandCursor(spinYear_, s.CursorIconFile);
    lib::SetHandCursor(spinMonth_, s.CursorIconFile);
    cmdClear_ =
        MakeButton(vsBtns_, QStringLiteral("cmdClear"), QStringLiteral(" Clear Current Month "),
                   QStringLiteral("Clear Current Month"));
    cmdClear_->setGeometry(px(6660), px(60), px(2100), px(360));
    cmdCalendar_ = MakeButton(vsBtns_, QStringLiteral("cmdCalendar"), QStringLiteral("Calendar"),
                              QStringLiteral("View Calendar"));
    cmdCalendar_->setGeometry(px(9060), px(60), px(1320), px(360));
    cmdMenu_ = MakeButton(vsBtns_, QStringLiteral("cmdMenu"), QStringLiteral("Crew &Menu"),
                          QStringLiteral("Exit to Crew Menu"));

    xpLblWrn_ = new QLabel(this);
    xpLblWrn_->setObjectName(QStringLiteral("XpLblWrn"));
    xpLblWrn_->setAlignment(Qt::AlignCenter);
    xpLblWrn_->hide();
    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setRange(0, 100);
    pBar_->hide();

    connect(cmdCheck_, &QPushButton::clicked, this, &TblWorkHours::onErrorCheck);
    connect(cmdViewErrors_, &QPushButton::clicked, this, &TblWorkHours::onViewErrors);
    connect(cmdHelp_, &QPushButton::clicked, this, &TblWorkHours::onHelp);
    connect(cmdCalendar_, &QPushButton::clicked, this, &TblWorkHours::onCalendar);
    connect(cmdClear_, &QPushButton::clicked, this, &TblWorkHours::onClear);
    connect(cmdMenu_, &QPushButton::clicked, this, &TblWorkHours::onCrewMenu);
    // A click takes no focus, so it leaves an open entry open: it ends on its own cell before
    // the button acts.
    for (QPushButton* button :
         {cmdCheck_, cmdViewErrors_, cmdHelp_, cmdCalendar_, cmdClear_, cmdMenu_})
        connect(button, &QPushButton::pressed, this, [this] {
            if (f1_ && f1_->isEditing())
                f1_->commitEdit();
        });
    lib::TakeTypedPeriodWhole(spinYear_, spinMonth_);
    // Connected after the ranges are set, so the value changes those setRange calls cause reach no
    // handler.
    connect(spinMonth_, &QSpinBox::valueChanged, this, &TblWorkHours::onMonthSpin);
    connect(spinYear_, &QSpinBox::valueChanged, this, &TblWorkHours::onYearSpin);
}

void TblWorkHours::connectGrid() {
    sheet::SheetViewEvents& e = f1_->events();
    // Every handler forwards to the model; edits and keys use the grid's current row and column as
    // the model sees them.
    e.SelectionChange = [this] { model_.SelectionChange(); };
    e.CellClick = [this](int row, int col) { model_.CellClick(row, col); };
    e.CellDblClick = [this](int row, int col) { model_.CellDblClick(row, col); };
    // Starting or ending an edit is cancelled whenever the model refuses it.
    e.StartCellEdit = [this](bool& cancel) {
        if (!model_.StartCellEdit(model_.f1.Row(), model_.f1.Col()))
            cancel = true;
    };
    e.EndCellEdit = [this](QString& text, bool& cancel) {
        if (!model_.EndCellEdit(model_.f1.Row(), model_.f1.Col(), text))
            cancel = true;
    };
    // A key the model handles is set to 0 before the grid acts on it.
    e.GridKeyDown = [this](int& key, int) {
        if (model_.KeyDown(key))
            key = 0;
    };
    e.GridKeyPress = [this](int& key) {
        if (model_.KeyPress(key))
            key = 0;
    };
    e.GotFocus = [this] { model_.GotFocus(true); };
    e.LostFocus = [this] { model_.LostFocus(); };
    // Object 1 is the row's menu button: a click on it opens the day menu at the mouse, while
    // every object click refreshes the enabled items and returns focus to the grid.
    e.SheetObjectClick = [this](int object) {
        model_.EnableDayMenu(model_.f1.Row());
        if (object == 1)
            openDayMenu(QCursor::pos());
        f1_->setFocus();
    };
    // The Menu key and Shift+F10 open the same menu as the row's " menu->" button, beside it.
    e.ContextMenu = [this](int row, int, QPoint at) {
        model_.EnableDayMenu(row);
        if (const QWidget* button = f1_->objectControl(1); button && button->isVisible())
            at = button->mapToGlobal(QPoint(button->width(), 0));
        openDayMenu(at);
        f1_->setFocus();
    };
}

void TblWorkHours::openDayMenu(QPoint at) {
    // Needs a loaded model and a date in the current row's date cell; the processing indicator is
    // hidden afterwards whether or not a command ran.
    if (!model_.loaded() || model_.f1.TextSRC(1, model_.f1.Row(), col::DayDate).isEmpty())
        return;
    popUpMenu(at);
    model_.ShowProcessing(false);
}

void TblWorkHours::connectModel() {
    InputTableUi& ui = model_.ui;
    // Colours come from the model as Bgr values and go through ColourOf.
    ui.message = [this](const QString& text, sheet::Bgr colour, bool bold) {
        lblMsg_->setText(text);
        SetTextColour(lblMsg_, ColourOf(colour));
        QFont f = lblMsg_->font();
        f.setBold(bold);
        lblMsg_->setFont(f);
    };
    // Only stores the tag; onTimer shows and blanks it.
    ui.saveLabel = [this](const QString& tag, sheet::Bgr colour) {
        saveTag_ = tag;
        SetTextColour(lblSave_, ColourOf(colour));
    };
    ui.waitLabel = [this](bool visible, bool saving) {
        xpLblWrn_->setText(saving ? QStringLiteral("Please Wait while Saving Data ...")
                                  : QStringLiteral("Please Wait while Loading Data ..."));
        // Saving shows in dark red, loading in blue.
        SetTextColour(xpLblWrn_, saving ? QColor(192, 0, 0) : QColor(0, 0, 255));
        xpLblWrn_->setVisible(visible);
    };
    // Shows the wait message and small bar and lets pending events paint them, then resets the
    // message line to blue, normal weight and empty; at 100 the bar and save label are hidden and
    // the label cleared.
    ui.showWaitProgress = [this](int percent) {
        lblMsg_->setText(QStringLiteral("Please Wait ......"));
        SetTextColour(lblMsg_, QColor(255, 0, 0));
        QFont f = lblMsg_->font();
        f.setBold(true);
        lblMsg_->setFont(f);
        lblSave_->show();
        pBar1_->show();
        pBar1_->setValue(percent);
        YieldWithoutInput();
        SetTextColour(lblMsg_, QColor(0, 0, 255));
        f.setBold(false);
        lblMsg_->setFont(f);
        lblMsg_->clear();
        if (percent >= 100) {
            pBar1_->hide();
            lblSave_->hide();
            lblSave_->clear();
        }
    };
    // The large bar is shown for each step and hidden at 100.
    ui.showProgress = [this](int percent) {
        pBar_->show();
        pBar_->setValue(percent);
        YieldWithoutInput();
        if (percent >= 100)
            pBar_->hide();
    };
    ui.yieldToEvents = [] { YieldWithoutInput(); };
    ui.openExceptionViewer = [this](int days) { openExceptionViewer(days); };
    // Sets the top row, then scrolls so the current cell is in view.
    ui.scrollGridTo = [this](int topRow) {
        model_.f1.SetTopRow(topRow);
        f1_->scrollToCell(model_.f1.Row(), model_.f1.Col());
    };
}

QPushButton* TblWorkHours::button(const QString& name) const {
    // cmdExit means the crew page's close button; any other name is looked up by object name among
    // this window's children.
    if (name == QLatin1String("cmdExit"))
        return crewPage_->closeButton();
    return findChild<QPushButton*>(name);
}

void TblWorkHours::arrange() {
    if (!loaded_)
        return;
    // Positions are worked in twips from the window size; the crew page and f2 share the top. At W
    // = 15000 and H = 10200 twips, f1 is 14760 wide and 5400 high and the bottom panel starts 7920
    // twips down.
    const int W = width() * lib::kTwipsPerPixel;
    const int H = height() * lib::kTwipsPerPixel;
    crewPage_->setGeometry(px(120), px(120), px(W - 240), px(H - 1500));
    f2_->setGeometry(px(120), px(120), px(W - 240), px(2295));
    f1_->setGeometry(px(120), px(2400), px(W - 240), px(H - 4800));
    vsPnl2_->setGeometry(px(120), px(H - 2280), px(W - 240), px(2160));
    f4_->setGeometry(px(60), px(60), px(W - 360), px(255));
    f3_->setGeometry(px(60), px(300), px(W - 360), px(525));
    cmdCheck_->setGeometry(px(120), px(870), px(1620), px(360));
    lblDate2_->setGeometry(px(1800), px(930), lblDate2_->sizeHint().width(), px(225));
    cmdViewErrors_->setGeometry(px(W - 3200), px(870), px(2880), px(360));
    // Kept at least one pixel wide, since W - 7940 twips is not positive once W is 7940 or less.
    pBar1_->setGeometry(px(4500), px(900), std::max(1, px(W - 3200 - 4740)), px(300));
    lblSave_->setGeometry(pBar1_->x(), pBar1_->y() + px(330), pBar1_->width(), px(255));
    lblMsg_->setGeometry(px(60), px(1260), px(W - 390), px(270));
    vsBtns_->setGeometry(px(60), px(1620), px(W - 360), px(480));
    cmdMenu_->setGeometry(px(W - 1950), px(60), px(1500), px(360));
    // Centred over the inner width W - 240; px rounds the half-twip.
    xpLblWrn_->setGeometry(px((W - 240) / 2.0 - 3735 / 2.0), px(H - 1200), px(3735), px(240));
    pBar_->setGeometry(px(120), px(H - 900), px(W - 360), px(270));
    // The warning label and the large bar are raised over the pages they overlap.
    xpLblWrn_->raise();
    pBar_->raise();
}

void TblWorkHours::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!loaded_)
        return;
    // On the table page the bottom panel is hidden while the layout moves it and shown again
    // after; on the crew page it stays hidden.
    const bool tablePage = model_.TablePageShown;
    if (tablePage)
        vsPnl2_->hide();
    arrange();
    if (tablePage)
        vsPnl2_->show();
}

void TblWorkHours::showTablePage(bool on) {
    // The two pages are never shown together: the crew page follows !on, the header grid, input
    // grid and bottom panel follow on.
    crewPage_->setVisible(!on);
    f2_->setVisible(on);
    f1_->setVisible(on);
    vsPnl2_->setVisible(on);
}

void TblWorkHours::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown is as good as activated: the total formulas and the titles must not wait for a
    // window manager's activation.
    onActivate();
    if (loaded_ && !model_.TablePageShown)
        crewPage_->menuView()->setFocus();
}

void TblWorkHours::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only gaining activation counts; losing it does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivate();
}

void TblWorkHours::onActivate() {
    // Skipped while the model counts an errors view or a child window as open.
    if (!loaded_ || model_.ErrorsViewOpen > 0 || model_.ChildWindowOpen > 0)
        return;
    // Spinners are brought in line with the program's current period before the model activates.
    setSpinners();
    model_.Activate();
    // The hint line belongs to a loaded member's table; coming back from a child window
    // keeps it.
    if (!model_.TablePageShown)
        lblMsg_->hide();
    crewPage_->setTitlesVisible(true);
    vsOpa90_->setVisible(true);
}

void TblWorkHours::setSpinners() {
    const shell::ProgramState& s = shell::state();
    settingSpinners_ = true;
    // The year range becomes the model's first to last year only once it is loaded.
    if (model_.loaded())
        spinYear_->setRange(model_.FirstYear(), model_.LastYear);
    spinYear_->setValue(s.CurYear);
    // The month is clamped to 1-12 for both the spinner and the name lookup.
    spinMonth_->setValue(std::clamp(s.CurMonth, 1, 12));
    settingSpinners_ = false;
    lblMonths_->setText(s.MonthNameUC[std::clamp(s.CurMonth, 1, 12)]);
}

void TblWorkHours::focusGrid() {
    // Also runs the model's got-focus step with true, as the grid's own GotFocus event does.
    f1_->setFocus();
    model_.GotFocus(true);
}

void TblWorkHours::onLoadRequested() {
    const CrewChoice choice = model_.ChooseCrew(crewPage_->menu().Row(), true);
    // Any choice other than Loaded leaves the crew page as it is.
    if (choice != CrewChoice::Loaded)
        return;
    const shell::ProgramState& s = shell::state();
    // The title is the fixed prefix plus the loaded member's last name, picked by the model's
    // CrewIndex.
    setWindowTitle(captionPrefix_ + QStringLiteral(" CREW NAME :  ") +
                   s.CrewLastName[model_.CrewIndex]);
    setSpinners();
    lblMsg_->show();
    showTablePage(true);
    focusGrid();
}

void TblWorkHours::onMonthSpin(int value) {
    // Both spinners go through changePeriod, which decides whether the change runs at all.
    changePeriod([this, value] { model_.ChangeMonth(value); });
}

void TblWorkHours::onYearSpin(int value) {
    changePeriod([this, value] { model_.ChangeYear(value); });
}

// A change of month or year yields to the event loop while it writes back and rechecks; a
// spinner's own repeat can step it meanwhile. Such a change is refused: the spinners, the
// month's name and the table always show the same month.
void TblWorkHours::changePeriod(const std::function<void()>& change) {
    // A value set by the window itself, or any change before a model is loaded, is ignored.
    if (settingSpinners_ || !model_.loaded())
        return;
    // A change arriving while another runs is undone by resetting the spinners to the program's
    // period.
    if (changingPeriod_) {
        setSpinners();
        return;
    }
    changingPeriod_ = true;
    change();
    changingPeriod_ = false;
    // Spinners are reset from the program's state after the change, whatever the model made of it.
    setSpinners();
    // The grid takes its cursor even while the spinner keeps the keyboard.
    if (lib::PeriodBoxHasFocus(spinYear_, spinMonth_))
        model_.GotFocus(true);
    else
        focusGrid();
}

void TblWorkHours::onErrorCheck() {
    model_.ErrorCheck();
    focusGrid();
}

void TblWorkHours::onViewErrors() {
    // Cursor and scroll position are read before PrepareErrorsView and handed to AfterErrorsView
    // once the errors window has closed.
    const int row = model_.ActiveRow, col = model_.ActiveCol, top = model_.SavedTopRow;
    model_.PrepareErrorsView();
    {
        // The block destroys the errors window before AfterErrorsView runs.
        TblWrkErrors errors(model_.f1, model_.f2, shell::state().MonthBaseRow, this);
        lib::CenterOverForm(&errors, this);
        errors.exec();
    }
    model_.AfterErrorsView(row, col, top);
    focusGrid();
}

void TblWorkHours::onCalendar() {
    // While this flag stays set, onActivate returns at once, so activation changes around the
    // calendar do not rerun it.
    model_.ChildWindowOpen = 1;
    {
        Kalendar calendar(this);
        lib::CenterOverForm(&calendar, this);
        calendar.exec();
    }
    focusGrid();
}

void TblWorkHours::onHelp() {
    // As for the calendar, onActivate stays idle while this flag is set.
    model_.ChildWindowOpen = 1;
    {
        Help1 help(this);
        lib::CenterOverForm(&help, this);
        help.exec();
    }
    focusGrid();
}

void TblWorkHours::onClear() {
    model_.ClearCurrentMonth();
    focusGrid();
}

void TblWorkHours::onCrewMenu() {
    // CrewMenu's result says whether there are errors to report; the page flag below says whether
    // the member was let go.
    const bool errors = model_.CrewMenu();
    if (model_.TablePageShown) {
        // The save failed: the crew member's table stays, with his edits.
        focusGrid();
        model_.ShowNotSaved();
        return;
    }
    setWindowTitle(captionPrefix_);
    // With errors, the warning report opens over this window before the crew page returns.
    if (errors)
        OpenWarnRpt(&model_.f2, this, this);
    showTablePage(false);
    crewPage_->menuView()->setFocus();
}

void TblWorkHours::onTimer() {
    // Counts ticks 0 to 5: five ticks in six set the tag and the sixth clears it, so at 30 ms a
    // tick it blinks every 180 ms.
    if (blinkCount_ == 5) {
        blinkCount_ = 0;
        lblSave_->clear();
    } else {
        ++blinkCount_;
        lblSave_->setText(saveTag_);
    }
}

void TblWorkHours::popUpMenu(QPoint at) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPop"));
    std::map<int, QMenu*> submenus;
    QMenu* fillMenu = nullptr;
    QMenu* groupMenu = nullptr;
    // Depends on PopupItems order: each header must come before its items, since items go into the
    // submenu made last.
    for (const PopupItem& item : PopupItems()) {
        const int i = item.index;
        // 0 and 38 open the month and day fill submenus at top level.
        if (i == 0 || i == 38) {
            fillMenu = menu.addMenu(item.caption);
            continue;
        }
        if (i <= 75) {
            // A preset-0 item is a group header; the presets after it go into this group submenu,
            // inside the current fill submenu.
            if (item.preset == 0) {
                groupMenu = fillMenu->addMenu(item.caption);
                continue;
            }
            // Presets carry their item number as data and are never disabled here.
            QAction* a = groupMenu->addAction(item.caption);
            a->setData(i);
            continue;
        }
        if (i == 76 || i == 80) {
            menu.addSeparator();
            continue;
        }
        // Exception headers become top-level submenus; disabling one disables all its items, which
        // MenuEnabled leaves on.
        if (i == 81 || i == 85) {
            groupMenu = menu.addMenu(item.caption);
            groupMenu->setEnabled(model_.MenuEnabled[i]);
            continue;
        }
        // 77-79 become top-level actions; 82-84 and 86-88 land in the exception submenu made just
        // before them.
        QAction* a = (i >= 82) ? groupMenu->addAction(item.caption) : menu.addAction(item.caption);
        a->setData(i);
        a->setEnabled(model_.MenuEnabled[i]);
    }
    QAction* chosen = nullptr;
    // Only the triggered action is recorded here; the command runs after the menu has closed.
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction* a) { chosen = a; });
    // With a test hook set, the menu is handed to it and never shown.
    if (PopupHook())
        PopupHook()(menu);
    else
        menu.exec(at);
    // Submenu actions carry no data and are ignored.
    if (chosen && chosen->data().isValid())
        model_.PopupItemClicked(chosen->data().toInt());
}

void TblWorkHours::openExceptionViewer(int days) {
    // 24 opens the 24-hour viewer; any other value opens the 7-day one.
    ExceptionViewer viewer(days == 24 ? ExceptionKind::Day24 : ExceptionKind::Day7, model_.f1,
                           model_.ExceptionRow, this);
    lib::CenterOverForm(&viewer, this);
    viewer.exec();
}

// Every way of closing (the exit button, the window's close, Escape) comes here once: the
// dialog's close event goes through reject.
void TblWorkHours::reject() {
    // Closing waits on MayClose; when it refuses and the table is shown, focus goes back to the
    // grid.
    if (model_.MayClose())
        QDialog::reject();
    else if (model_.TablePageShown)
        focusGrid();
}

void OpenTblWorkHours(QWidget* owner) {
    // Modal; when the model fails to load, the window is destroyed without being shown.
    TblWorkHours window(owner);
    if (!window.loaded())
        return;
    window.exec();
}

} // namespace workhours
