/*
 * A modal dialog that lists a department's crew for a chosen month in a sheet grid and, on Start,
 * fills their rows with results. On first show, load lays the design, lists the calc files and
 * sets the period to today's month without building anything; the first activation builds the crew
 * rows and narrows the year spinner. A later change of year or month clears the results and the
 * lines under the crew rows and lists the crew again. Start lists them again only when the files
 * or the month differ from the last list's, then runs collect. Work runs inside busyScope, and
 * closing is refused while busy_ does not allow it.
 */
#include "reports/summaries/summary_window.h"

#include "lib/button_keys.h"
#include "lib/clock.h"
#include "lib/period_keys.h"
#include "lib/text.h"
#include "lib/window_helpers.h"
#include "reports/frame/frame_logic.h"
#include "reports/summaries/month_totals.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

constexpr int kFileLimit = 1000;

// Without autoFillBackground the palette's Window colour is not painted, and the panel would show
// its parent's background instead of this light blue-grey.
void paintPanel(QWidget* panel) {
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    panel->setPalette(pal);
}

} // namespace

SummaryWindow::SummaryWindow(const QString& title, const Sizes& sizes, QWidget* parent)
    : QDialog(parent), title_(title), sizes_(sizes), list_(kListRoom, kFileLimit),
      busy_(this, nullptr) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);

    vsBtm = new QWidget(this);
    vsBtm->setObjectName(QStringLiteral("vsBtm"));
    paintPanel(vsBtm);
    // busy_ is rebuilt here because the member initializer ran before vsBtm existed and could only
    // give it a null panel.
    busy_ = ReportBusy(this, vsBtm);

    vsTop = new QFrame(vsBtm);
    vsTop->setObjectName(QStringLiteral("vsTop"));
    vsTop->setFrameShape(QFrame::Panel);
    vsTop->setFrameShadow(QFrame::Raised);
    paintPanel(vsTop);
    vsTopCaption = new QLabel(vsTop);
    vsTopCaption->setObjectName(QStringLiteral("vsTopCaption"));
    vsTopCaption->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));

    // The view shows f1Book, a member of this window, so the destructor deletes the view first,
    // while the book is still whole.
    f1 = new sheet::SheetView(f1Book, vsBtm);
    f1->setObjectName(QStringLiteral("f1"));
    // The summary is read, not typed into: Tab goes on to the period and the buttons.
    f1->setTabKeyNavigation(false);
    // This handler captures this; the destructor empties the view's events before deleting it, so
    // no handler can reach a window being torn down.
    f1->events().LostFocus = [this] { gridLostFocus(); };

    vsWrk = new QFrame(vsBtm);
    vsWrk->setObjectName(QStringLiteral("vsWrk"));
    vsWrk->setFrameShape(QFrame::Panel);
    vsWrk->setFrameShadow(QFrame::Raised);
    paintPanel(vsWrk);
    panel_ = new QVBoxLayout(vsWrk);
    panel_->setContentsMargins(8, 8, 8, 8);
    lblHdg = new QLabel(QStringLiteral("Instructions"), vsWrk);
    lblHdg->setObjectName(QStringLiteral("lblHdg"));
    lblHdg->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lblHdg->setAlignment(Qt::AlignCenter);
    panel_->addWidget(lblHdg);
    lbl1 = new QLabel(vsWrk);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    panel_->addWidget(lbl1);
    panel_->addSpacing(10);
    auto* yearLabel = new QLabel(QStringLiteral("Select &Year :"), vsWrk);
    panel_->addWidget(yearLabel);
    XpSpinYear = new QSpinBox(vsWrk);
    XpSpinYear->setObjectName(QStringLiteral("XpSpinYear"));
    XpSpinYear->setToolTip(QStringLiteral(" Select Year "));
    // A first range only; Activated narrows it to RecentYearRange through setYearRange.
    XpSpinYear->setRange(2007, 2099);
    panel_->addWidget(XpSpinYear);
    auto* monthLabel = new QLabel(QStringLiteral("Select M&onth : "), vsWrk);
    panel_->addWidget(monthLabel);
    XpSpinMonth = new QSpinBox(vsWrk);
    XpSpinMonth->setObjectName(QStringLiteral("XpSpinMonth"));
    XpSpinMonth->setToolTip(QStringLiteral(" Select Month "));
    XpSpinMonth->setRange(1, 12);
    yearLabel->setBuddy(XpSpinYear);
    monthLabel->setBuddy(XpSpinMonth);
    // The crew rows are not listed again for each digit on the way.
    lib::TakeTypedPeriodWhole(XpSpinYear, XpSpinMonth);
    panel_->addWidget(XpSpinMonth);
    lblMonths = new QLabel(vsWrk);
    lblMonths->setObjectName(QStringLiteral("lblMonths"));
    lblMonths->setAlignment(Qt::AlignCenter);
    lblMonths->setAutoFillBackground(true);
    QPalette monthPal = lblMonths->palette();
    monthPal.setColor(QPalette::Window, QColor(255, 255, 192));
    lblMonths->setPalette(monthPal);
    lblMonths->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    panel_->addWidget(lblMonths);
    panel_->addSpacing(10);
    cmdStart = new QPushButton(QStringLiteral("&Start Crew Records"), vsWrk);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    panel_->addWidget(cmdStart);
    panel_->addStretch(1);

    cmdExit = new QPushButton(QStringLiteral("&Close"), vsWrk);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));

    lblMsg = new QLabel(vsBtm);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont msgFont(QStringLiteral("Arial"), 9, QFont::Bold);
    msgFont.setItalic(true);
    lblMsg->setFont(msgFont);
    QPalette msgPal = lblMsg->palette();
    msgPal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblMsg->setPalette(msgPal);
    pBar = new QProgressBar(vsBtm);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);
    progress_.setBar(pBar);

    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The busy scope ends at the inner brace, so focus moves to the grid only after the work is
    // over. collect and list_.started run only when listCrewForStart finds that the list may start
    // and that at least one crew row exists.
    connect(cmdStart, &QPushButton::clicked, this, [this] {
        {
            auto scope = busyScope();
            if (listCrewForStart()) {
                collect();
                list_.started();
            }
        }
        if (f1->isEnabled())
            f1->setFocus();
    });
    // Both spinners lead to periodChanged, which returns at once while settingPeriod_ is set, so
    // values set from code do not list the crew again.
    connect(XpSpinMonth, &QSpinBox::valueChanged, this, [this](int) { periodChanged(); });
    connect(XpSpinYear, &QSpinBox::valueChanged, this, [this](int) { periodChanged(); });

    // The width is capped at the screen width in twips less 60, and maxHeight is raised to at
    // least minHeight so that the maximum height is never below the minimum.
    int width = 0, height = 0;
    lib::GetScreenPixels(width, height);
    const int maxWidth = width * lib::kTwipsPerPixel - 60;
    sizes_.width = std::min(sizes_.width, maxWidth);
    sizes_.maxHeight = std::max(sizes_.maxHeight, sizes_.minHeight);
    setFixedWidth(px(sizes_.width));
    setMinimumHeight(px(sizes_.minHeight));
    setMaximumHeight(px(sizes_.maxHeight));
}

SummaryWindow::~SummaryWindow() {
    // The grid shows a book of this window: it goes first, before its handlers' targets.
    f1->events() = {};
    delete f1;
}

void SummaryWindow::addToPanel(QWidget* widget) {
    // Before the stretch that keeps Close at the bottom.
    panel_->insertWidget(panel_->count() - 1, widget);
}

// P1 (row 1, column 16) holds the crew count. A non-finite, zero or negative value gives 0, and a
// fraction is cut off: 12.7 gives 12.
int SummaryWindow::CrewRows() const {
    const double n = f1Book.NumberSRC(1, 1, 16);
    return std::isfinite(n) && n > 0 ? int(n) : 0;
}

// loaded_ makes load run only on the first show; later shows keep the window's state.
void SummaryWindow::showEvent(QShowEvent* event) {
    if (!loaded_)
        load();
    QDialog::showEvent(event);
}

void SummaryWindow::load() {
    loaded_ = true;
    progress_.reset();
    vsTopCaption->setText(title_);
    setWindowTitle(QString());
    lblMsg->clear();
    resize(px(sizes_.width), px(sizes_.startHeight));
    lib::CenterForm(this);
    move(x(), px(sizes_.top));
    const shell::ProgramState& s = shell::state();
    // The calc files are listed once per load, and only their count is handed to list_.
    files_ = ListCalcFiles(s.CalcPath, s.CalcFileExt);
    list_.listedFiles(int(files_.size()));
    const QString& icon = s.CursorIconFile;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdStart, cmdExit, XpSpinYear, XpSpinMonth, f1})
        lib::SetHandCursor(w, icon);
    // The panels take no focus; the grid, the spinners and the buttons are reached by Tab.
    for (QWidget* w : std::initializer_list<QWidget*>{vsBtm, vsTop, vsWrk})
        w->setFocusPolicy(Qt::NoFocus);
    lib::ReturnPressesFocusedButton(this);
    layDesign();
    arrange(width() * lib::kTwipsPerPixel, height() * lib::kTwipsPerPixel);

    const QDate today = lib::Today();
    year_ = today.year();
    month_ = today.month();
    shell::state().ShownMonth = month_;
    // With settingPeriod_ set, neither setValue call reaches periodChanged, so no crew list is
    // built before activation. The period texts are then set directly.
    settingPeriod_ = true;
    XpSpinYear->setValue(year_);
    XpSpinMonth->setValue(month_);
    settingPeriod_ = false;
    setPeriodTexts();
}

// qBound keeps the month index within 1..12. Month 3, year 2020 and the department "DECK
// DEPARTMENT" give " for MARCH  2020    ( Deck Department )", provided MonthNameUC[3] reads
// "MARCH" and ProperCase capitalises each word.
void SummaryWindow::setPeriodTexts() {
    const shell::ProgramState& s = shell::state();
    lblMonths->setText(s.MonthNameUC[qBound(1, month_, 12)]);
    const QString period = QStringLiteral(" for ") + s.MonthNameUC[qBound(1, month_, 12)] +
                           QStringLiteral("  ") + QString::number(year_) +
                           QStringLiteral("    ( ") + lib::ProperCase(s.CurDeptName) +
                           QStringLiteral(" )");
    vsTopCaption->setText(title_ + period);
    periodTextsChanged(period);
}

void SummaryWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // activatedOnce_ limits Activated to the first activation. It also lets periodChanged rebuild
    // the crew rows from then on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        Activated();
    }
}

void SummaryWindow::Activated() {
    // While other work holds busy_, the first activation builds nothing.
    if (busy_.busy())
        return;
    {
        auto scope = busyScope();
        lblMsg->clear();
        QCoreApplication::processEvents();
        // The register's crew without a workbook are listed even when no calc file is.
        buildCrewRows();
        showListState();
    }
    // The year range is set after the busy scope ends, so a year clamped by it reaches
    // periodChanged, and periodChanged opens its own scope.
    const YearRange years = RecentYearRange(lib::Today().year());
    setYearRange(years.low, years.high);
    if (isActiveWindow() && f1->isEnabled())
        f1->setFocus();
}

// setRange may clamp the spinner's value, which fires valueChanged. settingPeriod_ swallows that
// signal, and the comparison below then calls periodChanged once. For example, year_ 2025 against
// a range of 2018-2024 clamps the spinner to 2024, which differs from year_, so the crew rows
// follow 2024.
void SummaryWindow::setYearRange(int low, int high) {
    low_ = low;
    high_ = high;
    settingPeriod_ = true;
    XpSpinYear->setRange(low, high);
    settingPeriod_ = false;
    // A year the new range no longer holds becomes the nearest one it does.
    if (XpSpinYear->value() != year_)
        periodChanged();
}

void SummaryWindow::buildCrewRows() {
    // Start stays disabled from here on. Callers re-enable it through showListState.
    enableButtons(false);
    if (!list_.mayBuild()) {
        // When the list may not be built, the rows of the last list stay as they were, and list_
        // shows its warning only once.
        list_.tellTooManyOnce();
        return;
    }
    const CrewListColumns columns = listColumns();
    // The crew cells of the last list go; the grid's numbers and lines stay.
    auto clearCrewCells = [&] {
        // The clearing covers room() rows, not only the last count, so a longer earlier list
        // leaves no rows behind.
        const int first = columns.firstRow, last = columns.firstRow + room() - 1;
        clearResults();
        clearNotes();
        f1Book.SetSheet(1);
        f1Book.ClearRange(first, columns.lastName, last, columns.rank, 3);
        f1Book.ClearRange(first, columns.title, last, columns.sortLastCol, 3);
    };
    clearCrewCells();
    if (listIncomplete()) {
        finishCrewRows(0);
        return;
    }
    const CrewListResult built =
        BuildCrewList(files_, f2, f1Book, columns, [this](int p) { ShowProgress(p); },
                      {MonthEnd(year_, month_), &named_, &kept_, true});
    ShowProgress(100);
    // The result and its stamp are kept so that needsBuild can later tell whether the files or the
    // month have changed.
    list_.took(built, built.stamp);
    // A stopped build is cleared again, so no partial crew list stays on screen.
    if (built.stopped) {
        // No crew read before the stop stands as the department.
        clearCrewCells();
        finishCrewRows(0);
        return;
    }
    finishCrewRows(built.written(columns));
    list_.tellTooManyOnce();
}

// When no rebuild is needed, the old results and lines are cleared so that this Start writes into
// empty rows. An incomplete list is left as it is.
bool SummaryWindow::listCrewForStart() {
    // Read again only when the files or the month differ from the last list's.
    if (list_.needsBuild(CrewListStamp(files_, MonthEnd(year_, month_))))
        buildCrewRows();
    else if (!listIncomplete()) {
        clearResults();
        clearNotes();
    }
    showListState();
    return list_.mayStart() && CrewRows() > 0;
}

// list_ is asked with the period as text, for example "MARCH 2020", after the state shown has been
// refreshed.
bool SummaryWindow::mayGiveOutPapers() {
    showListState();
    const shell::ProgramState& s = shell::state();
    return list_.mayGiveOutPapers(s.MonthNameUC[qBound(1, month_, 12)] + QLatin1Char(' ') +
                                  QString::number(year_));
}

void SummaryWindow::showListState() {
    // The message colour is set back to red each time the list state is shown.
    QPalette pal = lblMsg->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblMsg->setPalette(pal);
    // A ready list clears only its own line; the last Start's result line stays.
    const QString line = list_.line();
    if (!line.isEmpty() || listLineShown_)
        lblMsg->setText(line);
    // When the list line is empty now and none was shown before, the label is left alone and keeps
    // the last Start's result. When a list line was shown before, it is cleared.
    listLineShown_ = !line.isEmpty();
    const ReportCrewList::Controls c = list_.controls();
    enableButtons(c.start);
    XpSpinMonth->setEnabled(c.spinners);
    XpSpinYear->setEnabled(c.spinners);
}

void SummaryWindow::enableButtons(bool on) {
    // Start is enabled only when both the caller and the list allow it.
    cmdStart->setEnabled(on && list_.controls().start);
}

// Writes the gap notes and then the crew taken to have left in column B from lastCrewRow+1, within
// lastRoomRow-lastCrewRow rows. It returns the last row written, or lastCrewRow when it writes
// none.
int SummaryWindow::nameUnderCrewRows(int lastCrewRow, int lastRoomRow,
                                     const QStringList& gapNotes) {
    clearNotes();
    QStringList left;
    for (const UnreadCrewFiles::LeftCrew& crew : list_.left())
        left << LeftCrewRowText(crew);
    const int room = std::max(0, lastRoomRow - lastCrewRow);
    QStringList lines = gapNotes + left;
    if (room == 0) {
        lines.clear();
    } else if (int(lines.size()) > room) {
        // Crew taken to have left have no row of their own: each is named. The crew with days
        // aboard without records are marked in their own rows; their days take the rows left.
        const int leftRows = std::min(int(left.size()), room);
        const int gapRows = std::max(0, room - leftRows - 1);
        lines = gapNotes.mid(0, gapRows);
        if (room > leftRows)
            lines << QStringLiteral("and %1 more with days aboard without records, %2 in their "
                                    "rows")
                         .arg(gapNotes.size() - gapRows)
                         .arg(kCountNotVerified);
        if (leftRows < int(left.size()))
            lines << left.mid(0, leftRows - 1)
                  << QStringLiteral("and %1 more taken to have left the ship")
                         .arg(left.size() - (leftRows - 1));
        else
            lines << left;
    }
    const int rows = int(lines.size());
    for (int k = 0; k < rows; ++k)
        f1Book.SetTextSRC(1, lastCrewRow + 1 + k, 2, lines[k]);
    // These two fields are recorded so that clearNotes empties exactly these rows and no others.
    notesFirst_ = lastCrewRow + 1;
    notesRows_ = rows;
    return lastCrewRow + rows;
}

void SummaryWindow::clearNotes() {
    if (notesRows_ > 0)
        f1Book.ClearRange(notesFirst_, 2, notesFirst_ + notesRows_ - 1, 2, 3);
    notesRows_ = 0;
}

// The text is the name and " - taken to have left the ship, ", followed by "no day recorded" when
// lastRecordedDay is empty and by "last recorded day" and the day otherwise.
QString LeftCrewRowText(const UnreadCrewFiles::LeftCrew& crew) {
    return crew.name + QStringLiteral(" - taken to have left the ship, ") +
           (crew.lastRecordedDay.isEmpty()
                ? QStringLiteral("no day recorded")
                : QStringLiteral("last recorded day ") + crew.lastRecordedDay);
}

void SummaryWindow::periodChanged() {
    // This ignores changes set from code and any change before load.
    if (settingPeriod_ || !loaded_)
        return;
    year_ = XpSpinYear->value();
    month_ = XpSpinMonth->value();
    setPeriodTexts();
    clearResults();
    clearNotes();
    list_.monthChanged();
    lblMsg->clear();
    // The crew rows follow the month: who was aboard in it.
    if (activatedOnce_) {
        auto scope = busyScope();
        buildCrewRows();
        showListState();
    }
}

// vsBtm fills the whole dialog, and arrange gets the new size in twips.
void SummaryWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    vsBtm->setGeometry(rect());
    arrange(width() * lib::kTwipsPerPixel, height() * lib::kTwipsPerPixel);
}

void SummaryWindow::closeEvent(QCloseEvent* event) {
    // Close also comes through here, because its button calls close().
    if (!busy_.allowClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace reports
