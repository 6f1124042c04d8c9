/*
 * Builds the main window: a menu bar, a toolbar panel of buttons with a caption, a coloured lower
 * panel and a status bar holding the progress bar. Menu items and buttons are made from the
 * MenuItems and ToolbarButtons tables. They pass their command results to handle, which either
 * refocuses the toolbar or closes the window. Start runs the start-up steps, which show the window
 * part way through, then sizes the window to the primary screen and refreshes availability and
 * captions. Captions come from the program state through a listener that the constructor registers
 * and the destructor removes.
 */
#include "shell/qp_main.h"

#include "lib/progress.h"
#include "lib/window_helpers.h"
#include "shell/department.h"
#include "shell/program_state.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace shell {
namespace {

// Integer division, so any remainder of a twip measure is dropped.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}
// Buttons whose table index is above this stay hidden whatever their visible flag.
constexpr int kLastToolbarButton = 11;

// The order of the menus on the menu bar; RefreshAvailability walks the same list.
const MainMenu kMenus[] = {MainMenu::File, MainMenu::Edit, MainMenu::View, MainMenu::Tools,
                           MainMenu::About};

// Used as object names: with the item index appended they name each action, e.g. "mnuFile3".
QString menuName(MainMenu menu) {
    switch (menu) {
    case MainMenu::File:
        return QStringLiteral("mnuFile");
    case MainMenu::Edit:
        return QStringLiteral("mnuEdit");
    case MainMenu::View:
        return QStringLiteral("mnuView");
    case MainMenu::Tools:
        return QStringLiteral("mnuTools");
    case MainMenu::About:
        return QStringLiteral("mnuAbout");
    }
    return QString();
}

// Pictures of the toolbar buttons, from the style's own set.
QStyle::StandardPixmap buttonPicture(int index) {
    switch (index) {
    case 1:
        return QStyle::SP_FileDialogContentsView;
    case 2:
        return QStyle::SP_FileDialogDetailedView;
    case 3:
        return QStyle::SP_DialogSaveButton;
    case 4:
        return QStyle::SP_FileDialogInfoView;
    case 5:
        return QStyle::SP_MessageBoxWarning;
    case 6:
        return QStyle::SP_FileDialogListView;
    case 7:
        return QStyle::SP_ComputerIcon;
    case 8:
        return QStyle::SP_BrowserReload;
    case 9:
        return QStyle::SP_MessageBoxInformation;
    case 10:
        return QStyle::SP_DialogCloseButton;
    default:
        return QStyle::SP_DirIcon;
    }
}

// Without autofill the palette's window colour is not painted behind a child widget.
void setBackground(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

} // namespace

QpMain::QpMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("QpMain"));
    // Minimise only: the main window is laid out for the screen it starts on.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The button panel and the lower panel are placed by hand in ArrangeToolbar and
    // LayoutMainPanels, not by a layout.
    vsMTop_ = new QWidget(central);
    vsMTop_->setObjectName(QStringLiteral("vsMTop"));
    topCaption_ = new QLabel(vsMTop_);
    topCaption_->setObjectName(QStringLiteral("vsMTopCaption"));
    vsBtm_ = new QWidget(central);
    vsBtm_->setObjectName(QStringLiteral("vsBtm"));
    buildMenus();
    buildToolbar();
    buildStatusBar();
    // Each caption change reaches the title and toolbar label; the destructor clears this listener
    // because it captures this.
    SetCaptionListener([this] { showCaptions(); });
}

QpMain::~QpMain() {
    SetCaptionListener({});
    // Cleared only while it still points here, so an entry set by another main window is kept.
    if (state().MainForm == this)
        state().MainForm = nullptr;
}

void QpMain::buildMenus() {
    for (MainMenu menu : kMenus) {
        QMenu* m = menuBar()->addMenu(MenuCaption(menu));
        m->setObjectName(menuName(menu));
        for (const MenuItem& item : MenuItems(menu)) {
            // A "-" caption makes only a separator, with no action or map entry, so menuAction
            // returns null for that index.
            if (item.caption == u"-") {
                m->addSeparator();
                continue;
            }
            QAction* action = m->addAction(item.caption);
            action->setObjectName(menuName(menu) + QString::number(item.index));
            const int index = item.index;
            connect(action, &QAction::triggered, this,
                    [this, menu, index] { handle(RunMenuCommand(menu, index, this)); });
            // Keyed by menu number and item index, the lookup that menuAction and
            // RefreshAvailability use.
            actions_[{int(menu), index}] = action;
        }
    }
    // The About menu's item 0 gets Ctrl+H; the check skips this when the table has no such item.
    if (QAction* manual = menuAction(MainMenu::About, 0))
        manual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
}

void QpMain::buildToolbar() {
    setBackground(vsMTop_, QColor(220, 220, 240));
    for (const ToolbarButton& b : ToolbarButtons()) {
        auto* button = new QToolButton(vsMTop_);
        button->setObjectName(QStringLiteral("cmdTBtn%1").arg(b.index));
        button->setToolTip(b.tipTitle + u'\n' + b.tipText);
        button->setIcon(style()->standardIcon(buttonPicture(b.index)));
        // The icon is 12 pixels smaller than the 780-twip button, leaving a margin.
        button->setIconSize(QSize(px(780) - 12, px(780) - 12));
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: rgb(182, 209, 245); }"
                           "QToolButton:hover { background: rgb(255, 215, 103); }"
                           // The keyboard's place shows on the button that has it.
                           "QToolButton:focus { border: 2px solid rgb(0, 0, 165); }"));
        const int index = b.index;
        connect(button, &QToolButton::clicked, this,
                [this, index] { handle(RunToolbarCommand(index, this)); });
        // Kept in the order of ToolbarButtons(), which ArrangeToolbar relies on to pair each
        // button with its table entry by position.
        cmdTBtn_.push_back(button);
    }
    ArrangeToolbar();
}

void QpMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SBar"));
    bar->setFont(QFont(QStringLiteral("Tahoma"), 8));
    pBar_ = new QProgressBar(bar);
    pBar_->setObjectName(QStringLiteral("pBar"));
    bar->addWidget(pBar_, 1);
    for (int i = 0; i < 3; ++i)
        bar->addWidget(new QLabel(bar), 1);
    lib::InitStatusProgress(pBar_);
}

void QpMain::ArrangeToolbar() {
    for (std::size_t i = 0; i < cmdTBtn_.size(); ++i) {
        const ToolbarButton& b = ToolbarButtons()[i];
        const bool visible = b.visible && b.index <= kLastToolbarButton;
        cmdTBtn_[i]->setVisible(visible);
        if (visible)
            cmdTBtn_[i]->setGeometry(px((780 + 30) * (b.index - 1) + 120), px(60), px(780),
                                     px(780));
    }
    topCaption_->setGeometry(px((780 + 30) * 10 + 240), 0, 2000, px(900));
}

void QpMain::LayoutMainPanels() {
    // The area between the menu bar and the status bar: the frame, title bar, menu bar and
    // status bar that the outer window size holds are not part of it here.
    const int areaHeight =
        height() - menuBar()->sizeHint().height() - statusBar()->sizeHint().height();
    vsMTop_->setGeometry(0, 0, width(), px(900));
    // The lower panel starts below the 900-twip toolbar panel and takes the rest, clamped at zero
    // in a short window.
    vsBtm_->setGeometry(0, px(900), width(), std::max(0, areaHeight - px(900)));
}

void QpMain::showCaptions() {
    setWindowTitle(state().MainCaption);
    topCaption_->setText(state().ToolbarCaption);
}

QString QpMain::toolbarCaption() const {
    return topCaption_->text();
}

QAction* QpMain::menuAction(MainMenu menu, int index) const {
    const auto found = actions_.find({int(menu), index});
    return found == actions_.end() ? nullptr : found->second;
}

QToolButton* QpMain::toolbarButton(int index) const {
    return index >= 0 && index < int(cmdTBtn_.size()) ? cmdTBtn_[std::size_t(index)] : nullptr;
}

void QpMain::RefreshAvailability() {
    for (MainMenu menu : kMenus) {
        for (const MenuItem& item : MenuItems(menu)) {
            if (QAction* action = menuAction(menu, item.index))
                action->setEnabled(!item.window || WindowAvailable(*item.window));
        }
    }
    // Overrides the table rule for the manual item after the loop.
    if (QAction* manual = menuAction(MainMenu::About, 0))
        manual->setEnabled(ManualAvailable());
    for (const ToolbarButton& b : ToolbarButtons())
        toolbarButton(b.index)->setEnabled(!b.window || WindowAvailable(*b.window));
}

StartupResult QpMain::Start(const QString& programFolder, const QString& desktopFolder,
                            bool readSystemLocale) {
    StartupEnv env;
    env.programFolder = programFolder;
    env.desktopFolder = desktopFolder;
    env.readSystemLocale = readSystemLocale;
    env.loadWorkPatterns = WorkPatternLoader();
    // Run by RunStartup when it shows the window: blank captions, blue lower panel, MainForm set
    // and a wait cursor pushed that Start pops afterwards.
    env.showWindow = [this] {
        setWindowTitle(QString());
        topCaption_->clear();
        setBackground(vsBtm_, QColor(0, 0, 165));
        lib::RemoveCloseMenu(this);
        state().MainForm = this;
        show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    const StartupResult result = RunStartup(env);
    // Popped only when an override cursor is set, so no unmatched restore is made.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Any other result returns before the window is sized to the screen.
    if (result != StartupResult::Ok)
        return result;

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The minimum height stays px(60) below the height set next, so the window can shrink only
    // slightly.
    setMinimumSize(screen.width(), std::max(0, screen.height() - px(540)));
    setGeometry(0, 0, screen.width(), std::max(0, screen.height() - px(480)));
    LayoutMainPanels();
    lib::SetFormHandCursor(this, state().CursorIconFile);
    RefreshAvailability();
    showCaptions();
    focusToolbar();
    return result;
}

void QpMain::CrewDeptMenu() {
    shell::CrewDeptMenu();
}

void QpMain::LoadUnloadForms() {
    shell::LoadUnloadForms();
}

void QpMain::focusToolbar() {
    // A menu opened by its keys leaves the focus on the menu bar, where nothing shows it and a
    // plain letter opens a menu: a toolbar button has it instead, unless one has it already.
    QWidget* focus = focusWidget();
    for (QToolButton* button : cmdTBtn_)
        if (button == focus && button->isVisible() && button->isEnabled())
            return;
    // The first visible, enabled button in table order gets the focus; nothing changes when there
    // is none.
    for (QToolButton* button : cmdTBtn_)
        if (button->isVisible() && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void QpMain::handle(CommandResult result) {
    if (result != CommandResult::Quit) {
        focusToolbar();
        return;
    }
    // Set before close so that closeEvent accepts without asking again.
    quitting_ = true;
    close();
}

void QpMain::closeEvent(QCloseEvent* event) {
    // Only the user's own close through the frame asks; the program closing itself (after
    // the quit question) and the session ending do not.
    if (!quitting_ && event->spontaneous() && !QuitRequested()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // Once accepted, later close events also pass without a question.
    quitting_ = true;
    event->accept();
}

} // namespace shell
