/*
 * Builds a read-only help guide for the crew register and shows it in a small tool window with a
 * Close button. BuildCrewHelpSheet writes the lines of kGuide into a sheet book, styles each by
 * its kind and adds two check-box pictures for the watchkeeping step. Help owns that book and
 * shows it through a SheetView. It widens the box columns to the boxes as drawn, then locks the
 * view to rows 1 to 37 and columns 1 to 14, with protection, no scroll bars and input disabled.
 */
#include "crew/register/crew_help.h"

#include "lib/sheet_view.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_geometry.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace crew {
namespace {

constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

constexpr int kSheet = 1;
// The last row and column the help view shows; SetupHelpSheet limits the view to them.
constexpr int kLastRow = 37, kLastCol = 14;
constexpr int kBoxCols[] = {4, 6}; // the ticked and the unticked watchkeeping box

enum class Kind { Title, Heading, Purpose, Step, Remark };

struct Line {
    int row;
    int col;
    Kind kind;
    const char* text;
};

// Each line is placed at its own row and column. On row 12, column 5 holds OR and column 7 the
// rest of step 5, between and beside the boxes in columns 4 and 6.
const Line kGuide[] = {
    {1, 1, Kind::Title, " CREATE CREW LIST ( DATA TABLE )"},
    {2, 2, Kind::Purpose,
     "- In this Table is where you will Create/Modify/Delete your Crew member(s) ."},
    {4, 1, Kind::Heading, "USER'S GUIDE"},
    {6, 1, Kind::Heading, "Adding a New Crew :"},
    {7, 2, Kind::Purpose, "- Use these steps to add a new crew member to the record."},
    {8, 2, Kind::Step,
     "1. Select an empty row of the table ( it turns light yellow ) and press New."},
    {9, 2, Kind::Step,
     "2. Type Last and First Name, Nationality, S.Book or Passport No. and pick the Sign On Date."},
    {10, 2, Kind::Step, "3. Choose the Rank from the Rank List Menu."},
    {11, 2, Kind::Step, "4. Choose the Nationality from the Nationality List Menu, or type it."},
    {12, 2, Kind::Step, "5. Watchkeeper :"},
    {12, 5, Kind::Step, "OR"},
    {12, 7, Kind::Step, "leave it unticked for a Non-Watchkeeper."},
    {13, 2, Kind::Step, "6. Press the Save button."},
    {14, 2, Kind::Step, "7. Press the Exit button to leave the edit mode."},
    {15, 2, Kind::Remark,
     "8. Attention : ( in order a Crew Record is completed )  the lat column [ TYPED DATA ] must "
     "be ' OK '"},
    {17, 1, Kind::Heading, "Editing an Existing Crew:"},
    {18, 2, Kind::Purpose, "- Use these steps to change the data of an existing crew member."},
    {19, 2, Kind::Step,
     "1. Select the crew member's row ( it turns light yellow ) and press Update."},
    {20, 2, Kind::Step, "2. The row shows the crew member's data, ready to be changed."},
    {21, 2, Kind::Step, "3. Changes must be Saved to take effect."},
    {22, 2, Kind::Step, "4. Press the Exit button to leave the edit mode."},
    {23, 2, Kind::Step, "5. To cancel, press Exit and answer No when asked whether to type again."},
    {25, 1, Kind::Heading, "Deleting an Existing Crew:"},
    {26, 2, Kind::Purpose, "- Use these steps to delete an existing crew record."},
    {27, 2, Kind::Step, "1. Select the crew member's row ( it turns light green )."},
    {28, 2, Kind::Step, "3. Press the Delete button."},
    {29, 2, Kind::Step, "4. A message box asks you to confirm the deletion."},
    {30, 2, Kind::Step, "5. Yes deletes the record."},
    {31, 2, Kind::Step, "6. No cancels the deletion."},
    {33, 1, Kind::Heading, "Close:"},
    {34, 2, Kind::Purpose, "- Use this step to close the crew list form."},
    {35, 2, Kind::Step, "1. Press the Close button."},
    {36, 2, Kind::Remark,
     "2. Before EXIT a message will appear if one or more record(s) is not completed."},
};

void formatCell(sheet::Book& book, int row, int col, Kind kind) {
    // The single cell is selected first, and SetFont is called with no cell of its own.
    book.SetSelection(row, col, row, col);
    // Small type, so that the longest line and all 37 rows fit the smallest window: the sheet
    // takes no input and cannot be scrolled.
    switch (kind) {
    case Kind::Title:
        book.SetFont(QStringLiteral("Arial"), 11, true, false, false, false, sheet::bgr(0, 0, 128));
        break;
    case Kind::Heading:
        book.SetFont(QStringLiteral("Arial"), 9, true, false, false, false, sheet::bgr(0, 0, 128));
        break;
    case Kind::Purpose:
        book.SetFont(QStringLiteral("Arial"), 8, false, true, false, false, sheet::bgr(0, 100, 0));
        break;
    case Kind::Remark:
        book.SetFont(QStringLiteral("Arial"), 8, false, false, false, false, sheet::bgr(192, 0, 0));
        break;
    case Kind::Step:
        book.SetFont(QStringLiteral("Arial"), 8, false, false, false, false, sheet::kBlack);
        break;
    }
}

// Row heights in twips: the title and headings a little taller, the empty rows half height.
int rowHeight(int row) {
    switch (row) {
    case 1:
        return 300;
    case 4:
    case 6:
    case 17:
    case 25:
    case 33:
        return 240;
    case 12:
        return 270; // the two check boxes
    case 3:
    case 5:
    case 16:
    case 24:
    case 32:
    case 37:
        return 150;
    default:
        return 210;
    }
}

} // namespace

void BuildCrewHelpSheet(sheet::Book& book) {
    book.SetSheet(kSheet);
    // Widths are in 256ths of a character, the unit fitBoxColumns also uses: column 1 is 3
    // characters wide and columns 2 to 14 are 6.
    book.SetColumnWidthOf(1, 3 * 256);
    for (int c = 2; c <= kLastCol; ++c)
        book.SetColumnWidthOf(c, 6 * 256);
    // Set after the loop, this overrides column 2's six-character width with fourteen.
    book.SetColumnWidthOf(2, 14 * 256);
    // Narrow columns beside the watchkeeping boxes, so that step 5 ends inside the sheet.
    book.SetColumnWidthOf(3, 256);
    book.SetColumnWidthOf(5, 3 * 256);
    for (int row = 1; row <= kLastRow; ++row)
        book.SetRowHeightOf(row, rowHeight(row));
    for (const Line& line : kGuide) {
        book.SetTextSRC(kSheet, line.row, line.col, QString::fromUtf8(line.text));
        formatCell(book, line.row, line.col, line.kind);
    }
    // The two boxes of step 5 are pictures of the watchkeeping box, one ticked, one not, each
    // across its column with its caption (the window widens the columns to the caption).
    for (int col : kBoxCols) {
        // Corners are in column and row units: each box runs from col + 0.05 to col + 0.95 and
        // stays inside row 12.
        const int box =
            book.ObjCreate(sheet::ObjectType::CheckBox, col + 0.05, 12.1, col + 0.95, 12.9);
        book.SetObjectText(box, QStringLiteral("CheckBox 1"));
        book.SetObjectValue(box, col == 4 ? 1 : 0);
    }
    // The selection ends on row 1, column 2 rather than on the last styled cell.
    book.SetSelection(1, 2, 1, 2);
}

// Order matters: the sheet is built before the view, and the box columns are fitted from the
// view's box controls before the size is set. The view is then locked and laid out.
Help::Help(QWidget* parent) : QDialog(parent), book_(std::make_unique<sheet::Book>()) {
    setObjectName(QStringLiteral("Help"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    vsBtm_ = new QWidget(this);
    vsBtm_->setObjectName(QStringLiteral("vsBtm"));
    vsBtm_->setAutoFillBackground(true);
    QPalette pal = vsBtm_->palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    vsBtm_->setPalette(pal);
    setWindowTitle(QString());

    BuildCrewHelpSheet(*book_);
    f1_ = new sheet::SheetView(*book_, vsBtm_);
    f1_->setObjectName(QStringLiteral("f1"));
    cmdExit_ = new QPushButton(vsBtm_);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Crew Menu"));
    cmdExit_->setAutoDefault(false);
    lib::SetHandCursor(cmdExit_, shell::state().CursorIconFile);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::accept);

    fitBoxColumns();
    // The starting size, which also serves as the minimum.
    smallest_ = QSize(px(9210), px(8640));
    resize(smallest_);
    setMinimumSize(smallest_);
    SetupHelpSheet();
    ArrangeHelp();
}

Help::~Help() {
    delete vsBtm_; // the grid goes before its book
}

// Objects are looked up by number in creation order, so n pairs with kBoxCols: object 1 is column
// 4 and object 2 is column 6. A box 90 pixels wide, with a digit width of 7, gives 90 / 0.9 / 7 ≈
// 14.29 characters, or 3658 units, above the 1536 floor. A missing control leaves its column as it
// was.
void Help::fitBoxColumns() {
    // Each box spans nine tenths of its column: the column is made wide enough for the box
    // with its caption, as the box's own font and style draw it.
    int n = 0;
    for (int col : kBoxCols) {
        const QWidget* box = f1_->objectControl(++n);
        if (!box)
            continue;
        const double chars = box->sizeHint().width() / 0.9 / sheet::SheetGeometry::digitWidth();
        book_->SetColumnWidthOf(col, std::max(6 * 256, int(std::ceil(chars * 256))));
    }
}

void Help::SetupHelpSheet() {
    sheet::Book& book = *book_;
    lib::SetupSheetView(book, kSheet);
    // Protection and a disabled book keep the guide from being edited.
    book.SetEnableProtection(true);
    sheet::ViewOptions view = book.view();
    view.mousePointer = 0;
    view.viewScale = 100;
    view.showGridLines = false;
    view.showSelections = false;
    view.showHScrollBar = 0;
    view.showVScrollBar = 0; // every row fits
    book.setViewOptions(view);
    book.SetMinRow(1);
    book.SetMaxRow(kLastRow);
    book.SetMinCol(1);
    book.SetMaxCol(kLastCol);
    book.SetTopRow(1);
    book.SetActiveCell(1, 2);
    book.SetEnabled(false);
}

// Each layout resets the view to row 1, column 1, with the active cell at row 1, column 2. The
// Close button's left edge is half of W - px(240) less px(1200), half its own width.
void Help::ArrangeHelp() {
    vsBtm_->setGeometry(rect());
    const int H = vsBtm_->height(), W = vsBtm_->width();
    f1_->setGeometry(px(120), px(120), W - px(240), H - px(660));
    book_->SetTopRow(1);
    book_->SetLeftCol(1);
    book_->SetActiveCell(1, 2);
    cmdExit_->setGeometry((W - px(240)) / 2 - px(1200), H - px(450), px(2400), px(360));
}

void Help::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus goes to the background panel rather than to the Close button.
    vsBtm_->setFocus();
}

void Help::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeHelp();
}

} // namespace crew
