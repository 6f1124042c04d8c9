/*
 * Runs the vessel information dialog around a VesselInfoSheet, with a grid view, a hint label and
 * Reset and Close buttons laid out from the grid's measured size. Most grid events and both
 * buttons go to the sheet through run, which refreshes the label from sheet_.hint and hintColor
 * after each step. Closing goes through closeEvent, which writes the sheet back once. When the
 * user does not give up unsaved changes, the window stays open. reject lets Escape do nothing
 * unless a close is already under way.
 */
#include "crew/vessel_info/crew_info.h"

#include "crew/crew_windows.h"
#include "crew/grid_fit.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/refused_close.h"
#include "shell/restored_files.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace crew {
namespace {

constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

} // namespace

CrewInfo::CrewInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CrewInfo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(pal);
    // editFlag is zeroed before the sheet is set up and filled.
    sheet_.editFlag = 0;
    sheet_.SetupInfoSheet();

    // The view is made after SetupInfoSheet, so it opens on the prepared book.
    f1_ = new sheet::SheetView(sheet_.f1(), this);
    f1_->setObjectName(QStringLiteral("f1"));
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setAlignment(Qt::AlignCenter);
    lblMsg_->setAutoFillBackground(true);
    QFont hintFont(QStringLiteral("Arial"), 9);
    hintFont.setBold(true);
    lblMsg_->setFont(hintFont);
    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    cmdExit_->setAutoDefault(false);
    cmdReset_ = new QPushButton(QStringLiteral("&Reset to Initial Data"), this);
    cmdReset_->setObjectName(QStringLiteral("cmdReset"));
    cmdReset_->setAutoDefault(false);
    const QString& cursor = shell::state().CursorIconFile;
    lib::SetHandCursor(cmdExit_, cursor);
    lib::SetHandCursor(f1_, cursor);
    lib::SetHandCursor(cmdReset_, cursor);
    // Tab reads the window from the top left: the sheet, then the buttons below it.
    setTabOrder(f1_, cmdReset_);
    setTabOrder(cmdReset_, cmdExit_);

    // The grid is as large as the sheet's shown rows and columns, so that no empty band
    // shows beside or under them.
    const QSize grid = GridSizeFor(*f1_, 1, 17, 1, 10);
    const int width = grid.width(), height = grid.height();
    f1_->setGeometry(10, 10, width, height);
    // Everything below the grid hangs from its foot. For example, a 600×300 grid gives foot 310,
    // the label at y 316, the buttons at y 344, Close at x 510 and a 620×380 window.
    const int foot = 10 + height;
    lblMsg_->setGeometry(10, foot + 6, width, 20);
    cmdReset_->setGeometry(10, foot + 34, 180, 26);
    cmdExit_->setGeometry(10 + width - 100, foot + 34, 100, 26);
    setFixedSize(width + 20, foot + 70);

    sheet::SheetViewEvents& events = f1_->events();
    events.GotFocus = [this] { run([&] { sheet_.ShowInfoHint(); }); };
    events.CellClick = [this](int, int) { run([&] { sheet_.ShowInfoHint(); }); };
    events.LostFocus = [this] { run([&] { sheet_.ClearInfoMsg(); }); };
    // Cursor moves are not wrapped in run, so they do not refresh the hint label.
    events.SelectionChange = [this] { sheet_.CursorMoved(); };
    events.StartCellEdit = [this](bool& cancel) { run([&] { sheet_.StartCellEdit(cancel); }); };
    events.EndCellEdit = [this](QString& text, bool&) { run([&] { sheet_.EndCellEdit(text); }); };
    events.SheetObjectValueChange = [this](int object) {
        run([&] { sheet_.ObjectValueChange(object); });
    };
    events.GridKeyDown = [this](int& key, int) { run([&] { sheet_.InfoKeyNav(key); }); };
    events.GridKeyUp = [this](int& key, int) { run([&] { sheet_.InfoKeyNav(key); }); };
    // When CloseChecks refuses, focus returns to the grid and the window stays open.
    connect(cmdExit_, &QPushButton::clicked, this, [this] {
        bool mayClose = false;
        run([&] { mayClose = sheet_.CloseChecks(); });
        if (mayClose)
            close();
        else
            f1_->setFocus();
    });
    connect(cmdReset_, &QPushButton::clicked, this,
            [this] { run([&] { sheet_.AskResetFormRevision(); }); });

    // The sheet is filled first, so the label starts with the hint that filling left.
    sheet_.FillVesselInfo();
    showHint();
    lib::CenterForm(this);
    move(x(), px(1020));
}

CrewInfo::~CrewInfo() {
    // Members are destroyed before QObject deletes child widgets, so without this line the view
    // would outlive sheet_'s book.
    delete f1_; // the grid goes before its book
}

// After every step, the label shows whatever hint and colour that step left.
template <typename Step> void CrewInfo::run(Step&& step) {
    step();
    showHint();
}

void CrewInfo::showHint() {
    lblMsg_->setText(sheet_.hint);
    QPalette pal = lblMsg_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, sheet_.hintColor);
    lblMsg_->setPalette(pal);
}

void CrewInfo::closeEvent(QCloseEvent* event) {
    // closing_ makes the write-back happen once per close. QDialog::closeEvent calls reject, which
    // here passes through only while closing_ is set.
    if (!closing_) {
        closing_ = true;
        // A save refused or failed keeps the window open with the changes, as its box says,
        // unless the user gives them up.
        const shell::VesselInfoSaved saved = sheet_.WriteBack();
        if (saved != shell::VesselInfoSaved::All) {
            const bool givenUp = saved == shell::VesselInfoSaved::Part
                                     ? shell::AskCloseWithChangesSavedInPart()
                                     : shell::AskCloseWithoutSaving();
            if (!givenUp) {
                // Clearing the flag lets a later close write the sheet back again.
                closing_ = false;
                event->ignore();
                showHint();
                return;
            }
            // Given up: what was replaced behind the window is what the program holds now.
            shell::ReadReplacedFilesAgain();
        }
    }
    event->accept();
    QDialog::closeEvent(event);
}

void CrewInfo::reject() {
    // Escape does not close the window; Close and the title bar do.
    if (closing_)
        QDialog::reject();
}

void OpenVesselInfo(QWidget* owner) {
    // The dialog lives on the stack, so its view and sheet are gone when exec returns.
    CrewInfo window(owner);
    window.exec();
}

} // namespace crew
