#include "workhours/crew_pages/crew_list_page.h"

#include "lib/window_helpers.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/page_texts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

namespace workhours {

namespace {

constexpr int px(double twips) {
    return int(std::lround(twips / lib::kTwipsPerPixel));
}

const QColor kPanelColor(220, 220, 240);
// Twips: the list is wide enough for the longest names and rank; the titles take the rest.
constexpr double kListWidth = 8160;

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The decoration beside the list: a calm sea under a pale sky.
QPixmap seaPicture(QSize size) {
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(235, 240, 255));
    sky.setColorAt(0.6, QColor(190, 210, 240));
    sky.setColorAt(0.61, QColor(60, 100, 160));
    sky.setColorAt(1, QColor(20, 50, 110));
    p.fillRect(pixmap.rect(), sky);
    return pixmap;
}

// A clock face: the page is about hours.
QPixmap clockPicture(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = std::min(size.width(), size.height()) - 4;
    const QRectF face((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(face);
    const QPointF c = face.center();
    p.drawLine(c, c + QPointF(0, -d * 0.35));
    p.drawLine(c, c + QPointF(d * 0.25, 0));
    return pixmap;
}

} // namespace

CrewListPage::CrewListPage(const QString& title, const QString& title1, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("vsTop"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPanelColor);
    setPalette(pal);

    deptLabel_ = makeLabel(this, QStringLiteral("XpTblLabel"));
    QFont bold = deptLabel_->font();
    bold.setBold(true);
    deptLabel_->setFont(bold);

    crewmenu::SetUpCrewMenuGrid(menu_);
    f1Menu_ = new sheet::SheetView(menu_, this);
    f1Menu_->setObjectName(QStringLiteral("f1Menu"));
    sheet::SheetViewEvents& ev = f1Menu_->events();
    ev.SelectionChange = [this] { crewmenu::PlaceLoadButton(menu_); };
    ev.CellClick = [this](int row, int) {
        if (row == 0)
            crewmenu::OnMenuHeadingClick(menu_);
        // A click on a crew member while the window is not active chooses him; the window's
        // activation, and the list's focus with it, often comes only after that click.
        else if (!f1Menu_->hasFocus())
            clickedBeforeFocus_ = true;
    };
    ev.GotFocus = [this] {
        if (!clickedBeforeFocus_)
            crewmenu::ResetMenuPosition(menu_);
        clickedBeforeFocus_ = false;
        showHint();
    };
    ev.LostFocus = [this] {
        if (resetOnFocusLost)
            crewmenu::ResetMenuPosition(menu_);
    };
    ev.GridKeyPress = [this](int& key) { onKeyPress(key); };
    ev.SheetObjectClick = [this](int object) { onObjectClick(object); };

    hint_ = makeLabel(this, QStringLiteral("Xplbl1"));
    hint_->setFont(bold);
    pic1_ = makeLabel(this, QStringLiteral("pic1"));
    pic1_->setFrameShape(QFrame::Panel);
    pic1_->setFrameShadow(QFrame::Sunken);
    pic1_->setScaledContents(true);
    image1_ = makeLabel(this, QStringLiteral("Image1"));
    image1_->setPixmap(clockPicture(QSize(px(900), px(780))));
    date_ = makeLabel(this, QStringLiteral("XplblDate1"));
    date_->setAlignment(Qt::AlignCenter);
    date_->setFont(bold);

    QFont big = font();
    big.setPointSize(24);
    big.setBold(true);
    title_ = makeLabel(this, QStringLiteral("XplblTitle"));
    title1_ = makeLabel(this, QStringLiteral("XplblTitle1"));
    for (QLabel* label : {title_, title1_}) {
        label->setFont(big);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(p);
    }
    title_->setText(title);
    title1_->setText(title1);

    cmdExit_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Exit to Main Screen"));
    // Reached by Tab; a click leaves the focus on the list.
    cmdExit_->setFocusPolicy(Qt::TabFocus);
}

CrewListPage::~CrewListPage() {
    // The grid must go before the book it shows.
    delete f1Menu_;
    f1Menu_ = nullptr;
}

void CrewListPage::setOptionLine(QWidget* line, int heightTwips) {
    optionLine_ = line;
    optionLineHeight_ = heightTwips;
    if (line)
        line->setParent(this);
    arrange();
}

void CrewListPage::refresh(const QDate& today) {
    deptLabel_->setText(pagetexts::DeptLabelText());
    date_->setText(pagetexts::CurrentDateText(today));
    crewmenu::FillCrewMenu(menu_);
    showHint();
}

void CrewListPage::showHint() {
    const bool noCrew = shell::state().CrewCount == 0;
    QPalette p = hint_->palette();
    p.setColor(QPalette::WindowText, noCrew ? QColor(255, 0, 0) : QColor(0, 0, 0));
    hint_->setPalette(p);
    hint_->setText(crewmenu::CrewMenuHint());
    // The line is as wide as the list; a longer text (the no-crew one) is set smaller to fit.
    QFont f = deptLabel_->font();
    f.setBold(true);
    const int room = px(kListWidth);
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(hint_->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    hint_->setFont(f);
}

void CrewListPage::setTitlesVisible(bool visible) {
    for (QLabel* label : {date_, title_, title1_})
        label->setVisible(visible);
}

void CrewListPage::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

void CrewListPage::arrange() {
    // Twips, from the page's own size: the list on the left, the titles on the right.
    const double w = width() * lib::kTwipsPerPixel;
    const double h = height() * lib::kTwipsPerPixel;
    const double list = kListWidth;
    const double right = 120 + list + 360;
    const double r = w - right - 120; // the right-hand column
    const double p = std::round(h / 2 - 300);
    const double imageHeight = 780;
    const double t = p + 780 + imageHeight + 300;
    auto place = [](QWidget* widget, double left, double top, double width, double height) {
        widget->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
    };
    place(deptLabel_, 120, 120, list, 345);
    place(f1Menu_, 120, 540, list, h - 1440);
    place(hint_, 120, h - 900, list, 330);
    if (optionLine_)
        place(optionLine_, 120, h - 120 - optionLineHeight_, list, optionLineHeight_);
    place(pic1_, right, 180, r, p);
    pic1_->setPixmap(seaPicture(pic1_->size()));
    place(date_, right, p + 360, r, 255);
    place(image1_, right + r / 2 - 600, p + 780, 900, imageHeight);
    // Titles of 24 points need more than their rows' 360 twips; the second one starts 360
    // below the first, as laid out, and both draw over a clear background.
    place(title_, right, t, r, 600);
    place(title1_, right, t + 360 + 180, r, 600);
    place(cmdExit_, right, h - 960, r, 840);
}

void CrewListPage::onKeyPress(int& key) {
    if (key == 13) {
        key = 0; // the cursor stays on the chosen row
        if (LoadRequested)
            LoadRequested();
        return;
    }
    if (OtherInput)
        OtherInput();
}

void CrewListPage::onObjectClick(int object) {
    if (object == crewmenu::kLoadButton) {
        if (LoadRequested)
            LoadRequested();
        return;
    }
    if (OtherInput)
        OtherInput();
}

} // namespace workhours
