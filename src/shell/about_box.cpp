/*
 * Builds a fixed-size About dialog whose texts come from two sheet books. The upper label shows
 * column A, rows 1 to 13, of the first book, which FillAboutSheet fills using this year. The lower
 * label shows rows 21 to 25 of the second book, which is filled from the notice lines. Widget
 * positions are given in twips and converted with px. showSheets copies the book texts into the
 * labels, so it must run after both books are filled.
 */
#include "shell/about_box.h"

#include "lib/clock.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "shell/about_text.h"
#include "shell/program_state.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace shell {
namespace {

constexpr int px(int twips) {
    // Integer division, so any remainder is dropped.
    return twips / lib::kTwipsPerPixel;
}

const QStringList kNotice = {
    QStringLiteral("This program keeps the record of hours of work and rest"),
    QStringLiteral("of the crew and checks them against the rest-hour rules."),
    QStringLiteral("Keep backups of the crew files on another disk."),
    QStringLiteral("Check every report before it is signed."),
};

QString sheetText(const sheet::Book& book, int firstRow, int lastRow) {
    QStringList lines;
    for (int row = firstRow; row <= lastRow; ++row)
        lines << book.TextSRC(1, row, 1);
    // Trailing empty rows are dropped so the label does not end in blank lines; empty rows between
    // texts stay.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent), f1_(new sheet::Book(this)), f2_(new sheet::Book(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    // A tool window with only a title: CustomizeWindowHint with WindowTitleHint shows no title-bar
    // buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 8));
    setWindowTitle(QString());
    setFixedSize(px(7710), px(5340));
    // The Window colour set below is painted only when the background is auto-filled.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 230));
    setPalette(pal);

    // On the left a frame with two pictures; the name and version on the right; under a line,
    // the notice and OK.
    auto* pictures = new QFrame(this);
    pictures->setFrameShape(QFrame::StyledPanel);
    // The extra pixels leave 2-pixel gaps around the pictures: the width is 2 + w + 2, and the
    // height is 2 + h + 2 + h + 2.
    pictures->setGeometry(px(120), px(120), px(3060) + 4, 2 * px(1440) + 6);
    const QStyle::StandardPixmap kPictures[] = {QStyle::SP_FileDialogInfoView,
                                                QStyle::SP_FileDialogDetailedView};
    for (int i = 0; i < 2; ++i) {
        auto* picture = new QLabel(pictures);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(style()->standardIcon(kPictures[i]).pixmap(64, 64));
        // Picture i starts at y = 2 + i × (h + 2), below the previous one and its gap.
        picture->setGeometry(2, 2 + i * (px(1440) + 2), px(3060), px(1440));
    }
    upper_ = new QLabel(this);
    upper_->setObjectName(QStringLiteral("f1"));
    upper_->setAlignment(Qt::AlignCenter);
    upper_->setGeometry(px(3330), px(120), px(4125), px(3345));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    // Starting 1 pixel up with a height of 2 centres the line on its twip position.
    line->setGeometry(px(60), px(3540) - 1, px(7460 - 60), 2);
    lower_ = new QLabel(this);
    lower_->setObjectName(QStringLiteral("f2"));
    lower_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lower_->setGeometry(px(120), px(3720), px(5355), px(1035));
    auto* ok = new QPushButton(QStringLiteral("&OK     "), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    ok->setGeometry(px(6000), px(4200), px(1440), px(540));
    lib::SetHandCursor(ok, state().CursorIconFile);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The notice goes into rows 21 to 24, within the 21 to 25 that showSheets reads.
    for (int i = 0; i < kNotice.size(); ++i)
        f2_->SetTextSRC(1, 21 + i, 1, kNotice[i]);
    FillAboutSheet(*f1_, lib::Today().year());
    showSheets();
    lib::CenterForm(this);
    // Keeps the x position from CenterForm and places the top 1440 twips (one inch) down.
    move(x(), px(1440));
}

frmAbout::~frmAbout() = default;

void frmAbout::showSheets() {
    upper_->setText(sheetText(*f1_, 1, 13));
    lower_->setText(sheetText(*f2_, 21, 25));
}

} // namespace shell
