/*
 * Runs the modal ship selection dialog around a ShipListChoice. The constructor reads the list,
 * wraps the list's workbook in a SheetView inside a tinted frame, sets up the grid only when the
 * read succeeded, and then sizes the grid to fifteen rows. A double click, Enter or a typed
 * character passes a row to choose. choose accepts the dialog only when SelectShipRow takes that
 * row, so an unusable row leaves the dialog open. OpenShipList shows the dialog only after a
 * successful read.
 */
#include "crew/ship_list/ship_lb.h"

#include "crew/crew_windows.h"
#include "crew/grid_fit.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/ship_load.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace crew {
namespace {

// Integer division drops any part of a pixel that is left over.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

} // namespace

ShipLB::ShipLB(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ShipLB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    setFixedSize(420, 430);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(pal);

    auto* fra1 = new QFrame(this);
    fra1->setObjectName(QStringLiteral("fra1"));
    fra1->setFrameShape(QFrame::StyledPanel);
    fra1->setGeometry(10, 10, 400, 370);
    QPalette framePal = fra1->palette();
    framePal.setColor(QPalette::Window, QColor(200, 210, 235));
    fra1->setAutoFillBackground(true);
    fra1->setPalette(framePal);
    auto* title = new QLabel(QStringLiteral("SHIP SELECTION LIST"), fra1);
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(40, 6, 320, 22);
    // Icon 0 sits at (8, 6) and icon 1 at (372, 6), flanking the title. Icon 2 is set at (372,
    // 306).
    const QStyle::StandardPixmap pictures[3] = {QStyle::SP_DriveHDIcon, QStyle::SP_DirHomeIcon,
                                                QStyle::SP_FileDialogListView};
    for (int i = 0; i < 3; ++i) {
        auto* img = new QLabel(fra1);
        img->setObjectName(QStringLiteral("img1%1").arg(i));
        img->setPixmap(style()->standardIcon(pictures[i]).pixmap(20, 20));
        // The third stands beside the list's foot, so that the instruction line has the
        // frame's whole width.
        img->setGeometry(i == 0 ? 8 : 372, i == 2 ? 306 : 6, 20, 20);
    }
    auto* note =
        new QLabel(QStringLiteral("Press Enter or Double-Click on a Ship's Name to select"), fra1);
    note->setObjectName(QStringLiteral("lblInstruction"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setGeometry(8, 334, 384, 32);

    // loaded_ is kept so OpenShipList can skip exec. The view below is still built over the book
    // when the read failed, so f1() always returns a widget.
    loaded_ = list_.Load();
    // The view shows a book that list_ owns, so the destructor deletes the view before list_ is
    // destroyed.
    f1_ = new sheet::SheetView(list_.f1(), fra1);
    f1_->setObjectName(QStringLiteral("f1"));
    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    cmdExit_->setGeometry(170, 392, 80, 26);
    // Without auto-default, Close never becomes the dialog's default button, so Enter is never
    // taken by it.
    cmdExit_->setAutoDefault(false);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    const QString& cursor = shell::state().CursorIconFile;
    lib::SetHandCursor(f1_, cursor);
    lib::SetHandCursor(cmdExit_, cursor);
    // SetupShipList depends on ListShipCount, which is only meaningful after a successful Load.
    if (loaded_)
        list_.SetupShipList();
    // Placement comes after setup so that GridSizeFor measures the column widths SetupShipList
    // set.
    placeGrid();

    sheet::SheetViewEvents& events = f1_->events();
    // Each time the grid takes focus, it scrolls back to its top left corner and the active cell
    // moves to (3, 1).
    events.GotFocus = [this] {
        sheet::Book& grid = list_.f1();
        grid.SetTopRow(1);
        grid.SetLeftCol(1);
        grid.SetActiveCell(3, 1);
    };
    events.CellDblClick = [this](int row, int) { choose(row); };
    events.GridKeyPress = [this](int& key) {
        // Enter or a typed character chooses; Escape, Tab and other control keys do not.
        if (key == 13 || key >= 32) {
            choose(list_.f1().Row());
            // Zeroing the key consumes it, so the grid does not also act on the key it chose with.
            key = 0;
        }
    };
    lib::CenterForm(this);
    // The horizontal centring from CenterForm is kept; the top is set to 1500 twips in pixels.
    move(x(), px(1500));
}

ShipLB::~ShipLB() {
    // Members are destroyed before QObject deletes child widgets, so without this line the view
    // would outlive list_'s book.
    delete f1_; // the grid goes before its book
}

void ShipLB::placeGrid() {
    // Fifteen ship rows and the name column, with room for the scroll bar when the list is
    // longer, centred in the frame: no empty band beside or under the names.
    constexpr int kShownRows = 15;
    // The scroll bar is allowed for only when there are more ships than rows shown. For example,
    // 20 ships add PM_ScrollBarExtent to the width, while 10 ships add 0.
    const int scrollBar =
        list_.ListShipCount > kShownRows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const QSize size = GridSizeFor(*f1_, shell::shiplist::kFirstRow,
                                   shell::shiplist::kFirstRow + kShownRows - 1, 1, 2, scrollBar);
    // The grid is centred in the 400-pixel-wide frame, in a 300-pixel band below the title. For
    // example, a 300×280 grid lands at x 50, y 42.
    f1_->setGeometry((400 - size.width()) / 2, 32 + (300 - size.height()) / 2, size.width(),
                     size.height());
}

void ShipLB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focusing the grid fires GotFocus, which resets the scroll position and the active cell.
    f1_->setFocus();
}

void ShipLB::choose(int row) {
    // When the row is refused, the dialog stays open and the user can pick again.
    if (list_.SelectShipRow(row))
        accept();
}

void OpenShipList(QWidget* owner) {
    // The chosen ship is recorded in program state by SelectShipRow, so the result of exec is not
    // needed.
    ShipLB window(owner);
    if (!window.loaded())
        return;
    window.exec();
}

} // namespace crew
