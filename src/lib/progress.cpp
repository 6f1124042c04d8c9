/*
 * Keeps one status-bar progress bar, set by InitStatusProgress and driven by SetStatusProgress.
 */
#include "lib/progress.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>

namespace lib {

namespace {
// A QPointer turns null when the bar is destroyed, so later calls skip it.
QPointer<QProgressBar> statusBar;
}

void InitStatusProgress(QProgressBar* bar) {
    statusBar = bar;
    if (!bar)
        return;
    bar->setRange(0, 100);
    bar->hide();
}

void SetStatusProgress(int& value) {
    if (value > 100)
        value = 100;
    if (statusBar) {
        statusBar->setValue(value);
        statusBar->show();
    }
    QCoreApplication::processEvents();
    if (statusBar && value == 100)
        statusBar->hide();
}

} // namespace lib
