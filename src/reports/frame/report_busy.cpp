#include "reports/frame/report_busy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProgressBar>
#include <QWidget>

namespace reports {

void ReportProgress::reset() {
    if (!bar_)
        return;
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->hide();
}

void ReportProgress::show(int percent) {
    percent = qBound(0, percent, 100);
    // The bar is set, and pending events run, at most every kEventsEveryMs (and always at
    // 100): each run repaints the window's grid, and so does each setting of the bar,
    // which repaints the window at once; with 100 crew that cost more than the steps themselves.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs && percent < 100)
        return;
    if (bar_) {
        bar_->setValue(percent);
        bar_->setVisible(percent < 100);
    }
    QCoreApplication::processEvents();
    sinceEvents_.start();
    if (bar_ && percent >= 100)
        bar_->hide();
}

bool ReportBusy::allowClose() {
    if (depth_ == 0)
        return true;
    closePending_ = true;
    return false;
}

ReportBusy::Scope::Scope(ReportBusy& busy) : busy_(busy) {
    if (busy_.depth_++ == 0 && busy_.input_) {
        QWidget* focus = QApplication::focusWidget();
        busy_.focus_ = focus && busy_.input_->isAncestorOf(focus) ? focus : nullptr;
        busy_.wasEnabled_ = busy_.input_->isEnabled();
        busy_.input_->setEnabled(false);
    }
}

ReportBusy::Scope::~Scope() {
    if (--busy_.depth_ > 0)
        return;
    if (busy_.input_) {
        busy_.input_->setEnabled(busy_.wasEnabled_);
        QWidget* focus = busy_.focus_;
        busy_.focus_ = nullptr;
        if (focus && !busy_.input_->window()->focusWidget() && focus->isEnabled() &&
            focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    }
    if (busy_.closePending_ && busy_.window_) {
        busy_.closePending_ = false;
        QMetaObject::invokeMethod(busy_.window_, "close", Qt::QueuedConnection);
    }
}

} // namespace reports
