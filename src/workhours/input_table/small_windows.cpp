/*
 * Builds two small modal helper windows, a calendar and a help sheet viewer, that share one look
 * and one exit button. SetUpSmallWindow gives each a tool-style frame with only title and close
 * controls, an empty title and a filled background, and ExitButton adds a focusless button that
 * accepts the dialog.
 */
#include "workhours/input_table/small_windows.h"

#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/input_table/help_sheet.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QStyle>

namespace workhours {

namespace {

// Converts twips to pixels by integer division, dropping any remainder.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

void SetUpSmallWindow(QDialog* window) {
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint);
    window->setWindowTitle(QString());
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    window->setPalette(pal);
}

QPushButton* ExitButton(QDialog* window) {
    auto* button = new QPushButton(window);
    button->setObjectName(QStringLiteral("cmdExit"));
    button->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));
    button->setToolTip(QStringLiteral("Click to\nExit to Crew Menu"));
    button->setFocusPolicy(Qt::NoFocus);
    lib::SetHandCursor(button, shell::state().CursorIconFile);
    // A click accepts the dialog, so exec() returns Accepted.
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::accept);
    return button;
}

} // namespace

Kalendar::Kalendar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Kalendar"));
    SetUpSmallWindow(this);
    setFixedSize(px(4335), px(3810));
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("XpCalendar"));
    calendar_->setFont(QFont(QStringLiteral("Arial"), 8));
    calendar_->setGeometry(px(60), px(60), px(4185), px(3240));
    cmdExit_ = ExitButton(this);
    cmdExit_->setGeometry(px(1260), px(3360), px(1800), px(360));
    lib::CenterForm(this);
}

Help1::Help1(QWidget* parent) : QDialog(parent), book_(new sheet::Book(this)) {
    setObjectName(QStringLiteral("Help1"));
    SetUpSmallWindow(this);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(px(10620), px(8850));
    // The book is filled before the view that shows it is created.
    BuildHelpSheet(*book_);
    view_ = new sheet::SheetView(*book_, this);
    view_->setObjectName(QStringLiteral("F1Book1"));
    view_->setFocusPolicy(Qt::NoFocus);
    cmdExit_ = ExitButton(this);
    lib::CenterForm(this);
}

// The grid goes before the workbook it shows.
Help1::~Help1() {
    delete view_;
}

// Places the grid and button in twips from the current size: the grid keeps 120-twip margins and
// leaves 660 twips at the bottom, where the 2400-twip button sits centred, 450 twips above the
// edge.
void Help1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int W = width() * lib::kTwipsPerPixel;
    const int H = height() * lib::kTwipsPerPixel;
    view_->setGeometry(px(120), px(120), px(W - 240), px(H - 660));
    cmdExit_->setGeometry(px(W / 2 - 1200), px(H - 450), px(2400), px(360));
}

} // namespace workhours
