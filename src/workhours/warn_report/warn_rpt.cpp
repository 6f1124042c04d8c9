/*
 * Builds the borderless non-conformance warning: six centred heading lines placed from a table of
 * twip positions, a standard warning icon and one button that accepts the dialog. The constructor
 * converts every twip measure with px. It shrinks each line's font until the text fits the line's
 * strip, then raises the lines so that each upper one lies over the one below it. The third line's
 * text comes from WarnRptSubject, chosen by the program's WarnRptSource. OpenWarnRpt runs the
 * dialog modally as a local object, optionally recentred over another widget.
 */
#include "workhours/warn_report/warn_rpt.h"

#include "lib/window_helpers.h"
#include "shell/program_state.h"
#include "workhours/warn_report/warn_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace workhours {
namespace {

// Integer division, so any fraction of a pixel is dropped.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

const QColor kPanel(220, 220, 240);

// One heading line: its top and minimum height in twips, the largest point size tried for it, and
// its text and strip colours.
struct LineSpec {
    int top, height;
    double points;
    QColor colour; // invalid: the default text colour
    QColor background;
};

// Entries run in the order of the constructor's texts and in increasing top, which the strip
// height computation relies on.
const std::array<LineSpec, 6> kLines = {{
    {120, 270, 12, QColor(255, 0, 0), Qt::white},
    {480, 270, 12, QColor(), Qt::white},
    {720, 630, 11.25, QColor(0, 0, 255), Qt::white},
    {1380, 330, 12, QColor(255, 0, 0), QColor(192, 192, 255)},
    {1800, 210, 11.25, QColor(), Qt::white},
    {2100, 210, 11.25, QColor(), Qt::white},
}};

} // namespace

WarnRpt::WarnRpt(const sheet::Book* inputHeader, QWidget* parent, const QString& monthBookFile)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WarnRpt"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(px(6420), px(3045));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPanel);
    setPalette(pal);

    // texts[i] pairs with kLines[i]; only index 2 may be long, since it carries the names or the
    // file name.
    const QStringList texts = {
        QStringLiteral("WARNING !!"),
        QStringLiteral("Current Crew Rest Report"),
        WarnRptSubject(shell::state().WarnRptSource, inputHeader, monthBookFile),
        QStringLiteral("periods of Non-Conformance found !!"),
        QStringLiteral("Therefore You Must"),
        QStringLiteral("return to Edit Table in order to correct Error(s)"),
    };
    for (int i = 0; i < 6; ++i) {
        const LineSpec& spec = kLines[i];
        auto* label = new QLabel(texts[i], this);
        label->setObjectName(QStringLiteral("lblHdg%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(i == 2);
        label->setAutoFillBackground(true);
        QPalette lp = label->palette();
        lp.setColor(QPalette::Window, spec.background);
        if (spec.colour.isValid())
            lp.setColor(QPalette::WindowText, spec.colour);
        label->setPalette(lp);
        // The line stands in its own strip, up to the next line (or the button).
        const int top = px(spec.top);
        const int next = i + 1 < 6 ? px(kLines[i + 1].top) : px(2460);
        const int height = std::max(px(spec.height), next - top - 1);
        label->setGeometry(px(780), top, px(5580), height);
        // Arial, bold italic, at the given size or as much smaller as the strip needs.
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setItalic(true);
        // Steps down by 0.25 point; sizes from 12 or 11.25 reach exactly 6.0. If even 6 points
        // does not fit, the loop ends and the font stays at 6.
        for (double points = spec.points; points >= 6; points -= 0.25) {
            font.setPointSizeF(points);
            const QFontMetrics fm(font);
            const QRect need =
                fm.boundingRect(QRect(0, 0, label->width(), 10000),
                                Qt::AlignCenter | (i == 2 ? Qt::TextWordWrap : 0), texts[i]);
            if (need.width() <= label->width() && need.height() <= height)
                break;
        }
        label->setFont(font);
        // Kept so that line(i) can hand the label out later.
        lblHdg_[i] = label;
    }
    // A line's strip reaches a little into the next one's, which is blank at its top: each
    // line lies over the one below, so that its descenders show.
    for (int i = 5; i >= 0; --i)
        lblHdg_[std::size_t(i)]->raise();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    // The icon sits in a 600 by 540 twip slot at the left, ending before the labels, which start
    // at px(780).
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(px(540)));
    image->setGeometry(px(180), px(300), px(600), px(540));

    cmdExit_ = new QPushButton(this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Windows"));
    cmdExit_->setGeometry(px(1920), px(2460), px(2820), px(420));
    lib::SetHandCursor(cmdExit_, shell::state().CursorIconFile);
    // exec returns Accepted through this connection; the frameless window has no title-bar close.
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::accept);
    // Centres on the screen. OpenWarnRpt may move the dialog again after construction.
    lib::CenterForm(this);
}

void WarnRpt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Gives the dialog itself the keyboard focus once it is visible.
    setFocus();
}

void OpenWarnRpt(const sheet::Book* inputHeader, QWidget* centreOver, QWidget* parent,
                 const QString& monthBookFile) {
    QApplication::beep();
    QApplication::processEvents();
    // The dialog is a local object, so it and its child widgets are destroyed when this function
    // returns. The caller gets no result back.
    WarnRpt warning(inputHeader, parent, monthBookFile);
    // This replaces the screen centring the constructor already did.
    if (centreOver)
        lib::CenterOverForm(&warning, centreOver);
    warning.exec();
}

} // namespace workhours
