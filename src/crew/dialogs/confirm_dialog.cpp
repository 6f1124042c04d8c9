/*
 * Builds a confirmation dialog from a layout given in twips: a warning picture, five empty lines
 * and the No and Yes buttons. A subclass fills the lines and then calls fitLines to make room for
 * their text. press records the answer and sets closing_. reject and closeEvent refuse to close
 * while closing_ is false, so Escape and the window's close do nothing.
 */
#include "crew/dialogs/confirm_dialog.h"

#include "lib/window_helpers.h"
#include "shell/program_state.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace crew {
namespace {

// Integer division rounds down, so twips that are not a multiple of kTwipsPerPixel lose the
// remainder.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

} // namespace

ConfirmDialogBase::ConfirmDialogBase(const ConfirmLayout& layout, QWidget* parent)
    : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(layout.width), px(layout.height));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, layout.back);
    setPalette(pal);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    picture->setGeometry(px(layout.pictureX), px(layout.pictureY), 32, 32);

    // Each line runs from lineX to 6 pixels short of the dialog's right edge.
    const int lineWidth = width() - px(layout.lineX) - 6;
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblHdg%1").arg(i));
        label->setGeometry(px(layout.lineX), px(layout.lineY[std::size_t(i)]), lineWidth, 18);
        lblHdg_[std::size_t(i)] = label;
    }

    const QString captions[2] = {QStringLiteral("&No"), QStringLiteral("&Yes")};
    const QString tips[2] = {QStringLiteral("for No"), QStringLiteral("for Yes")};
    const int xs[2] = {layout.noX, layout.yesX};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdKey%1").arg(i));
        button->setToolTip(tips[i]);
        // With auto-default off, neither button turns into the default when it takes the focus.
        button->setAutoDefault(false);
        button->setGeometry(px(xs[i]), px(layout.buttonsY), px(layout.buttonWidth),
                            px(layout.buttonHeight));
        lib::SetHandCursor(button, shell::state().CursorIconFile);
        // Index 1 is Yes and index 0 is No, matching captions and tips.
        connect(button, &QPushButton::clicked, this, [this, i] { press(i == 1); });
        cmdKey_[std::size_t(i)] = button;
    }
}

void ConfirmDialogBase::fitLines() {
    // Lines set closer than the font's height move down, and the buttons and the foot of
    // the dialog with them, so that no line runs into the next.
    int bottom = 0;
    // Example: a line at y 20 with font height 16 sets bottom to 36, so a next line at y 30 moves
    // down to 36.
    for (QLabel* label : lblHdg_) {
        const int lineHeight = label->fontMetrics().height();
        if (label->y() < bottom)
            label->move(label->x(), bottom);
        bottom = label->y() + lineHeight;
    }
    const int buttonsY = cmdKey_[0]->y();
    // A 2-pixel gap is kept above the buttons; the dialog grows by the same shift, so the buttons
    // stay inside it.
    if (bottom + 2 > buttonsY) {
        const int shift = bottom + 2 - buttonsY;
        for (QPushButton* button : cmdKey_)
            button->move(button->x(), button->y() + shift);
        setFixedHeight(height() + shift);
    }

    int widest = 0;
    for (QLabel* label : lblHdg_)
        widest = std::max(widest, label->sizeHint().width());
    // An 8-pixel margin is kept on the right; the dialog only ever widens here, it never narrows.
    const int needed = lblHdg_[0]->x() + widest + 8;
    if (needed <= width())
        return;
    setFixedWidth(needed);
    for (QLabel* label : lblHdg_)
        label->resize(widest, label->height());
}

void ConfirmDialogBase::press(bool yes) {
    yes_ = yes;
    closing_ = true;
    // closing_ is set before done so the guards in reject and closeEvent let this close through.
    done(yes ? QDialog::Accepted : QDialog::Rejected);
}

void ConfirmDialogBase::reject() {
    // Escape is no answer; only the buttons close the dialog.
    if (closing_)
        QDialog::reject();
}

void ConfirmDialogBase::closeEvent(QCloseEvent* event) {
    if (closing_)
        event->accept();
    else
        event->ignore();
}

} // namespace crew
