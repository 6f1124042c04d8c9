/*
 * Builds the dialog for one exception kind. It owns a workbook, lays it out and fills it for the
 * given input-grid row, and only then creates the sheet view over it. The view and the exit button
 * are placed at fixed sizes that differ slightly between the 24-hour and 7-day kinds. The input
 * grid is read only during construction.
 */
#include "workhours/exceptions/exception_viewer.h"

#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QPushButton>
#include <QStyle>

namespace workhours {

namespace {
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}
} // namespace

ExceptionViewer::ExceptionViewer(ExceptionKind kind, const sheet::Book& inputGrid, int row,
                                 QWidget* parent)
    : QDialog(parent), f1_(new sheet::Book(this)) {
    const bool day24 = kind == ExceptionKind::Day24;
    setObjectName(day24 ? QStringLiteral("Exept24") : QStringLiteral("Exept7D"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    // The size is fixed, so the widgets get fixed geometry and no resize handler is needed.
    setFixedSize(px(day24 ? 8670 : 8730), px(day24 ? 8025 : 8040));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(220, 220, 240));
    setPalette(pal);

    BuildExceptionSheet(*f1_, kind);
    // Filling must follow building, because the fill clears and writes into the cells the build
    // has laid out.
    FillExceptionSheet(*f1_, inputGrid, row, kind);
    view_ = new sheet::SheetView(*f1_, this);
    view_->setObjectName(QStringLiteral("f1"));
    view_->setGeometry(px(120), px(360), px(day24 ? 8415 : 8490), px(7110));

    cmdExit_ = new QPushButton(this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Crew Menu"));
    // The exit button sits below the view, which ends at 360 + 7110 = 7470 twips.
    cmdExit_->setGeometry(px(day24 ? 3120 : 3180), px(7560), px(2400), px(375));
    lib::SetHandCursor(cmdExit_, shell::state().CursorIconFile);
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::accept);
}

// The grid goes before the workbook it shows.
ExceptionViewer::~ExceptionViewer() {
    delete view_;
}

} // namespace workhours
