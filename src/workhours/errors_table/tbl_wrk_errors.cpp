/*
 * Builds and runs the errors-table dialog. The constructor lays the template and view settings
 * into a workbook the dialog owns, puts a sheet view over it, adds the print and exit buttons and
 * the OPA 90 label, then fills the table from the input grid and header it is given. Those input
 * books are read only during construction; no member keeps a reference to them. arrange places the
 * widgets from the dialog's current size in twips and runs again on every resize. Printing changes
 * the owned workbook's page setup and ends by putting the cursor back on the first day row.
 */
#include "workhours/errors_table/tbl_wrk_errors.h"

#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/view/print_book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/errors_table/errors_table_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace workhours {

namespace {
// Integer division drops the remainder, so every size is rounded down to whole pixels.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}
} // namespace

TblWrkErrors::TblWrkErrors(const sheet::Book& inputGrid, const sheet::Book& header,
                           int monthBaseRow, QWidget* parent)
    : QDialog(parent), f1_(new sheet::Book(this)) {
    const shell::ProgramState& s = shell::state();
    setObjectName(QStringLiteral("TblWrkErrors"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // The width is fixed because minimum and maximum are equal; only the height may grow, by up to
    // 900 twips.
    setMinimumSize(px(13275), px(9600));
    setMaximumSize(px(13275), px(10500));
    resize(px(13275), px(9600));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(pal);
    setWindowTitle(QStringLiteral("  Table to View Work/Rest Hours Errors ").toUpper());

    lblOpa90_ = new QLabel(this);
    lblOpa90_->setObjectName(QStringLiteral("lblOpa90"));
    lblOpa90_->setText(s.Opa90Mode > 0
                           ? QStringLiteral(" OPA 90\u2013in US Waters  has been Applied ...")
                           : QStringLiteral(" NO  OPA-90 has been Applied"));
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    font.setItalic(true);
    lblOpa90_->setFont(font);
    QPalette lp = lblOpa90_->palette();
    lp.setColor(QPalette::WindowText, QColor(128, 128, 128));
    lblOpa90_->setPalette(lp);
    lblOpa90_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label's text follows Opa90Mode, but whether it shows at all follows Opa90Enabled, so the
    // two settings can disagree.
    lblOpa90_->setVisible(s.Opa90Enabled != 0);

    // The template and view settings are applied before the SheetView is created over the
    // workbook, and the fill runs last, once all widgets exist.
    errtable::BuildErrorsTableTemplate(*f1_);
    errtable::SetUpErrorsGrid(*f1_);
    view_ = new sheet::SheetView(*f1_, this);
    view_->setObjectName(QStringLiteral("f1"));
    lib::SetHandCursor(view_, s.CursorIconFile);

    cmdPrint_ = new QPushButton(QStringLiteral("&Print Table Errors"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setToolTip(QStringLiteral("Click to\nPrint Crew Table Errors"));
    cmdExit_ = new QPushButton(this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Edit Table"));
    cmdExit_->setFocusPolicy(Qt::NoFocus);
    lib::SetHandCursor(cmdExit_, s.CursorIconFile);
    connect(cmdPrint_, &QPushButton::clicked, this, &TblWrkErrors::PrintErrorsTable);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::accept);

    lib::CenterForm(this);
    // Keeps the centred x but pins the dialog to the top edge of the screen.
    move(x(), 0);
    // Places the widgets once now; resizeEvent repeats this for every later size change.
    arrange();
    errtable::FillErrorsTable(*f1_, inputGrid, header, monthBaseRow, s.Opa90Mode);
}

// The grid goes before the workbook it shows.
TblWrkErrors::~TblWrkErrors() {
    delete view_;
}

void TblWrkErrors::arrange() {
    const int W = width() * lib::kTwipsPerPixel;
    const int H = height() * lib::kTwipsPerPixel;
    view_->setGeometry(px(120), px(120), px(W - 240), px(H - 720));
    const int top = px(H - 480);
    // Centres the 1800-twip exit button on the view's width by putting 900 twips either side of (W
    // - 240) / 2.
    cmdExit_->setGeometry(px((W - 240) / 2 - 900), top, px(1800), px(375));
    cmdPrint_->setGeometry(px(120), top, px(2400), px(375));
    // The 5400-twip label ends 120 twips from the right edge, matching the left margin of the
    // print button.
    lblOpa90_->setGeometry(px(W - 120 - 5400), top, px(5400), px(360));
}

void TblWrkErrors::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    arrange();
}

void TblWrkErrors::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Gives the grid keyboard focus each time the dialog appears.
    view_->setFocus();
}

void TblWrkErrors::PrintErrorsTable() {
    sheet::Book& book = *f1_;
    try {
        book.SetSheet(1);
        book.SetSheetSelected(1, true);
        book.SetPageFlagA(true);
        book.SetPageFlagB(true);
        book.SetViewScale(100);
        book.SetPrintMargins(0.25, 0.25, 0.25, 0.25);
        book.SetTopRow(1);
        book.SetActiveCell(1, 1);
        // A1:T44 takes in the verdict row 43 and columns up to T, one short of the 21 columns the
        // window shows.
        book.SetPrintArea(QStringLiteral("Sheet1!$A$1:$T$44"));
        sheet::PrintBook(book, true, this);
    } catch (const sheet::Error& e) {
        // A cancelled printer dialog raises nothing; a failure is told, never taken for a print.
        lib::ShowMessage(QStringLiteral("The Table could not be printed !!") + lib::kLineBreak +
                         e.message());
    }
    // Runs after both a print and a failure, putting the cursor back on column B of the first day
    // row, where SetUpErrorsGrid leaves it.
    book.SetActiveCell(errtable::kFirstDayRow, 2);
    view_->setFocus();
}

} // namespace workhours
