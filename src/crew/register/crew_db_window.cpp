/*
 * Builds the crew register dialog and ties its controls to a CrewRegisterEditor, which holds the
 * logic and the state. Each control event goes through run, which raises refreshDepth_ around the
 * editor step and then calls refresh. Nested steps therefore copy the editor's control state,
 * messages and pending focus onto the widgets once, at the outermost step. The editor reaches back
 * through callbacks set in connectEvents: a focus request is only stored and later applied in
 * refresh, while messages and picker dates show at once. Sizes are given in twips and converted
 * with px, and headings and the edit line are placed from the grids' own cell rectangles.
 */
#include "crew/register/crew_db_window.h"

#include "crew/crew_windows.h"
#include "crew/register/crew_help.h"
#include "crew/register/register_cells.h"
#include "lib/date_picker.h"
#include "lib/locale_info.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace crew {
namespace {

// Integer division truncates, so a remainder below one pixel is dropped.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

const QColor kPanel(220, 220, 240);

// Auto-fill is needed for the widget to paint its Window colour. An invalid text colour, the
// default, leaves the text colour as it was.
void paint(QWidget* widget, const QColor& back, const QColor& text = QColor()) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, back);
    if (text.isValid())
        pal.setColor(QPalette::WindowText, text);
    widget->setPalette(pal);
}

// Only the text colour changes, so the label keeps its background.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// Lower-cases the text, then raises each letter that opens the text or follows a space: "DECK
// DEPT" gives "Deck Dept". Any other character ends the word start, so "o'neil" gives "O'neil".
QString properCase(const QString& text) {
    QString result = text.toLower();
    bool startOfWord = true;
    for (QChar& c : result) {
        if (startOfWord && c.isLetter())
            c = c.toUpper();
        startOfWord = c.isSpace();
    }
    return result;
}

// The centred, wrapped, boxed label used for both rows of headings.
QLabel* headingLabel(QWidget* parent, const QString& name, const QString& text, const QColor& back,
                     const QColor& fore) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(QFont(QStringLiteral("Arial"), 8));
    label->setFrameShape(QFrame::Box);
    paint(label, back, fore);
    return label;
}

// Nine headings: the first eight stand over grid columns 1 to 8, and the last over the row
// numbers, as placeHeadings lays them.
const char* const kTopHeadings[9] = {"L A S T   N A M E",
                                     "F I R S T  N A M E",
                                     "R A N K",
                                     "NATIONALITY",
                                     "S.Book No or Passport",
                                     " Crew Sign On     Date ",
                                     "Watch/ Keeper",
                                     "Typed Data",
                                     "REF  No."};
// One heading per edit-line cell, columns 1 to 8.
const char* const kEditHeadings[8] = {"Last  Name",
                                      "First  Name",
                                      "Rank  List Menu",
                                      "Nationality List Menu",
                                      "S.Book No or Passport",
                                      " Select Crew   Sign On Date ",
                                      "Watch/ Keeper",
                                      "Typed  Data"};
struct ButtonText {
    const char* caption;
    const char* tip;
};
// The index of each entry is the number handed to editor_.ButtonClick, and & marks the Alt
// shortcut letter.
const ButtonText kButtons[7] = {
    {"&New   ", "Create New Crewmember"},
    {"&Update  ", "Update Exist Crewmember"},
    {"&Delete  ", "Delete Crewmember"},
    {"Sort Crew", ""},
    {"Cle&ar   ", "Clear Data"},
    {"&Save", "Save Crewmember Data"},
    {"&Exit Edit ", "Exit to Data Base Table"},
};
// Left edges in twips of the seven buttons within vsTop, matched to kButtons by index.
const int kButtonX[7] = {120, 1380, 2640, 3900, 4560, 5880, 7200};

QString clickTo(const QString& tip) {
    return QStringLiteral("Click to\n") + tip;
}

} // namespace

f1CrewDB::f1CrewDB(QWidget* parent) : QDialog(parent), editor_(this) {
    setObjectName(QStringLiteral("f1CrewDB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    const shell::ProgramState& s = shell::state();
    // Wide enough for every field of the longest record.
    const int width = px(s.ScreenClass == 4 ? 14430 : 14400);
    const int minHeight = px(s.ScreenClass == 4 ? 9900 : 9600);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a height of 1024 pixels is assumed.
    const int screenHeight = screen ? screen->availableGeometry().height() : 1024;
    setFixedWidth(width);
    // The minimum is never taller than the screen, and the maximum is never below the minimum, so
    // a small screen still gets a valid range.
    setMinimumHeight(std::min(minHeight, screenHeight));
    setMaximumHeight(std::max(minHeight, screenHeight - px(900)));
    // connectEvents hands callbacks to widgets that buildControls creates, so it must come second.
    buildControls();
    connectEvents();

    // Loading.
    paint(vsBtm_, kPanel);
    paint(vsTopHdgs_, kPanel);
    paint(vsTop_, kPanel);
    paint(vsEdHdgs_, kPanel);
    setWindowTitle(QString());
    XplblTitle_->setText(QStringLiteral("( ") + properCase(s.CurDeptName) + QStringLiteral(" )"));
    resize(width, minimumHeight());
    lib::CenterForm(this);
    // Centred on the screen first, then moved to its top edge.
    move(x(), 0);
    // The application-wide filter sees key presses of every widget, including the edit line's
    // in-place editor, whose letters eventFilter raises.
    qApp->installEventFilter(this);
    LoadRankNationLists();
    // Layout follows Load because placeHeadings places labels by the cell rectangles and top row
    // of the books the editor has just loaded.
    editor_.Load();
    ArrangeCrewDBControls();
    refresh();
}

f1CrewDB::~f1CrewDB() {
    // The application filter is removed first, so events raised while the children are destroyed
    // do not reach eventFilter.
    qApp->removeEventFilter(this);
    // The picker loses the focus as it goes: that is no leaving of it by the user.
    DTPicker1_->removeEventFilter(this);
    DTPicker1_->disconnect(this);
    // The grids go before the books they show, which the editor owns.
    delete vsBtm_;
}

// Creates every child widget. vsBtm parents the heading panel, the grid f1 and the lower panel
// vsTop, and vsTop in turn holds the edit group vsEdHdgs.
void f1CrewDB::buildControls() {
    vsBtm_ = new QWidget(this);
    vsBtm_->setObjectName(QStringLiteral("vsBtm"));
    vsTopHdgs_ = new QFrame(vsBtm_);
    vsTopHdgs_->setObjectName(QStringLiteral("vsTopHdgs"));
    vsTopHdgs_->setFrameShape(QFrame::StyledPanel);
    Image1_ = new QLabel(vsTopHdgs_);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    XplblTitle_ = new QLabel(vsTopHdgs_);
    XplblTitle_->setObjectName(QStringLiteral("XplblTitle"));
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    XplblTitle_->setFont(titleFont);
    for (int i = 0; i < 9; ++i)
        lblTopHdg_[std::size_t(i)] =
            headingLabel(vsTopHdgs_, QStringLiteral("lblTopHdg%1").arg(i),
                         QString::fromLatin1(kTopHeadings[i]), QColor(160, 224, 224), Qt::black);

    // The views show the editor's books. editor_ is the first member, so those books exist before
    // the body runs.
    f1_ = new sheet::SheetView(editor_.f1(), vsBtm_);
    f1_->setObjectName(QStringLiteral("f1"));

    vsTop_ = new QFrame(vsBtm_);
    vsTop_->setObjectName(QStringLiteral("vsTop"));
    vsTop_->setFrameShape(QFrame::StyledPanel);
    vsEdHdgs_ = new QGroupBox(vsTop_);
    vsEdHdgs_->setObjectName(QStringLiteral("vsEdHdgs"));
    for (int i = 0; i < 8; ++i)
        lblEdHdg_[std::size_t(i)] =
            headingLabel(vsEdHdgs_, QStringLiteral("lblEdHdg%1").arg(i),
                         QString::fromLatin1(kEditHeadings[i]), Qt::black, Qt::white);
    f2_ = new sheet::SheetView(editor_.f2(), vsEdHdgs_);
    f2_->setObjectName(QStringLiteral("f2"));
    f2_->setToolTip(QStringLiteral(" Edit Current Crew Data "));
    cboRank_ = new QComboBox(vsEdHdgs_);
    cboRank_->setObjectName(QStringLiteral("cboRank"));
    cboNation_ = new QComboBox(vsEdHdgs_);
    cboNation_->setObjectName(QStringLiteral("cboNation"));
    for (QComboBox* list : {cboRank_, cboNation_})
        list->setMaxVisibleItems(30);
    DTPicker1_ = new lib::DatePicker(vsEdHdgs_);
    DTPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1_->setCalendarPopup(true);
    // The locale's short date fits the field; the long form is cut off.
    DTPicker1_->setDisplayFormat(lib::Locale().shortDateFmt);
    DTPicker1_->setFont(QFont(QStringLiteral("Arial"), 8));
    cmdHelp_ = new QPushButton(QStringLiteral("&Help.."), vsEdHdgs_);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp_->setToolTip(clickTo(QStringLiteral("Read Help Instructions")));
    lblMsg_ = new QLabel(vsEdHdgs_);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setAlignment(Qt::AlignCenter);
    QFont hintFont(QStringLiteral("Arial"), 8);
    hintFont.setBold(true);
    lblMsg_->setFont(hintFont);
    lblTblMsg_ = new QLabel(
        QStringLiteral("Note :  Before  DELETE / CHANGE  Crewmember(s)  you  MUST  BACKUP  Crew "
                       "Files in order to save any changes.   Read Help file page 38"),
        vsEdHdgs_);
    lblTblMsg_->setObjectName(QStringLiteral("lblTblMsg"));
    lblTblMsg_->setWordWrap(true);
    lblTblMsg_->setFont(QFont(QStringLiteral("Arial"), 7));
    setTextColor(lblTblMsg_, QColor(128, 0, 0));

    for (int i = 0; i < 7; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i].caption), vsTop_);
        button->setObjectName(QStringLiteral("cmdBtns%1").arg(i));
        // Only the first character is tested: an empty tip leaves the button without a tooltip.
        if (*kButtons[i].tip)
            button->setToolTip(clickTo(QString::fromLatin1(kButtons[i].tip)));
        cmdBtns_[std::size_t(i)] = button;
    }
    cmdExit_ = new QPushButton(QStringLiteral("&Close   "), vsTop_);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(clickTo(QStringLiteral("Exit to Main Screen")));
    lblEdit_ = new QLabel(QStringLiteral("Edit Message : "), vsTop_);
    lblEdit_->setObjectName(QStringLiteral("lblEdit"));
    lblEdMsg_ = new QLabel(vsTop_);
    lblEdMsg_->setObjectName(QStringLiteral("lblEdMsg"));
    lblEdMsg_->setFont(hintFont);

    // The buttons are reached by Tab, their keys and the mouse; a click takes the focus, so
    // that the field left is settled before the button acts. The lists and the picker stand
    // for fields of the edit line: F4, Alt+Down or Space on the field opens them, and Tab
    // leads from one to the next and back to the line. Ctrl+Tab leaves a grid. The order
    // reads the window from the top: the buttons, the edit line with its fields, Help, the
    // register.
    for (QWidget* w : std::initializer_list<QWidget*>{vsBtm_, vsTop_, vsEdHdgs_})
        w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboRank_, cboNation_, DTPicker1_, cmdExit_, cmdHelp_})
        w->setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* button : cmdBtns_)
        button->setFocusPolicy(Qt::StrongFocus);
    QWidget* const order[] = {cmdBtns_[0], cmdBtns_[1], cmdBtns_[2], cmdBtns_[3], cmdBtns_[4],
                              cmdBtns_[5], cmdBtns_[6], cmdExit_,    cboRank_,    cboNation_,
                              DTPicker1_,  f2_,         cmdHelp_,    f1_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    const QString& cursor = shell::state().CursorIconFile;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboRank_, cboNation_, cmdExit_, cmdHelp_, f1_, f2_})
        lib::SetHandCursor(w, cursor);
    for (QPushButton* button : cmdBtns_)
        lib::SetHandCursor(button, cursor);
    // An auto-default button in a dialog becomes the default when it takes the focus and is
    // pressed by Enter. Turning this off keeps Enter from pressing a button.
    for (QPushButton* button : cmdBtns_)
        button->setAutoDefault(false);
    cmdExit_->setAutoDefault(false);
    cmdHelp_->setAutoDefault(false);
}

// Nested runs only count up, because refresh returns while refreshDepth_ is above zero, so only
// the outermost run updates the widgets. refresh may itself call run for a pending focus. That
// repeat refresh ends because the request is cleared before it is applied.
template <typename Step> void f1CrewDB::run(Step&& step) {
    ++refreshDepth_;
    step();
    --refreshDepth_;
    refresh();
}

void f1CrewDB::connectEvents() {
    // A focus request is only stored here; refresh applies it once the step has ended and the
    // controls are shown in their new state.
    editor_.requestFocus = [this](RegisterFocus target) { pendingFocus_ = target; };
    editor_.showMessages = [this] { showMessages(); };
    editor_.setPickerDate = [this](const QDateTime& when) { DTPicker1_->showDate(when); };
    editor_.clearPickerDate = [this] { DTPicker1_->clearDate(); };

    sheet::SheetViewEvents& grid = f1_->events();
    grid.GotFocus = [this] { run([&] { editor_.GridGotFocus(); }); };
    grid.LostFocus = [this] { run([&] { editor_.GridLostFocus(); }); };
    grid.SelectionChange = [this] { run([&] { editor_.GridSelectionChange(); }); };

    sheet::SheetViewEvents& line = f2_->events();
    line.GotFocus = [this] { run([&] { editor_.EditGotFocus(); }); };
    line.LostFocus = [this] {
        // The picker shows its hint as it takes the focus, before the line hears that it lost
        // it: that hint stays.
        if (DTPicker1_->hasFocus())
            return;
        run([&] { editor_.EditLostFocus(); });
    };
    line.CellClick = [this](int, int) { run([&] { editor_.EditCellClick(); }); };
    // cancel is passed through by reference, so the editor's answer reaches the view.
    line.StartCellEdit = [this](bool& cancel) { run([&] { editor_.EditStartCellEdit(cancel); }); };
    line.EndCellEdit = [this](QString& text, bool&) {
        run([&] { editor_.EditEndCellEdit(text); });
    };
    line.SheetObjectValueChange = [this](int object) {
        run([&] { editor_.EditObjectValueChange(object); });
    };
    line.GridKeyPress = [this](int& key) { run([&] { editor_.EditKeyPress(key); }); };
    // A key that opens a field control is set to 0 and is not passed to the editor.
    line.GridKeyDown = [this](int& key, int shift) {
        if (openFieldControl(key, shift))
            key = 0;
        else
            run([&] { editor_.EditKeyDown(key); });
    };
    line.GridKeyUp = [this](int& key, int) { run([&] { editor_.EditKeyUp(key); }); };

    for (int i = 0; i < 7; ++i) {
        connect(cmdBtns_[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            // A button's shortcut leaves the focus where it is: a typed date is settled first.
            DTPicker1_->commitTypedText();
            run([&] {
                // A click has already taken the focus from the grid. With a shortcut the grid may
                // still hold it, and its cursor is captured before the button acts.
                if (f1_->hasFocus())
                    editor_.CaptureGridCursor();
                editor_.ButtonClick(i);
            });
        });
    }
    // Closing goes through closeEvent and its checks.
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
    // The help window is modal and lives on the stack: exec returns when it is closed.
    connect(cmdHelp_, &QPushButton::clicked, this, [this] {
        Help guide(this);
        lib::CenterOverForm(&guide, this);
        guide.exec();
    });
    connect(cboRank_, &QComboBox::activated, this, [this](int index) {
        run([&] { editor_.RankChosen(index, cboRank_->itemText(index)); });
        // The list is reset to no current item after each choice, so it shows nothing between
        // choices and works as a menu.
        cboRank_->setCurrentIndex(-1);
    });
    connect(cboNation_, &QComboBox::activated, this, [this](int index) {
        run([&] { editor_.NationChosen(index, cboNation_->itemText(index)); });
        cboNation_->setCurrentIndex(-1);
    });
    // The program sets the picker with its signals blocked: a change here is the user's.
    connect(DTPicker1_, &lib::DatePicker::dateChanged, this,
            [this](const QDate& date) { run([&] { editor_.PickerDateChosen(date); }); });
    DTPicker1_->installEventFilter(this);
}

// Only these three key and shift pairs can open a control; any other key returns false without
// looking at the column.
bool f1CrewDB::openFieldControl(int key, int shift) {
    const bool opens =
        (key == 115 && shift == 0) || (key == 40 && shift == 4) || (key == 32 && shift == 0);
    if (!opens)
        return false;
    const int col = editor_.f2().Col();
    // Only the rank, nationality and sign-on date cells have a control. Any other column gives
    // nullptr, and the key goes on to the editor.
    QWidget* control = col == editcell::Rank          ? static_cast<QWidget*>(cboRank_)
                       : col == editcell::Nationality ? static_cast<QWidget*>(cboNation_)
                       : col == editcell::SignOnDate  ? static_cast<QWidget*>(DTPicker1_)
                                                      : nullptr;
    // The nationality is typed as well: Space there is a character.
    if (!control || !control->isVisible() || !control->isEnabled() ||
        (key == 32 && col == editcell::Nationality))
        return false;
    // The keys move to the control. A list also opens its popup, while the picker only takes the
    // focus.
    control->setFocus(Qt::TabFocusReason);
    if (auto* list = qobject_cast<QComboBox*>(control))
        list->showPopup();
    return true;
}

// Signals are blocked while the lists are filled, so filling them reaches no handler. The rank
// list depends on the current department, and both lists end with no current item.
void f1CrewDB::LoadRankNationLists() {
    const QSignalBlocker rankBlock(cboRank_), nationBlock(cboNation_);
    cboRank_->clear();
    cboRank_->addItems(CrewRegisterEditor::RankList(shell::state().CurDept));
    cboNation_->clear();
    cboNation_->addItems(CrewRegisterEditor::NationList());
    cboRank_->setCurrentIndex(-1);
    cboNation_->setCurrentIndex(-1);
}

// Installed on the application and on the picker, so it sees the events of every widget. It
// returns true only where it replaces or fully handles the event.
bool f1CrewDB::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DTPicker1_) {
        // Opening the calendar is no leaving of the picker.
        if (event->type() == QEvent::FocusIn)
            run([&] { editor_.PickerGotFocus(); });
        else if (event->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // A typed date is taken or refused before the date is read.
            DTPicker1_->commitTypedText();
            run([&] {
                // An empty picker passes a null QDate.
                editor_.PickerLostFocus(DTPicker1_->hasDate() ? DTPicker1_->date() : QDate());
            });
        }
        return false;
    }
    // Every tooltip event on the grid's viewport is consumed here, so the view shows no tooltip of
    // its own; showSignOnTip either shows one or hides any shown.
    if (watched == f1_->viewport() && event->type() == QEvent::ToolTip) {
        showSignOnTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    // Letters typed into the edit line, its in-place editor included, arrive in upper case.
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single lower-case ASCII letter aimed at the edit line or a widget inside it is
        // replaced. Other keys pass on.
        if (widget && (widget == f2_ || f2_->isAncestorOf(widget)) && text.size() == 1 &&
            text.at(0) >= u'a' && text.at(0) <= u'z') {
            // The copy keeps the key code, modifiers and repeat state but carries upper-case text.
            // Because that text fails the test above, the copy passes through this filter to the
            // same widget, and the original is dropped.
            QKeyEvent raised(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper(),
                             key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &raised);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Walks the rows from the top visible row down and stops at the first sign-on cell that starts
// below the mouse. With no cell under the mouse, or an empty tip, any shown tooltip is hidden.
// Passing the cell rectangle keeps the tip only while the mouse stays inside it.
void f1CrewDB::showSignOnTip(QHelpEvent* event) {
    // A sign-on text kept as the register stores it says why it is not read.
    const int count = editor_.GridCrewCount();
    // A top row of 0 still starts the walk at row 1.
    for (int row = std::max(1, editor_.f1().TopRow()); row <= count; ++row) {
        const QRect cell = f1_->cellRect(row, gridcol::SignOnDate);
        if (cell.top() > event->pos().y())
            break;
        if (cell.contains(event->pos())) {
            const QString tip = editor_.SignOnTip(row);
            if (!tip.isEmpty()) {
                QToolTip::showText(event->globalPos(), tip, f1_->viewport(), cell);
                return;
            }
            break;
        }
    }
    QToolTip::hideText();
}

void f1CrewDB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activate runs on the first show only; later shows skip it.
    if (!activated_) {
        activated_ = true;
        run([&] { editor_.Activate(); });
    }
}

void f1CrewDB::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!vsTop_)
        return; // sized before its controls exist
    // vsTop is hidden while its children are moved and shown again once they are placed.
    vsTop_->hide();
    ArrangeCrewDBControls();
    vsTop_->show();
}

// Sizes and positions are in twips through px. The grid starts px(960) down and ends at H -
// px(2460), where vsTop begins; vsTop ends px(120) above the bottom.
void f1CrewDB::ArrangeCrewDBControls() {
    vsBtm_->setGeometry(rect());
    const int W = vsBtm_->width();
    const int H = vsBtm_->height();
    f1_->setGeometry(px(120), px(960), W - px(240), H - px(3420));
    vsTop_->setGeometry(px(120), H - px(2460), W - px(240), px(2340));
    vsTopHdgs_->setGeometry(px(120), px(120), W - px(240), px(900));
    vsEdHdgs_->setGeometry(px(60), px(60), W - px(300), px(1740));
    const int topW = vsTop_->width();
    const int buttonsY = px(1860);
    for (int i = 0; i < 7; ++i)
        cmdBtns_[std::size_t(i)]->setGeometry(px(kButtonX[i]), buttonsY, px(1200), px(360));
    // The Close button stands px(1560) in from vsTop's right edge, level with the other buttons.
    cmdExit_->setGeometry(topW - px(1560), buttonsY, px(1200), px(360));
    // The label ends where the message begins, so that no part of it lies under the message.
    const int messageX = topW - px(3040);
    // The label is at least px(1320) wide, wider if its text needs more.
    const int labelWidth = std::max(px(1320), lblEdit_->sizeHint().width());
    lblEdit_->setGeometry(messageX - labelWidth, px(1890), labelWidth, px(240));
    lblEdMsg_->setGeometry(messageX, px(1860), px(2640), px(270));

    // The image and title are placed in pixels, not twips.
    Image1_->setGeometry(6, 4, 24, 24);
    XplblTitle_->setGeometry(36, 4, 400, 22);
    placeHeadings();
}

void f1CrewDB::placeHeadings() {
    // Headings stand over the columns they name, wherever the grids put them.
    const sheet::Book& grid = editor_.f1();
    const int top = grid.TopRow();
    // Both panels and the grid share vsBtm, so positions are compared there.
    const QPoint gridOrigin =
        f1_->viewport()->mapTo(vsBtm_, QPoint(0, 0)) - vsTopHdgs_->mapTo(vsBtm_, QPoint(0, 0));
    // Heading tops and heights are in pixels, within vsTopHdgs.
    const int headY = 30, headH = vsTopHdgs_->height() - headY - 2;
    for (int c = 1; c <= 8; ++c) {
        const QRect cell = f1_->cellRect(top, c);
        lblTopHdg_[std::size_t(c - 1)]->setGeometry(gridOrigin.x() + cell.left(), headY,
                                                    cell.width(), headH);
    }
    // The ninth heading stands over the grid's row numbers.
    const QRect numbers = f1_->rowHeadingRect(top);
    lblTopHdg_[8]->setGeometry(gridOrigin.x() + numbers.left(), headY, numbers.width(), headH);

    // The edit line's fields stand under the grid's.
    const QPoint firstCell =
        f1_->viewport()->mapTo(vsBtm_, QPoint(f1_->cellRect(top, 1).left(), 0)) -
        vsEdHdgs_->mapTo(vsBtm_, QPoint(0, 0));
    // lineFrame is the edit view's frame width, read from where its viewport begins. The view is
    // sized to cells 1 to 8 of its row 1, plus that frame on each side.
    const int lineFrame = f2_->viewport()->geometry().left();
    const QRect last = f2_->cellRect(1, 8);
    const QRect first = f2_->cellRect(1, 1);
    const int lineWidth = last.right() - first.left() + 1 + 2 * lineFrame;
    // Stepping back by the frame puts the edit line's first cell under the grid's first cell.
    const int lineX = firstCell.x() - lineFrame;
    const int lineY = 46, lineH = first.height() + 2 * lineFrame;
    f2_->setGeometry(lineX, lineY, lineWidth, lineH);
    for (int c = 1; c <= 8; ++c) {
        const QRect cell = f2_->cellRect(1, c);
        lblEdHdg_[std::size_t(c - 1)]->setGeometry(lineX + lineFrame + cell.left(), 16,
                                                   cell.width(), 28);
    }
    const int listY = lineY + lineH + 3;
    // Places w just under the edit line, spanning from the left of cell c1 to the right of cell
    // c2, 22 pixels tall.
    auto under = [&](QWidget* w, int c1, int c2) {
        const QRect a = f2_->cellRect(1, c1), b = f2_->cellRect(1, c2);
        w->setGeometry(lineX + lineFrame + a.left(), listY, b.right() - a.left() + 1, 22);
    };
    under(cboRank_, 3, 3);
    under(cboNation_, 4, 4);
    under(DTPicker1_, 6, 6);
    under(cmdHelp_, 7, 8);
    // The note takes three lines under the first two fields; the hint line runs along the
    // foot of the panel, whose longest hints need its whole width.
    const int hintH = lblMsg_->fontMetrics().height() + 1;
    const int hintY = vsEdHdgs_->height() - hintH - 1;
    under(lblTblMsg_, 1, 2);
    // The note is then stretched from the bottom edge of the edit line down to the top of the hint
    // line.
    lblTblMsg_->setGeometry(lblTblMsg_->x(), listY - 3, lblTblMsg_->width(), hintY - listY + 3);
    lblMsg_->setGeometry(4, hintY, vsEdHdgs_->width() - 8, hintH);
}

// Copies the editor's control state onto the widgets. Inside a run it does nothing, because run
// calls it again when the step ends.
void f1CrewDB::refresh() {
    if (refreshDepth_ > 0)
        return;
    const RegisterControls& c = editor_.controls;
    for (int i = 0; i < 7; ++i)
        cmdBtns_[std::size_t(i)]->setVisible(c.buttonVisible[std::size_t(i)]);
    cmdExit_->setVisible(c.exitVisible);
    cboRank_->setEnabled(c.editing);
    cboNation_->setEnabled(c.editing);
    DTPicker1_->setEnabled(c.editing);
    lblEdit_->setVisible(c.editing);
    lblEdMsg_->setVisible(c.editing);
    editor_.f1().SetEnabled(c.gridEnabled);
    editor_.f2().SetEnabled(c.editLineEnabled);
    vsEdHdgs_->setTitle(c.editCaption);
    showMessages();
    // The request is taken and cleared before it is applied, because moving the focus raises focus
    // events whose run calls refresh again. If the widget already has the focus, no event comes,
    // so the editor's got-focus step is run directly.
    if (pendingFocus_) {
        const RegisterFocus target = *pendingFocus_;
        pendingFocus_.reset();
        QWidget* widget = target == RegisterFocus::Grid ? static_cast<QWidget*>(f1_) : f2_;
        if (!widget->hasFocus())
            widget->setFocus(Qt::OtherFocusReason);
        else if (target == RegisterFocus::Grid)
            run([&] { editor_.GridGotFocus(); });
        else
            run([&] { editor_.EditGotFocus(); });
    }
}

// Text and colour of both hint lines come straight from the editor.
void f1CrewDB::showMessages() {
    lblMsg_->setText(editor_.lblMsg.text);
    setTextColor(lblMsg_, editor_.lblMsg.color);
    lblEdMsg_->setText(editor_.lblEdMsg.text);
    setTextColor(lblEdMsg_, editor_.lblEdMsg.color);
}

void f1CrewDB::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // A date still being typed is settled while the window can show why it is refused.
        DTPicker1_->commitTypedText();
        bool mayClose = false;
        // QueryUnload runs inside run, so any message it sets is shown whether or not the window
        // stays.
        run([&] { mayClose = editor_.QueryUnload(); });
        if (!mayClose) {
            event->ignore();
            return;
        }
        // closing_ is set before QDialog::closeEvent, which ends the dialog through reject; reject
        // passes only once closing_ is true.
        closing_ = true;
    }
    event->accept();
    QDialog::closeEvent(event);
}

void f1CrewDB::reject() {
    // Escape does not close the window; Close and the title bar do, through the closing
    // checks.
    if (closing_)
        QDialog::reject();
}

// exec returns once the window is closed, and the window, held on the stack, is destroyed then.
void OpenCrewRegister(QWidget* owner) {
    f1CrewDB window(owner);
    window.exec();
}

} // namespace crew
