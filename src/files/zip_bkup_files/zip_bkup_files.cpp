/*
 * Runs the backup window, which has two sheet grids: the department's crew workbooks on the left
 * and the ship's and department's archives on the right. Start either zips the listed workbooks
 * into a new archive or restores them from a chosen one. The constructor builds the controls and
 * grids and lists the workbooks. The first show lists the archives and names the new archive. Each
 * mode button then resets the messages and decides which controls are enabled, and a row accepted
 * by Enter or Load--> sets chosenArchive_ and enables Start. After a backup or restore both lists
 * are read again from their folders, and the progress callback and endProgress share the progress
 * label and the status progress.
 */
#include "files/zip_bkup_files/zip_bkup_files.h"

#include "files/dept_files.h"
#include "files/file_window_style.h"
#include "files/zip_bkup_files/archive_list.h"
#include "lib/clock.h"
#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/progress.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "lib/window_helpers.h"
#include "sheet/book.h"
#include "sheet/style.h"
#include "sheet/view/sheet_view.h"
#include "shell/file_names.h"
#include "shell/program_state.h"
#include "shell/restored_files.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace files {
namespace {

const QString kZipFolderText = QStringLiteral("[ ZipFiles ] Folder");
// Key code the archive grid reports for Enter. Every key is consumed, and only this one accepts
// the row.
constexpr int kEnter = 13;
// Object number of Load-->, the only object this file creates on f2. The click handler, fill-mode
// calls and repositioning all address it by this number.
constexpr int kLoadButton = 1;
// ClearRange: empty the values and keep the lists' row styles.
constexpr int kValuesOnly = 3;

// A styled frame painted by PaintPanel; the window has three of them: the left list, the right
// list and the bottom buttons.
QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    PaintPanel(frame);
    return frame;
}

// The colour goes into the palette's WindowText role, so it is the colour of the label's text.
QLabel* label(QWidget* parent, const QString& name, const QColor& colour = Qt::black) {
    auto* text = new QLabel(parent);
    text->setObjectName(name);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

// Every tooltip starts with "Click to" followed by a line break.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(QStringLiteral("Click to\n") + tip);
    return b;
}

// Writes the numbers 1 to rows into column 1 of sheet 1, one per row. On f1 this column is hidden;
// on f2 it is the centred number column.
void numberColumn(sheet::Book& book, int rows) {
    for (int row = 1; row <= rows; ++row)
        book.SetNumberSRC(1, row, 1, row);
}

// The files a backup left out, each with the reason, so that the user knows at once which
// crew members' records the archive cannot give back.
QStringList leftOutLines(const BackupResult& result) {
    // Names that were not added are shown as the backup gave them; damaged ones get the reason
    // appended.
    QStringList lines = result.notAdded;
    for (const QString& name : result.damaged)
        lines << name + QStringLiteral(" (damaged: not a readable workbook)");
    return lines;
}

} // namespace

// Starts with the two success lines. After a blank line it appends only the sections whose lists
// are non-empty: the archive of replaced files, the workbooks damaged before the restore, and
// those the archive held damaged.
QString RestoredText(const RestoreResult& result) {
    const QString br = lib::kLineBreak;
    QString text = QStringLiteral("All Crew Record Backup files") + br +
                   QStringLiteral("Restored Successfully");
    if (!result.beforeRestore.isEmpty())
        text += br + br +
                QStringLiteral("The crew files it replaced are kept in %1 of the ")
                    .arg(StemOf(result.beforeRestore)) +
                kZipFolderText + QStringLiteral(": restoring it puts them back.");
    if (!result.damagedBefore.isEmpty())
        text += br + br +
                QStringLiteral("These were damaged before the restore (not readable workbooks), "
                               "and are kept in it as they were:") +
                br + lib::BoundedLines(result.damagedBefore, br);
    if (!result.keptAsFound.isEmpty())
        text += br + br +
                QStringLiteral("Not restored, as the Zipped File holds them damaged, and left as "
                               "they are:") +
                br + lib::BoundedLines(result.keptAsFound, br);
    return text;
}

// The books are made in the initialiser list, before buildControls, because the views built there
// take them by reference.
ZipBkupFiles::ZipBkupFiles(QWidget* owner)
    : QDialog(owner, FileDialogFlags()), f1Book_(std::make_unique<sheet::Book>()),
      f2Book_(std::make_unique<sheet::Book>()) {
    setObjectName(QStringLiteral("ZipBkupFiles"));
    setWindowTitle(QString());
    // openedOn_ and the time taken here are what the new archive's name is built from until a mode
    // button takes a new time.
    takeTime();
    openedOn_ = lib::Today();
    // deptCode_ is the code ListDeptArchives uses to keep only this department's archives.
    deptCode_ = shell::DeptCodeOf(shell::state().CurDept);
    buildControls();
    lblMsgs_[4]->setText(QStringLiteral("1. Select Mode Button              \n"
                                        "2. for Backup Crew Calc Files \n"
                                        "3. Click Start Button                 \n"
                                        "\n"
                                        "4. for ReStore Crew Calc Files\n"
                                        "5. Click [Load-->] to select File\n"
                                        "6. Click Start Button                 "));
    // archiveRows_ must be set before setupFileGrids, which sizes f2 to it. With 20 zips in the
    // folder it is 51.
    archiveRows_ = ArchiveGridRows(zipFileCount());
    mode_ = Backup;
    const QString cursor = shell::state().CursorIconFile;
    for (QWidget* w : {static_cast<QWidget*>(cmdStart_), static_cast<QWidget*>(cmdMode_[0]),
                       static_cast<QWidget*>(cmdMode_[1]), static_cast<QWidget*>(cmdExit_),
                       static_cast<QWidget*>(f1_), static_cast<QWidget*>(f2_)})
        lib::SetHandCursor(w, cursor);
    setupFileGrids();
    listCrewCalcFiles();
    lib::CenterForm(this);
    // Centring sets x. The top edge is then put 720 twips down, converted to pixels.
    move(x(), 720 / lib::kTwipsPerPixel);
}

// Data members are destroyed before the QDialog base deletes its child widgets, so without these
// deletes the books would go while the views still referred to them.
ZipBkupFiles::~ZipBkupFiles() {
    // The views refer to the books; they go first.
    delete f1_;
    delete f2_;
}

void ZipBkupFiles::buildControls() {
    // The size is given in twips and divided down to pixels.
    setFixedSize(12690 / lib::kTwipsPerPixel, 7545 / lib::kTwipsPerPixel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* grids = new QHBoxLayout;
    // The grids take three parts of the height and the bottom panel takes two.
    outer->addLayout(grids, 3);

    QFrame* left = panel(this);
    auto* leftLayout = new QVBoxLayout(left);
    lblHdg_[0] = label(left, QStringLiteral("lblHdg0"));
    lblHdg_[0]->setText(QStringLiteral("Crew Calculation Folder"));
    f1_ = new sheet::SheetView(*f1Book_, left);
    f1_->setObjectName(QStringLiteral("f1"));
    lblMsgs_[2] = label(left, QStringLiteral("lblMsgs2"));
    leftLayout->addWidget(lblHdg_[0]);
    leftLayout->addWidget(f1_, 1);
    leftLayout->addWidget(lblMsgs_[2]);
    // The left list takes two parts of the width and the archive list takes three.
    grids->addWidget(left, 2);

    QFrame* right = panel(this);
    auto* rightLayout = new QVBoxLayout(right);
    lblHdg_[1] = label(right, QStringLiteral("lblHdg1"));
    f2_ = new sheet::SheetView(*f2Book_, right);
    f2_->setObjectName(QStringLiteral("f2"));
    // Both lists are read, not typed into: Tab goes on from them to the next control.
    f1_->setTabKeyNavigation(false);
    f2_->setTabKeyNavigation(false);
    lblMsgs_[3] = label(right, QStringLiteral("lblMsgs3"));
    rightLayout->addWidget(lblHdg_[1]);
    rightLayout->addWidget(f2_, 1);
    rightLayout->addWidget(lblMsgs_[3]);
    grids->addWidget(right, 3);
    // These texts stay until a listing sets the counts.
    for (QLabel* count : {lblMsgs_[2], lblMsgs_[3]})
        count->setText(QStringLiteral("NO Files Found !!"));

    QFrame* bottom = panel(this);
    auto* bottomLayout = new QGridLayout(bottom);
    cmdMode_[0] =
        button(bottom, QStringLiteral("cmdMode0"), QStringLiteral("&Backup Crew Calc Files"),
               QStringLiteral("Backup Crew Files"));
    cmdMode_[1] =
        button(bottom, QStringLiteral("cmdMode1"), QStringLiteral("&Restore Crew Calc Files"),
               QStringLiteral("Restore Zipped Files"));
    cmdStart_ = button(bottom, QStringLiteral("cmdStart"), QStringLiteral("&Start Unzip Files"),
                       QStringLiteral("Start Backup/Restore Files"));
    cmdExit_ = button(bottom, QStringLiteral("cmdExit"), QStringLiteral("&Close"),
                      QStringLiteral("Exit to Main Screen"));
    lblBtn_ = label(bottom, QStringLiteral("lblBtn"), QColor(0, 0, 128));
    lblBtn_->setText(QStringLiteral("Click button to proceed ..."));
    // lblMsgs_[4] carries the step-by-step instructions set in the constructor, in a font one
    // point smaller.
    lblMsgs_[4] = label(bottom, QStringLiteral("lblMsgs4"));
    lblMsgs_[1] = label(bottom, QStringLiteral("lblMsgs1"), QColor(0, 0, 255));
    lblMsgs_[5] = label(bottom, QStringLiteral("lblMsgs5"));
    lblMsgs_[0] = label(bottom, QStringLiteral("lblMsgs0"), QColor(128, 0, 0));
    lblProgress_ = label(bottom, QStringLiteral("lblProgress"), QColor(0, 0, 128));
    // Hidden until the progress callback first shows it; endProgress hides it again.
    lblProgress_->hide();
    QFont small = lblMsgs_[4]->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    lblMsgs_[4]->setFont(small);
    bottomLayout->addWidget(cmdMode_[0], 0, 0);
    bottomLayout->addWidget(cmdMode_[1], 1, 0);
    bottomLayout->addWidget(cmdStart_, 2, 0);
    bottomLayout->addWidget(cmdExit_, 3, 0);
    // The instructions span the four button rows in the middle column.
    bottomLayout->addWidget(lblMsgs_[4], 0, 1, 4, 1);
    bottomLayout->addWidget(lblMsgs_[1], 0, 2);
    bottomLayout->addWidget(lblMsgs_[5], 1, 2);
    bottomLayout->addWidget(lblMsgs_[0], 2, 2);
    bottomLayout->addWidget(lblBtn_, 3, 2);
    // Progress spans the full width under the buttons.
    bottomLayout->addWidget(lblProgress_, 4, 0, 1, 3);
    bottomLayout->setColumnStretch(2, 1);
    outer->addWidget(bottom, 2);

    connect(cmdMode_[0], &QPushButton::clicked, this, [this] { selectBackupMode(Backup); });
    connect(cmdMode_[1], &QPushButton::clicked, this, [this] { selectBackupMode(Restore); });
    connect(cmdStart_, &QPushButton::clicked, this, [this] { start(); });
    // Close rejects the dialog, with no other work.
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);

    sheet::SheetViewEvents& events = f2_->events();
    // Moving the selection moves Load--> beside the newly selected row.
    events.SelectionChange = [this] { showLoadButton(); };
    // Setting key to 0 swallows every key. Enter accepts the current row; any other key clears the
    // choice and disables Start.
    events.GridKeyPress = [this](int& key) {
        const bool enter = key == kEnter;
        key = 0;
        chooseArchive(enter);
    };
    // A click on Load--> accepts the row; a click on any other object only clears the choice.
    events.SheetObjectClick = [this](int object) { chooseArchive(object == kLoadButton); };
    events.GotFocus = [this] {
        f2Book_->SetTopRow(1);
        f2Book_->SetLeftCol(1);
        f2Book_->SetActiveCell(1, 1);
    };
    // Losing focus switches Load-->'s fill mode off and parks the active cell at row min(1000,
    // archiveRows_). That is row 51 for 51 rows, and row 1000 for 1010 rows.
    events.LostFocus = [this] {
        f2Book_->SetFillModeSwitch(kLoadButton, false);
        f2Book_->SetTopRow(1);
        f2Book_->SetLeftCol(1);
        f2Book_->SetActiveCell(qMin(1000, archiveRows_), 1);
    };
}

void ZipBkupFiles::takeTime() {
    // Only the time is kept; the date comes from openedOn_.
    chosenAt_ = lib::Now().time();
}

int ZipBkupFiles::zipFileCount() const {
    // Counts every "*.zip" in the folder, not only this department's archives.
    return int(ListFolder(shell::state().ZipPath, QStringLiteral("*.zip")).size());
}

// On f1, column 1 is hidden and columns 2 and 3 are shown. The maximum row starts at 31 and
// listCrewCalcFiles raises it for longer lists.
void ZipBkupFiles::setupFileGrids() {
    sheet::Book& f1 = *f1Book_;
    lib::SetupSheetView(f1, 1);
    f1.SetMinRow(1);
    f1.SetMaxRow(31);
    f1.SetMinCol(2);
    f1.SetMaxCol(3);
    f1.SetColHidden(1, true);
    f1.SetColumnWidthOf(2, 8580);
    f1.SetColumnWidthOf(3, 10);
    // kValuesOnly clears rows 1–51 and columns 1–9 but keeps their styles.
    f1.ClearRange(1, 1, 51, 9, kValuesOnly);
    numberColumn(f1, 51);
    // The left alignment and 7-point Arial that follow apply to column 2, rows 1 to 51.
    f1.SetSelection(1, 2, 51, 2);
    f1.SetHAlign(int(sheet::HAlign::Left));
    f1.SetFont(QStringLiteral("Arial"), 7, false, false, false, false, 0);
    lib::GotoSheetStart(f1, 1);

    sheet::Book& f2 = *f2Book_;
    lib::SetupSheetView(f2, 1);
    f2.SetMinRow(1);
    f2.SetMaxRow(archiveRows_);
    f2.SetMinCol(1);
    f2.SetMaxCol(3);
    f2.SetColumnWidthOf(1, 2300);
    f2.SetColumnWidthOf(2, 15840);
    f2.SetColumnWidthOf(3, 10);
    // f2 gets the same clearing and numbering as f1, but over archiveRows_ rows and with column 1
    // shown.
    f2.ClearRange(1, 1, archiveRows_, 9, kValuesOnly);
    numberColumn(f2, archiveRows_);
    // Every row styled as the list's design styles its first rows.
    f2.SetSelection(1, 1, archiveRows_, 5);
    f2.SetBorder(-1, 1, 1, 1, 1, sheet::Bgr(0xC0C0C0));
    f2.SetSelection(1, 1, archiveRows_, 2);
    f2.SetPattern(1, sheet::Bgr(0xFFF3EF), sheet::Bgr(0xFFF3EF));
    f2.SetFontName(QStringLiteral("Arial"));
    f2.SetFontSize(8);
    f2.SetSelection(1, 1, archiveRows_, 1);
    f2.SetHAlign(int(sheet::HAlign::Center));
    f2.SetFontColor(0);
    f2.SetSelection(1, 2, archiveRows_, 2);
    f2.SetHAlign(int(sheet::HAlign::Left));
    f2.SetFontColor(sheet::Bgr(0xFF0000));
    // Load--> is created with its fill mode off. Only selectBackupMode turns it on, in Restore
    // mode with archives listed.
    f2.ObjCreate(sheet::ObjectType::Button, 1, 1, 2, 2);
    f2.SetObjectText(kLoadButton, QStringLiteral("Load-->"));
    f2.SetFillModeSwitch(kLoadButton, false);
    lib::GotoSheetStart(f2, 1);
    f2.SetActiveCell(1, 2);
}

void ZipBkupFiles::listCrewCalcFiles() {
    sheet::Book& f1 = *f1Book_;
    lblMsgs_[2]->setText(QStringLiteral("Total Files : 0"));
    // The list is emptied first, so a shorter listing leaves no rows of the last one.
    f1.ClearRange(1, 2, qMax(51, calcCount_), 9, kValuesOnly);
    calcNames_ = ListDeptCalcFiles(DeptFiles::fromState());
    calcCount_ = int(calcNames_.size());
    // At least 31 rows are kept: 12 files give 31 rows, and 40 files give 40.
    f1.SetMaxRow(qMax(31, calcCount_));
    for (int i = 0; i < calcCount_; ++i) {
        const QString& name = calcNames_[i];
        // Column 2 holds the name as shown; column 5, beyond the maximum column 3, holds the file
        // stem.
        f1.SetTextSRC(1, i + 1, 2, ShownCalcName(name));
        f1.SetTextSRC(1, i + 1, 5, StemOf(name));
    }
    lblMsgs_[2]->setText(QStringLiteral("Total Files : ") + QString::number(calcCount_));
    lib::GotoSheetStart(f1, 1);
    f1.SetActiveCell(1, 20);
}

void ZipBkupFiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // activated_ makes only the first show list the archives and set the focus. Later shows keep
    // the window's state.
    if (activated_)
        return;
    activated_ = true;
    selectArchiveFolder();
    // The first step is choosing the mode.
    cmdMode_[0]->setFocus();
}

void ZipBkupFiles::selectArchiveFolder() {
    takeTime();
    // Only the messages for mode, saved-as name and selection are cleared; the instructions in
    // lblMsgs_[4] stay.
    for (int i : {0, 1, 5})
        lblMsgs_[i]->clear();
    f2Book_->SetFillModeSwitch(kLoadButton, false);
    f2_->setEnabled(false);
    lblBtn_->hide();
    cmdStart_->setEnabled(false);
    lblHdg_[1]->setText(QStringLiteral("ZIPPED Crew Record Files Folder"));
    const shell::ProgramState& s = shell::state();
    // The name comes from the ship prefix, the department, the opening date and the time just
    // taken.
    archiveName_ = BackupArchiveName(s.ShipFilePrefix, s.CurDept, openedOn_, chosenAt_);
    listZipFiles();
}

void ZipBkupFiles::listZipFiles() {
    const shell::ProgramState& s = shell::state();
    const ArchiveListing listing = ListDeptArchives(s.ZipPath, s.ShipFilePrefix, deptCode_);
    // With more than 1000 zips the message is shown and nothing is cleared: the grid,
    // archiveNames_ and archiveCount_ keep what they held. On the first show that means they stay
    // empty.
    if (listing.zipCount > kMaxListedArchives) {
        lib::MsgBox(TooManyFilesText(listing.zipCount), lib::vbExclamation,
                    QStringLiteral("Zip Folder Files"));
        return;
    }
    sheet::Book& f2 = *f2Book_;
    archiveCount_ = 0;
    archiveNames_.clear();
    f2.ClearRange(1, 2, archiveRows_, 9, kValuesOnly);
    // With no zips at all, this returns with the grid emptied and archiveCount_ at 0.
    if (listing.zipCount == 0)
        return;
    // The grid grows only when needed. For example, 51 rows and 55 department archives give 65
    // rows.
    if (int(listing.deptArchives.size()) > archiveRows_) {
        // Archives made since the window opened need rows of their own.
        archiveRows_ = ArchiveGridRows(int(listing.deptArchives.size()));
        f2.SetMaxRow(archiveRows_);
        numberColumn(f2, archiveRows_);
    }
    archiveNames_ = listing.deptArchives;
    for (int i = 0; i < archiveNames_.size(); ++i) {
        const QString stem = StemOf(archiveNames_[i]);
        f2.SetTextSRC(1, i + 1, 2, stem);
        // Column 5 holds a copy of the stem, as on f1.
        f2.SetTextSRC(1, i + 1, 5, stem);
    }
    archiveCount_ = int(archiveNames_.size());
    lblMsgs_[3]->setText(QStringLiteral("Total Files : ") + QString::number(archiveCount_));
    lib::GotoSheetStart(f2, 1);
    f2.SetActiveCell(1, 20);
}

void ZipBkupFiles::selectBackupMode(int index) {
    // Each press takes a new time, so a Backup press made at a later moment gives a new archive
    // name.
    takeTime();
    const shell::ProgramState& s = shell::state();
    if (index == Backup) {
        archiveName_ = BackupArchiveName(s.ShipFilePrefix, s.CurDept, openedOn_, chosenAt_);
        lblMsgs_[1]->setText(QStringLiteral("Backup Crew Record Files Selected !!\nAll Crew Record "
                                            "Files in the [ Calc ] Folder will be Zipped and "
                                            "Saved at ") +
                             kZipFolderText);
        lblMsgs_[5]->setText(QStringLiteral("Crew Record Files will be Zipped and saved As :  "));
        lblMsgs_[0]->setText(archiveName_);
        cmdStart_->setText(QStringLiteral("&Start Backup Crew Files"));
    } else {
        lblMsgs_[1]->setText(
            QStringLiteral("Restore Crew Record Files Selected !!\nAll Crew Record "
                           "Back Files will be Restored at [ Calc ] Folder"));
        lblMsgs_[0]->clear();
        lblMsgs_[5]->clear();
        chosenArchive_.clear();
        cmdStart_->setText(QStringLiteral("&Start Restore Crew Files"));
    }
    mode_ = index;
    cmdStart_->setEnabled(false);
    lblBtn_->hide();
    // anyZip counts any zip in the folder, so it can be true even when none of them is this
    // department's.
    const bool anyZip = zipFileCount() > 0;
    if (!anyZip) {
        f2_->setEnabled(false);
    } else {
        f2_->setEnabled(true);
        f2_->setFocus();
        if (mode_ == Backup)
            lblBtn_->show();
    }
    // Backup can start with no archive chosen because it writes to archiveName_. Restore waits for
    // chooseArchive to enable Start.
    if (mode_ == Backup)
        cmdStart_->setEnabled(true);
    f1_->setEnabled(true);
    cmdMode_[1]->setEnabled(true);
    // Backup with no workbooks listed disables both lists. Start stays enabled unless the program
    // state also has no crew.
    if (mode_ == Backup && calcCount_ == 0) {
        f1_->setEnabled(false);
        f2_->setEnabled(false);
        lblBtn_->hide();
        if (s.CrewCount == 0) {
            cmdStart_->setEnabled(false);
            lblMsgs_[5]->clear();
        }
        lblMsgs_[0]->setText(
            QStringLiteral("NO  FILES  FOUND !! Therefore Backup Crew Files is N/A "));
        cmdExit_->setFocus();
    }
    // Restore with no department archives disables the Restore button itself, so it cannot be
    // chosen again.
    if (mode_ == Restore && archiveCount_ == 0) {
        f1_->setEnabled(false);
        f2_->setEnabled(false);
        cmdMode_[1]->setEnabled(false);
        cmdStart_->setEnabled(false);
        lblMsgs_[0]->setText(
            QStringLiteral("NO  FILES  FOUND !! Therefore Restore Crew Files is N/A "));
        cmdExit_->setFocus();
    }
    // Load--> fills only in Restore mode with archives listed.
    f2Book_->SetFillModeSwitch(kLoadButton, mode_ == Restore && anyZip && archiveCount_ > 0);
}

// Everything is cleared first, so any refused choice leaves Start disabled and chosenArchive_
// empty.
void ZipBkupFiles::chooseArchive(bool accepted) {
    lblBtn_->hide();
    lblMsgs_[0]->clear();
    lblMsgs_[5]->clear();
    cmdStart_->setEnabled(false);
    chosenArchive_.clear();
    const int row = f2Book_->Row();
    const QString shown = f2Book_->TextSRC(1, row, 2);
    // An accepted row needs text in column 2 and a row between 1 and archiveCount_. Row 3 then
    // maps to archiveNames_[2].
    if (!shown.isEmpty() && accepted && row >= 1 && row <= archiveCount_) {
        chosenArchive_ = shell::state().ZipPath + archiveNames_[row - 1];
        lblMsgs_[0]->setText(shown + QStringLiteral("  Selected"));
        if (mode_ == Restore)
            lblMsgs_[5]->setText(QStringLiteral("from the below Zipped file of the ") +
                                 kZipFolderText);
        // In Backup mode an accepted row also enables Start, but the backup still writes to
        // archiveName_, not to chosenArchive_.
        lblBtn_->show();
        cmdStart_->setEnabled(true);
    }
    cmdExit_->setFocus();
}

void ZipBkupFiles::showLoadButton() {
    sheet::Book& f2 = *f2Book_;
    // The button can only be moved once an object exists.
    if (f2.ObjectCount() < kLoadButton)
        return;
    const int row = f2.Row();
    f2.SetObjectPos(kLoadButton, 1, row, 2, row + 1);
    f2.SetObjectText(kLoadButton, QStringLiteral("Load-->"));
}

void ZipBkupFiles::start() {
    if (mode_ == Backup) {
        // An existing file with the same name is replaced only if the user agrees. Declining
        // returns with nothing written.
        if (lib::RegularFileAt(shell::state().ZipPath + archiveName_) &&
            !lib::AskProceed(QStringLiteral("File already exists !!") + lib::kLineBreak +
                             QStringLiteral("Do you want to replace it")))
            return;
        zipCrewFiles();
        // Start stays disabled until a mode press or an accepted row enables it again.
        cmdStart_->setEnabled(false);
    } else {
        // The question is asked only when the department has workbooks listed; with none, the
        // restore runs at once.
        if (calcCount_ > 0 &&
            !lib::AskProceed(QStringLiteral("Crew Files already exists !!") + lib::kLineBreak +
                             QStringLiteral("Do you want to Clear & replace them") +
                             lib::kLineBreak + QStringLiteral("with the Restored Crew Files")))
            return;
        restoreCrewFiles();
    }
    cmdExit_->setFocus();
}

FilesProgress ZipBkupFiles::progressShown() {
    // The last shown step and percent live in a shared pair, so each copy of the returned callback
    // sees and updates the same values.
    auto last = std::make_shared<std::pair<QString, int>>();
    return [this, last](const QString& doing, int done, int all) {
        // Shown at each hundredth of the work: often enough to follow, rarely enough that the
        // showing costs nothing against the work of thousands of files.
        const int percent = all > 0 ? int(qint64(done) * 100 / all) : 0;
        // A call with done equal to all is always shown, even when the step and percent are
        // unchanged.
        if (last->first == doing && last->second == percent && done < all)
            return;
        *last = {doing, percent};
        lblProgress_->setText(QStringLiteral("%1 : %2 of %3").arg(doing).arg(done).arg(all));
        lblProgress_->show();
        // The status bar is held at 99 at most, so 100 comes only from endProgress.
        int shown = qMin(percent, 99);
        lib::SetStatusProgress(shown);
    };
}

void ZipBkupFiles::endProgress() {
    lblProgress_->hide();
    lblProgress_->clear();
    int done = 100;
    // endProgress marks the work done whether it succeeded or failed.
    lib::SetStatusProgress(done);
}

void ZipBkupFiles::zipCrewFiles() {
    shell::ProgramState& s = shell::state();
    // Every workbook is read through before the archive is written: that takes a while. The
    // progress lets events run: the window takes no input meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling the dialog blocks its controls while the progress lets events run.
    setEnabled(false);
    const BackupResult result =
        ZipCrewFiles(DeptFiles::fromState(), calcNames_, s.ZipPath + archiveName_, progressShown());
    endProgress();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Only a written archive is recorded as the state's CrewZipFileName.
    if (result.written) {
        s.CrewZipFileName = archiveName_;
        if (result.notAdded.isEmpty() && result.damaged.isEmpty())
            lib::ShowMessage(QStringLiteral("Crew Files Zipped and Saved    ") + lib::kLineBreak +
                             QStringLiteral("    to ") + kZipFolderText);
        else
            lib::ShowMessage(QStringLiteral("Crew Files Zipped to ") + kZipFolderText +
                             QStringLiteral(" without these files :") + lib::kLineBreak +
                             lib::BoundedLines(leftOutLines(result), lib::kLineBreak) +
                             lib::kLineBreak + lib::kLineBreak +
                             QStringLiteral("This backup cannot give them back."));
    } else if (result.inPlaceNotSynced) {
        // The archive is there whole: saying it is not would be untrue.
        lib::ShowMessage(QStringLiteral("Crew Files Zipped to ") + kZipFolderText +
                         QStringLiteral(" as ") + archiveName_ + QStringLiteral(", but ") +
                         result.failure + QStringLiteral(": after a power cut it might be gone.") +
                         lib::kLineBreak + QStringLiteral("Make the backup again to be sure."));
    } else {
        lib::ShowMessage(QStringLiteral("Crew Files NOT Zipped !!") + lib::kLineBreak +
                         result.failure);
    }
    // The list is read again after any outcome, so a newly written archive appears in it.
    listZipFiles();
}

RestoreResult ZipBkupFiles::restoreWithProgress(const DeptFiles& dept) {
    // Progress lets events run: the window takes no input meanwhile.
    setEnabled(false);
    RestoreResult result;
    // The loop repeats the whole restore only while the error box returns Retry. A zero
    // errorNumber or any other answer ends it.
    for (;;) {
        result = RestoreCrewFiles(dept, chosenArchive_, progressShown());
        endProgress();
        // A target refused as a save would refuse it gets the save's box; Retry tries again.
        if (result.errorNumber == 0 ||
            lib::ReportErrorAbout(result.errorNumber, result.failure) != lib::kErrRetry)
            break;
    }
    setEnabled(true);
    return result;
}

void ZipBkupFiles::restoreCrewFiles() {
    const DeptFiles dept = DeptFiles::fromState();
    // What the archive holds of the department, shown while it is restored.
    const QStringList entries = ListDeptCalcEntries(dept, chosenArchive_);
    sheet::Book& f1 = *f1Book_;
    // Rows up to the larger of 51 and the last file count are cleared, so the entries are not
    // mixed with the previous list.
    f1.ClearRange(1, 1, qMax(51, calcCount_), 9, kValuesOnly);
    for (int i = 0; i < entries.size(); ++i) {
        f1.SetTextSRC(1, i + 1, 2, ShownCalcName(entries[i]));
        f1.SetTextSRC(1, i + 1, 5, entries[i]);
    }
    lblMsgs_[2]->setText(QStringLiteral("Total Files : ") + QString::number(entries.size()));

    const RestoreResult result = restoreWithProgress(dept);
    // What the program holds of the files written is read again (a failed restore may have
    // written some), or kept with its changes and named.
    const QString kept = shell::KeptChangesText(shell::ReadReplacedFilesAgain());
    // The left list is then read back from the folder, replacing the archive's entries.
    listCrewCalcFiles();
    // On failure the message ends with the kept-changes text, and the archive list is read again
    // before returning.
    if (!result.restored) {
        lib::ShowMessage(QStringLiteral("Crew Record Backup files") + lib::kLineBreak +
                         QStringLiteral("Failed to Restore ...") + lib::kLineBreak +
                         lib::kLineBreak +
                         QStringLiteral("Zero bytes for Selected Zipped File    ") +
                         lib::kLineBreak + lib::kLineBreak + result.failure + kept);
        // A copy of an archive from elsewhere, or the archive of the files in place, may stand.
        listZipFiles();
        return;
    }
    // CrewFilesRestored is set only when the restore reports success.
    shell::state().CrewFilesRestored = 1;
    // Skipped files get a box of their own, shown before the success box.
    if (!result.skipped.isEmpty())
        lib::ShowMessage(QStringLiteral("Not restored from the Zipped File :") + lib::kLineBreak +
                         lib::BoundedLines(result.skipped, lib::kLineBreak));
    lib::ShowMessage(RestoredText(result) + kept);
    // The box names the archive of the files it replaced: the list shows it.
    listZipFiles();
}

} // namespace files
