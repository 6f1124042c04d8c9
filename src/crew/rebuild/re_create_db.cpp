/*
 * A dialog that rebuilds the department's crew register as an editable table read from the crew
 * workbooks in the calc folder, then saves that table back as the register. The constructor builds
 * the widgets, sizes the grid from the register's crew count and clears it. The first show queues
 * formActivate, which either locks the window or runs the rebuild. The four buttons go through
 * cmdBtnsClick, and every save passes saveRefusal before table::SaveCrewTable is called. Closing
 * goes through reject and queryUnload, which consult the shared flags busy_, closePending_,
 * closeRefused_, tableComplete_ and registerCopyUnsaved_ and the program-wide DataChanged.
 */
#include "crew/rebuild/re_create_db.h"

#include "crew/dialogs/del_rec.h"
#include "crew/rebuild/crew_table_clashes.h"
#include "crew/rebuild/crew_table_delete.h"
#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "crew/rebuild/crew_table_rebuild.h"
#include "crew/rebuild/crew_table_save.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/progress.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/crew_register_layout.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/refused_close.h"
#include "shell/restore_guard.h"
#include "shell/whole_number.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace crew {
namespace {

// Every layout figure in this file is written in twips and turned into pixels here by integer
// division, so any remainder is dropped.
constexpr int px(int twips) {
    return twips / lib::kTwipsPerPixel;
}

const QColor kPanelColour(220, 220, 240);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

const QString kWaitText = QStringLiteral("Please  Wait  Processing .....");
const QString kLockedText =
    QStringLiteral("NO CREW FILE(s)  FOUND !!   Therefore Table is Locked ...");
const QString kIncompleteText = QStringLiteral(
    "Table is NOT Complete !!   Therefore Save is N/A   ( ReLoad Data to complete it )");
const QString kIncompleteCloseText = QStringLiteral(
    "Table is NOT Complete !!   Crew Register NOT Saved   ( Close again to leave it as it is )");
const QString kClashText =
    QStringLiteral(" : same Crew ID !!   Therefore Save is N/A   ( Delete Crew of all but one )");
const QString kClashCloseText = QStringLiteral(
    " : same Crew ID !!   Crew Register NOT Saved   ( Close again to leave it as it is )");

struct ButtonText {
    const char* caption;
    const char* tip;
};
// The index of each entry is the index cmdBtnsClick switches on: 0 clears, 1 reloads, 2 deletes
// the current row, 3 saves; the '&' marks the Qt mnemonic letter.
constexpr ButtonText kButtons[] = {
    {"Cle&ar Table", "for No"},
    {"&ReLoad Data", "for Yes"},
    {"&Delete Crew ", "for Yes"},
    {"&Save Table", "Save current Crew Record"},
};
// Left edges in twips, in the same order as kButtons.
constexpr int kButtonLeft[] = {120, 2400, 4680, 6900};

// The headings above the grid's columns: text, left and width in twips.
struct Heading {
    const char* text;
    int left;
    int width;
};
// There are nine entries, one per lblTopHdg_ label; placeHeadings keeps these fixed places only
// where the grid gives no cell rectangle to align to.
constexpr Heading kHeadings[] = {
    {"REF  No.", 60, 420},
    {"L A S T   N A M E", 480, 3000},
    {"F I R S T  N A M E", 3480, 2475},
    {"R A N K", 5940, 1740},
    {"NATIONALITY", 7680, 1500},
    {"S.Book No or Passport", 9180, 1095},
    {"   Sign On            Date      ", 10275, 930},
    {"Watch/ Keeper", 11205, 735},
    {"Typed Data", 11940, 660},
};

QString tip(const char* text) {
    return QStringLiteral("Click to\n") + QString::fromUtf8(text);
}

// Lowercases everything, then uppercases a letter only when it starts the text or follows a
// character that is neither letter nor digit: "DECK-DEPT" becomes "Deck-Dept", and "2ND" becomes
// "2nd" because the digit counts as part of the word.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    return out;
}

// Without autoFillBackground a plain widget does not paint its palette's Window colour.
void paintPanel(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

QFrame* newPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    paintPanel(panel, kPanelColour);
    return panel;
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QString saveQuestion() {
    const QString br = lib::kLineBreak;
    return QStringLiteral("Save Crew Table Data ") + br +
           QStringLiteral("All Crew Table Data will be Saved !!") + br + br +
           QStringLiteral("Will you Save ? ");
}

// vbDefaultButton2 makes No the default button, so pressing Enter does not save; only an explicit
// Yes returns true.
bool askSave() {
    return lib::MsgBox(saveQuestion(), lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                       QStringLiteral("Save Warn Message")) == lib::vbYes;
}

} // namespace

// Both books are children of the dialog, so Qt deletes them along with it.
ReCreateDB::ReCreateDB(QWidget* parent)
    : QDialog(parent), f1Book_(new sheet::Book(this)), f2_(new sheet::Book(this)) {
    setObjectName(QStringLiteral("ReCreateDB"));
    const shell::ProgramState& s = shell::state();

    // Size limits: the width is fixed, the height may grow to the screen's.
    const bool wide = s.ScreenClass == 4;
    minHeight_ = px(wide ? 9900 : 9600);
    fixedWidth_ = px(wide ? 13410 : 13350);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen height may be missing (taken as 0), and the max keeps the maximum from falling
    // below the minimum.
    maxHeight_ = std::max(minHeight_, (screen ? screen->geometry().height() : 0) - px(900));

    paintPanel(this, kPanelColour);
    setWindowTitle(QString());
    buildControls();
    // The title label exists only after buildControls, so the department name is set after it.
    xplblTitle_->setText(QStringLiteral("( ") + properCase(s.CurDeptName) + QStringLiteral(" )"));

    setMinimumSize(fixedWidth_, minHeight_);
    setMaximumSize(fixedWidth_, maxHeight_);
    resize(fixedWidth_, minHeight_);
    lib::CenterForm(this);
    // The window keeps the horizontal centre CenterForm gave it and is moved to the top edge.
    move(x(), 0);

    // While loadingGuard_ is non-zero the grid's SelectionChange handler ignores moves, so the
    // setup and clearing below leave curRow_ and curCol_ at 1; formActivate clears it.
    loadingGuard_ = 1;
    curRow_ = 1;
    curCol_ = 1;
    setupCrewGrid();
    ArrangeCrewTable();
    DisableTabStops();
    StyleCrewTableControls();
    table::ClearCrewGrid(*f1Book_, gridMaxRow_);
}

// Qt deletes children in creation order, and f1Book_ is created before f1_, so without this line
// the book would go before the view.
ReCreateDB::~ReCreateDB() {
    // The grid goes before the book it shows.
    delete f1_;
}

void ReCreateDB::buildControls() {
    vsTopHdgs_ = newPanel(this, QStringLiteral("vsTopHdgs"));

    image1_ = new QLabel(vsTopHdgs_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(20, 20));
    image1_->setGeometry(px(60), px(45), 20, 20);

    // The leading spaces keep the caption's text clear of the icon, which sits at the same place.
    hdgCaption_ = new QLabel(QStringLiteral("           Re-Create Crew Data Table"), vsTopHdgs_);
    hdgCaption_->setObjectName(QStringLiteral("vsTopHdgsCaption"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(10);
    captionFont.setBold(true);
    hdgCaption_->setFont(captionFont);
    hdgCaption_->setGeometry(px(60), px(45), px(6000), px(300));

    xplblTitle_ = new QLabel(vsTopHdgs_);
    xplblTitle_->setObjectName(QStringLiteral("XplblTitle"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    xplblTitle_->setFont(titleFont);
    setTextColour(xplblTitle_, kBlue);
    xplblTitle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSizeF(6.75);
    for (int i = 0; i < int(lblTopHdg_.size()); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kHeadings[i].text), vsTopHdgs_);
        label->setObjectName(QStringLiteral("lblTopHdg%1").arg(i));
        label->setFont(headingFont);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        lblTopHdg_[std::size_t(i)] = label;
    }

    f1_ = new sheet::SheetView(*f1Book_, this);
    f1_->setObjectName(QStringLiteral("f1"));
    // curRow_ is the row that Delete Crew acts on, so it follows the last selection made outside
    // loading.
    f1_->events().SelectionChange = [this] {
        if (loadingGuard_ != 0)
            return;
        curRow_ = f1Book_->Row();
        curCol_ = f1Book_->Col();
    };

    vsTop_ = newPanel(this, QStringLiteral("vsTop"));

    lblMsg_ = new QLabel(vsTop_);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setAlignment(Qt::AlignCenter);
    lblMsg_->setFrameShape(QFrame::Panel);
    lblMsg_->setFrameShadow(QFrame::Sunken);
    paintPanel(lblMsg_, Qt::white);
    QFont msgFont = lblMsg_->font();
    msgFont.setBold(true);
    lblMsg_->setFont(msgFont);

    lblEdMsg_ = new QLabel(vsTop_);
    lblEdMsg_->setObjectName(QStringLiteral("lblEdMsg"));
    setTextColour(lblEdMsg_, kRed);
    lblEdMsg_->hide();

    for (int i = 0; i < int(cmdBtns_.size()); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kButtons[i].caption), vsTop_);
        button->setObjectName(QStringLiteral("cmdBtns%1").arg(i));
        button->setToolTip(tip(kButtons[i].tip));
        // Each button passes its own index, which fixes its meaning in cmdBtnsClick.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdBtnsClick(i); });
        cmdBtns_[std::size_t(i)] = button;
    }
    cmdHelp_ = new QPushButton(QStringLiteral("&Help.."), vsTop_);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp_->setToolTip(tip("Read Help Instructions"));
    cmdHelp_->hide();
    cmdExit_ = new QPushButton(QStringLiteral("&Close   "), vsTop_);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(tip("Exit to Main Screen"));
    // QDialog's close handling calls reject, so this button passes through queryUnload like Escape
    // does.
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
}

void ReCreateDB::setupCrewGrid() {
    // The register's count stays with this window: the program's crew list is sized apart.
    registerCount_ = std::max(
        0, shell::WholeNumber(shell::CrewBook().NumberSRC(
               shell::crewreg::Sheet, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol)));
    gridMaxRow_ = table::GridMaxRowFor(registerCount_);
    table::SetupCrewGrid(*f1Book_, gridMaxRow_);
}

void ReCreateDB::ArrangeCrewTable() {
    const int h = height();
    const int w = width();
    // The grid fills the space between the heading strip (ending at 960 twips) and the button
    // strip anchored to the bottom edge.
    f1_->setGeometry(px(120), px(960), w - px(240), h - px(2130));
    vsTop_->setGeometry(px(120), h - px(1050), w - px(240), px(930));
    vsTopHdgs_->setGeometry(px(120), px(60), w - px(240), px(900));
    // The title ends at the strip's right edge, however wide its font draws it.
    const int titleWidth = std::max(px(2355), xplblTitle_->sizeHint().width());
    // The title's right edge sits 60 twips inside the heading strip, which itself runs to w - 240
    // twips.
    xplblTitle_->setGeometry(w - px(240) - px(60) - titleWidth, px(45), titleWidth, px(300));
    lblMsg_->setGeometry(px(120), px(120), w - px(480), px(300));
    for (int i = 0; i < int(cmdBtns_.size()); ++i)
        cmdBtns_[std::size_t(i)]->setGeometry(px(kButtonLeft[i]), px(480), px(1500), px(360));
    cmdHelp_->setGeometry(px(9000), px(480), px(1140), px(360));
    // Close is anchored to the right edge; the other buttons keep fixed left positions.
    cmdExit_->setGeometry(w - px(1860), px(480), px(1380), px(360));
    placeHeadings();
}

void ReCreateDB::placeHeadings() {
    // Over the grid's own columns, whose row numbers may take a little more or less room than
    // the headings' fixed places allow for.
    const int shift = f1_->x() + f1_->frameWidth() - vsTopHdgs_->x();
    const QRect first = f1_->cellRect(f1Book_->TopRow(), 1);
    for (int i = 0; i < int(lblTopHdg_.size()); ++i) {
        int left = px(kHeadings[i].left), width = px(kHeadings[i].width);
        // Headings 1 to 8 sit over grid columns 1 to 8; heading 0 covers the row-number area up to
        // the left edge of column 1.
        const QRect cell = i == 0 ? QRect() : f1_->cellRect(f1Book_->TopRow(), i);
        // A zero width means the grid reported no rectangle for that column, and the twips
        // fallback is used; for heading 0 only the width changes, so it ends where column 1
        // begins.
        if (i == 0 && first.width() > 0) {
            width = shift + first.left() - left;
        } else if (cell.width() > 0) {
            left = shift + cell.left();
            width = cell.width();
        }
        lblTopHdg_[std::size_t(i)]->setGeometry(left, px(420), width, px(420));
    }
}

// ClickFocus takes the buttons and Close out of the Tab order, while a click still focuses them.
void ReCreateDB::DisableTabStops() {
    for (QPushButton* button : cmdBtns_)
        button->setFocusPolicy(Qt::ClickFocus);
    cmdExit_->setFocusPolicy(Qt::ClickFocus);
    vsTop_->setFocusPolicy(Qt::NoFocus);
}

void ReCreateDB::StyleCrewTableControls() {
    const QString& icon = shell::state().CursorIconFile;
    for (QPushButton* button : cmdBtns_)
        lib::SetHandCursor(button, icon);
    lib::SetHandCursor(cmdExit_, icon);
    lib::SetHandCursor(f1_, icon);
}

void ReCreateDB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // The table is built once the window stands on the screen; later activations (a message
    // box closing, the user coming back) leave it as it is.
    QMetaObject::invokeMethod(
        this, [this] { formActivate(); }, Qt::QueuedConnection);
}

void ReCreateDB::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // resizeEvent may arrive before buildControls has created the strips.
    if (vsTop_) {
        vsTop_->hide();
        ArrangeCrewTable();
        vsTop_->show();
    }
}

void ReCreateDB::formActivate() {
    // From here on, selection changes in the grid set the current cell.
    loadingGuard_ = 0;
    const shell::ProgramState& s = shell::state();
    if (table::ListCalcFiles(s.CalcPath, s.CalcFileExt).isEmpty()) {
        showLockedState();
    } else {
        // Pending paint events are handled, with user input held back, so the window is drawn
        // before the long rebuild starts.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ReloadCrewTable();
    }
    // A locked table (no crew workbook) leaves only Close to press. The window may not be
    // active yet: it then takes this focus as it becomes active.
    (f1_->isEnabled() ? static_cast<QWidget*>(f1_) : cmdExit_)->setFocus();
}

// locked_ is not cleared in this file, and setBusy keeps the table controls disabled while it is
// set, so a locked window offers only Close.
void ReCreateDB::showLockedState() {
    showMessage(kLockedText, kRed);
    f1Book_->SetActiveCell(1, 30);
    locked_ = true;
    EnableCrewTableControls(false);
}

void ReCreateDB::cmdBtnsClick(int index) {
    if (busy_)
        return;
    // Setting skipReload_ back to 0 lets ReLoad Data work again after Delete Crew set it.
    skipReload_ = 0;
    // A refused close counts until the user does something else.
    closeRefused_ = false;
    switch (index) {
    case 0:
        AskClearCrewTable();
        break;
    case 1: {
        const shell::ProgramState& s = shell::state();
        if (table::ListCalcFiles(s.CalcPath, s.CalcFileExt).isEmpty()) {
            showLockedState();
        } else {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ReloadCrewTable();
        }
        break;
    }
    case 2:
        // curRow_ is the row of the last selection change, not necessarily the focused cell.
        DeleteCrewTableEntry(curRow_);
        break;
    case 3:
        AskSaveCrewTable();
        break;
    default:
        break;
    }
    focusTable();
}

void ReCreateDB::ReloadCrewTable() {
    // Returns without doing anything while skipReload_ is set or a rebuild is already running.
    if (skipReload_ > 0 || busy_)
        return;
    // setBusy also disables Close during the rebuild; a close asked for meanwhile is deferred
    // through closePending_.
    setBusy(true);
    showMessage(kWaitText, kBlue);
    const shell::ProgramState& s = shell::state();
    // The folder is listed at every rebuild: files deleted or added since count as they are.
    const QStringList files = table::ListCalcFiles(s.CalcPath, s.CalcFileExt);
    table::RebuildHooks hooks;
    hooks.progress = [](int value) { lib::SetStatusProgress(value); };
    hooks.hourglass = [this](bool waiting) {
        if (waiting)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    };
    // Each crew workbook is read into f2_, and its entry is written into the grid's rows, up to
    // gridMaxRow_.
    const table::RebuildResult result =
        table::RebuildCrewTable(*f1Book_, *f2_, s.CalcPath, files, s.CurDept, gridMaxRow_, hooks);
    switch (result.end) {
    case table::RebuildEnd::Complete:
        tableComplete_ = true;
        closeRefused_ = false;
        // The file lists stored here are what fileToDelete consults when two workbooks lead to one
        // row file name.
        filesOfRowName_ = result.filesOfRowName;
        showSaveRefusal(false);
        break;
    // A stop for too many files leaves tableComplete_ and the status line as they were.
    case table::RebuildEnd::TooManyFiles:
        break;
    case table::RebuildEnd::Ended:
        tableComplete_ = false;
        showMessage(kIncompleteText, kRed);
        break;
    }
    setBusy(false);
    // The deferred close is queued only after busy_ is cleared, so it runs queryUnload again with
    // the finished table.
    if (closePending_) {
        closePending_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void ReCreateDB::EnableCrewTableControls(bool enabled) {
    for (QPushButton* button : cmdBtns_)
        button->setEnabled(enabled);
    f1_->setEnabled(enabled);
}

void ReCreateDB::AskClearCrewTable() {
    // The question is asked only when the table has rows; clearing does not change DataChanged.
    if (table::CrewTableRowCount(*f1Book_) > 0) {
        const QString br = lib::kLineBreak;
        const int answer = lib::MsgBox(QStringLiteral("Clear Crew Data ") + br +
                                           QStringLiteral("Crew Data will be Initialized !!") + br +
                                           br + QStringLiteral("Will you Clear ? "),
                                       lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton2,
                                       QStringLiteral("Clear Warn Message"));
        if (answer == lib::vbYes) {
            table::ClearCrewGrid(*f1Book_, gridMaxRow_);
            // The status line is recomputed, so an incomplete table keeps its warning after
            // clearing.
            showSaveRefusal(false);
        }
    }
    focusTable();
}

void ReCreateDB::DeleteCrewTableEntry(int row) {
    const QString lastName = f1Book_->TextSRC(table::Sheet, row, table::col::LastName);
    const QString firstName = f1Book_->TextSRC(table::Sheet, row, table::col::FirstName);
    // Rows with an empty last name are blank grid rows and are ignored.
    if (lastName.isEmpty())
        return;
    const QString crewName = lastName + QStringLiteral("  ") + firstName;
    const QString rowFileName = table::CrewRowFileName(*f1Book_, row);
    const QString fileName = fileToDelete(rowFileName);

    // A workbook an interrupted restore holds is not the user's to delete yet: no question.
    const QString path = shell::state().CalcPath + fileName;
    // This check comes before the confirmation dialog, so a workbook held by an interrupted
    // restore never reaches the question.
    if (!fileName.isEmpty() && shell::HeldByRestore(path)) {
        lib::ShowMessage(shell::HeldByRestoreText(sheet::FileChange::Remove, path) +
                         lib::kLineBreak + lib::kLineBreak +
                         QStringLiteral("The Crew stays in the Table."));
        return;
    }
    shell::ProgramState& s = shell::state();
    s.DelCrewName = crewName;
    ShowDelRec(this);
    // The dialog reports confirmation as DelRecAnswer == -1.
    const bool confirmed = s.DelRecAnswer == -1;
    // Closing the dialog activates this window again; nothing is rebuilt until a button is
    // pressed.
    skipReload_ = 1;
    if (!confirmed)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString br = lib::kLineBreak;
    // An invalid file name is reported only after the user has confirmed.
    if (fileName.isEmpty()) {
        lib::ShowMessage(QStringLiteral("The Crew File name of ") + crewName +
                         QStringLiteral(" is not valid !!") + br +
                         QStringLiteral("Nothing is deleted."));
        return;
    }
    QString why;
    // Only the Failed outcome stops the deletion; any other outcome removes the row.
    if (table::RemoveCrewFile(shell::state().CalcPath + fileName, &why) ==
        table::FileRemoval::Failed) {
        lib::ShowMessage(QStringLiteral("Crew File [ ") + fileName +
                         QStringLiteral(" ] could NOT be deleted !!") + br +
                         (why.isEmpty() ? QString() : why + br + br) +
                         QStringLiteral("The Crew stays in the Table."));
        return;
    }
    // The deleted file leaves the row name's list, so once one file is left a later delete of that
    // row takes the row's own file.
    filesOfRowName_[rowFileName].removeOne(fileName);
    table::DeleteCrewRow(*f1Book_, row, gridMaxRow_);
    // DataChanged is set so that closing asks whether to save the table without the deleted crew.
    shell::state().DataChanged = 1;
    skipReload_ = 0;
    showSaveRefusal(false);
}

// Example: rowFileName X with files {X, Y} returns Y; with one file, or no entry at all, it
// returns X itself.
QString ReCreateDB::fileToDelete(const QString& rowFileName) const {
    // Two workbooks with alike headers give rows that lead to one file name: the one deleted
    // is the other workbook, so that the row left keeps the workbook its name leads to.
    const QStringList files = filesOfRowName_.value(rowFileName);
    if (files.size() > 1) {
        for (const QString& file : files)
            if (file != rowFileName)
                return file;
    }
    return rowFileName;
}

QString ReCreateDB::saveRefusal(bool closing) const {
    // An incomplete table is refused before any clash is checked; the closing texts tell the user
    // that a second close leaves the register unchanged.
    if (!tableComplete_)
        return closing ? kIncompleteCloseText : kIncompleteText;
    const auto clashes = table::ClashingRows(*f1Book_);
    if (!clashes.empty())
        return table::ClashingRowsText(clashes) + (closing ? kClashCloseText : kClashText);
    return QString();
}

bool ReCreateDB::showSaveRefusal(bool closing) {
    const QString refusal = saveRefusal(closing);
    // An empty refusal empties the line, in blue.
    showMessage(refusal, refusal.isEmpty() ? kBlue : kRed);
    return !refusal.isEmpty();
}

void ReCreateDB::AskSaveCrewTable() {
    if (table::CrewTableRowCount(*f1Book_) > 0) {
        if (!showSaveRefusal(false) && askSave()) {
            // DataChanged is forced to 1 so that an explicit save writes the table even when
            // nothing was edited; otherwise SaveCrewTable would return NothingPending.
            shell::state().DataChanged = 1;
            saveTable();
        }
    }
    focusTable();
}

bool ReCreateDB::saveTable() {
    // The refusal is checked again because queryUnload also calls this without going through
    // AskSaveCrewTable.
    if (showSaveRefusal(false))
        return false;
    const table::SaveOutcome outcome = table::SaveCrewTable(*f1Book_);
    // WriteFailed means the in-memory register holds the table but its file does not; CopyFailed
    // leaves the flag as it was, since SaveCrewTable has already read the register back.
    if (outcome == table::SaveOutcome::WriteFailed)
        registerCopyUnsaved_ = true;
    else if (outcome == table::SaveOutcome::Saved)
        registerCopyUnsaved_ = false;
    // True when nothing remains to save: either the file was written or no change was pending.
    return outcome == table::SaveOutcome::Saved || outcome == table::SaveOutcome::NothingPending;
}

void ReCreateDB::dropUnsavedRegisterCopy() {
    if (!registerCopyUnsaved_)
        return;
    registerCopyUnsaved_ = false;
    // The register and crew list are read back from the file, so the program drops the table copy
    // that was never written.
    shell::OpenCrewDataBook();
    shell::LoadCrewList();
}

bool ReCreateDB::queryUnload() {
    // A close during a rebuild is recorded and repeated when ReloadCrewTable finishes.
    if (busy_) {
        closePending_ = true;
        return false;
    }
    if (shell::state().DataChanged <= 0)
        return true;
    if (!saveRefusal(true).isEmpty()) {
        // The first close with a refused save only shows why; a second close in a row leaves
        // without saving.
        if (closeRefused_)
            return true;
        closeRefused_ = true;
        showSaveRefusal(true);
        return false;
    }
    // Answering No closes the window, first discarding any register copy whose earlier write
    // failed.
    if (!askSave()) {
        dropUnsavedRegisterCopy();
        return true;
    }
    if (saveTable())
        return true;
    // A save refused or failed keeps the window open with the table, as its box says, unless
    // the user gives it up.
    if (!shell::AskCloseWithoutSaving())
        return false;
    // DataChanged is cleared so the program no longer sees a pending change once the table is
    // given up.
    shell::state().DataChanged = 0;
    dropUnsavedRegisterCopy();
    return true;
}

void ReCreateDB::reject() {
    // The dialog stays open whenever queryUnload returns false.
    if (queryUnload())
        QDialog::reject();
}

void ReCreateDB::setBusy(bool busy) {
    busy_ = busy;
    // Close stays enabled whenever no rebuild runs, even while the table is locked.
    const bool controls = !busy && !locked_;
    EnableCrewTableControls(controls);
    cmdExit_->setEnabled(!busy);
}

void ReCreateDB::showMessage(const QString& text, const QColor& colour) {
    setTextColour(lblMsg_, colour);
    lblMsg_->setText(text);
}

void ReCreateDB::focusTable() {
    // A locked grid is disabled, and focus is only given to an enabled one.
    if (f1_->isEnabled())
        f1_->setFocus();
}

} // namespace crew
