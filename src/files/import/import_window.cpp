/*
 * Lets the user walk the mounted volumes and their folders to pick a backup archive and copy it
 * into the archive folder. showFolder is the single place that sets folder_ and refills both
 * lists. Every navigation step first drops the current choice through clearChoice. pickFile stores
 * a CheckImportFile verdict in check_, which alone enables Import. importFile then copies
 * check_.source to check_.target, asking first when a file is already there. lastGoodDrive_ lets a
 * refused drive change fall back to what is still shown.
 */
#include "files/import/import_window.h"

#include "files/dept_files.h"
#include "files/file_window_style.h"
#include "files/kind_options.h"
#include "lib/button_keys.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/window_helpers.h"
#include "sheet/file_guard.h"
#include "shell/program_state.h"
#include "shell/restore_guard.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace files {
namespace {

// The entry that leads to the parent folder; it is never added at a root.
const QString kUp = QStringLiteral("..");

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Import::Import(QWidget* owner) : QDialog(owner, FileDialogFlags()) {
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(QString());
    setFixedSize(8625 / lib::kTwipsPerPixel, 6135 / lib::kTwipsPerPixel);
    PaintPanel(this);

    auto* layout = new QGridLayout(this);
    auto* instructions = new QLabel(
        QStringLiteral(" Instructions : \n"
                       " 1. Select Drive     2. Select Directory     3. Look in Files in      4. "
                       "Double Click to select file\n"
                       "e.g. [ Xxxxxx_Backup FileDK-19_DECEMBER_2011_2010.zip ]\n"
                       "  where Xxxxx = Ship Name      then Click [ Import ] button."),
        this);
    instructions->setWordWrap(true);
    instructions->setFrameShape(QFrame::Box);
    layout->addWidget(instructions, 0, 0, 1, 2);
    QLabel* driveHead = heading(QStringLiteral("&Drive: "), this);
    layout->addWidget(driveHead, 1, 0);
    drvSelDrive_ = new QComboBox(this);
    driveHead->setBuddy(drvSelDrive_);
    drvSelDrive_->setObjectName(QStringLiteral("drvSelDrive"));
    layout->addWidget(drvSelDrive_, 2, 0);
    QLabel* foldersHead = heading(QStringLiteral("Di&rectories:"), this);
    layout->addWidget(foldersHead, 3, 0);
    dirSelDir_ = new QListWidget(this);
    foldersHead->setBuddy(dirSelDir_);
    dirSelDir_->setObjectName(QStringLiteral("dirSelDir"));
    layout->addWidget(dirSelDir_, 4, 0);
    auto* filesHead = new QHBoxLayout;
    QLabel* filesLabel = heading(QStringLiteral("Files &in:"), this);
    filesHead->addWidget(filesLabel);
    lblFilesHdg_ = new QLabel(this);
    lblFilesHdg_->setObjectName(QStringLiteral("lblFilesHdg"));
    filesHead->addWidget(lblFilesHdg_, 1);
    layout->addLayout(filesHead, 1, 1);
    fileView_ = new QListWidget(this);
    fileView_->setObjectName(QStringLiteral("FileView"));
    filesLabel->setBuddy(fileView_);
    layout->addWidget(fileView_, 2, 1, 3, 1);
    lblFileMsg_ = new QLabel(this);
    lblFileMsg_->setObjectName(QStringLiteral("lblFileMsg"));
    layout->addWidget(lblFileMsg_, 5, 1);
    auto* selected = new QHBoxLayout;
    selected->addWidget(heading(QStringLiteral("Selected File : "), this));
    lblFile_ = new QLabel(this);
    lblFile_->setObjectName(QStringLiteral("lblFile"));
    selected->addWidget(lblFile_, 1);
    layout->addLayout(selected, 6, 0, 1, 2);
    lblCopyFile_ = new QLabel(this);
    lblCopyFile_->setObjectName(QStringLiteral("lblCopyFile"));
    SetLabelColour(lblCopyFile_, 0x000080);
    layout->addWidget(lblCopyFile_, 7, 0, 1, 2);
    cmdImport_ = new QPushButton(QStringLiteral("Import &File "), this);
    cmdImport_->setObjectName(QStringLiteral("cmdImport"));
    cmdImport_->setToolTip(QStringLiteral("Click to\nImport File"));
    cmdExit_ = new QPushButton(QStringLiteral("&Close   "), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImport_);
    buttons->addWidget(cmdExit_);
    layout->addLayout(buttons, 8, 0, 1, 2);
    layout->setRowStretch(4, 1);
    // The file list takes the wider side: a backup's name is long, a folder's mostly short.
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);

    lblFile_->clear();
    lblFilesHdg_->clear();
    lblCopyFile_->clear();
    const QString cursor = shell::state().CursorIconFile;
    for (QWidget* w : {static_cast<QWidget*>(cmdExit_), static_cast<QWidget*>(drvSelDrive_),
                       static_cast<QWidget*>(dirSelDir_), static_cast<QWidget*>(cmdImport_)})
        lib::SetHandCursor(w, cursor);
    // Import stays off until pickFile gets an accepted verdict.
    cmdImport_->setEnabled(false);
    lib::CenterForm(this);
    move(x(), 900 / lib::kTwipsPerPixel);

    // The drives are the mounted volumes, the root first.
    QStringList drives{QStringLiteral("/")};
    // Each volume root is added once; the leading "/" keeps first place even when a volume reports
    // it too.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && !drives.contains(volume.rootPath()))
            drives << volume.rootPath();
    }
    drvSelDrive_->addItems(drives);
    // Opening shows the first drive, and lastGoodDrive_ is what a refused drive change falls back
    // to.
    lastGoodDrive_ = drives.first();
    showFolder(lastGoodDrive_);
    // Replaces showFolder's "(None)" text at opening. It also covers a root that showFolder could
    // not read, where the message was never set.
    if (fileView_->count() == 0)
        lblFileMsg_->setText(QStringLiteral("Total Files :  NO  FILES  FOUND !!"));

    // activated fires only on a user choice, so the setCurrentText in changeDrive does not
    // re-enter it.
    connect(drvSelDrive_, &QComboBox::activated, this, [this](int index) { changeDrive(index); });
    connect(dirSelDir_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickFolder(item); });
    connect(fileView_, &QListWidget::itemDoubleClicked, this, [this] { pickFile(); });
    connect(cmdImport_, &QPushButton::clicked, this, [this] { importFile(); });
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    // Return in a list does what its click or double-click does.
    lib::ReturnRuns(dirSelDir_, [this] {
        // Return acts on the current row, which can differ from the last clicked one.
        if (QListWidgetItem* item = dirSelDir_->currentItem())
            clickFolder(item);
    });
    lib::ReturnRuns(fileView_, [this] { pickFile(); });
}

// Run on every navigation, so a verdict and an enabled Import never outlive the listing they came
// from.
void Import::clearChoice() {
    lblFile_->clear();
    lblCopyFile_->clear();
    cmdImport_->setEnabled(false);
    check_ = ImportCheck();
}

void Import::changeDrive(int index) {
    // The choice is cleared first, so even a refused drive leaves no file picked.
    clearChoice();
    const QString drive = drvSelDrive_->itemText(index);
    // showFolder changes nothing when it returns false, so any of the three failures keeps folder_
    // and the lists on the folder last shown.
    if (!QFileInfo(drive).isDir() || !QFileInfo(drive).isReadable() || !showFolder(drive)) {
        lib::MsgBox(QStringLiteral("Drive selected is unavailable."), lib::vbInformation,
                    QStringLiteral("Drive Unavailable"));
        // Puts the combo back on the drive still shown.
        drvSelDrive_->setCurrentText(lastGoodDrive_);
        return;
    }
    lastGoodDrive_ = drive;
}

void Import::clickFolder(QListWidgetItem* item) {
    clearChoice();
    QDir dir(folder_);
    const QString name = item->text();
    // At a root cdUp fails; a folder that vanished makes cd fail. Either way the lists stay as
    // they were, with the choice already cleared.
    if (name == kUp) {
        if (!dir.cdUp())
            return;
    } else if (!dir.cd(name)) {
        return;
    }
    showFolder(dir.absolutePath());
}

bool Import::showFolder(const QString& path) {
    QDir dir(path);
    // Checked before anything is touched, so a false return leaves the previous listing intact.
    if (!dir.exists() || !dir.isReadable())
        return false;
    folder_ = dir.absolutePath();
    dirSelDir_->clear();
    if (!dir.isRoot())
        dirSelDir_->addItem(kUp);
    dirSelDir_->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    fileView_->clear();
    clearChoice();
    lblFilesHdg_->setText(folder_);
    // Only files matching *.zip are offered; the folder list above holds no files.
    const QStringList zips = ListFolder(folder_, QStringLiteral("*.zip"));
    if (zips.isEmpty()) {
        lblFileMsg_->setText(QStringLiteral("Total Files :  (None)"));
        return true;
    }
    fileView_->addItems(zips);
    // The first archive becomes current without being selected, so Return has an item to act on
    // before anything looks picked.
    fileView_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    lblFileMsg_->setText(QStringLiteral("Total Files :  ") + QString::number(zips.size()));
    return true;
}

void Import::pickFile() {
    // The current item, not the selection, is judged; with no current item nothing changes.
    QListWidgetItem* item = fileView_->currentItem();
    if (!item)
        return;
    const shell::ProgramState& s = shell::state();
    // The verdict is stored for importFile. The button follows it, and the label shows it whether
    // accepted or refused.
    check_ = CheckImportFile(folder_, item->text(), s.ShipFilePrefix, s.ZipPath);
    cmdImport_->setEnabled(check_.accepted);
    lblFile_->setText(item->text());
    lblCopyFile_->setText(check_.verdict);
}

void Import::importFile() {
    // Guards a call made while no accepted verdict is held.
    if (!check_.accepted)
        return;
    // An archive an interrupted restore names is what settles it: never overwritten, and not
    // asked about.
    if (shell::HeldByRestore(check_.target)) {
        lblCopyFile_->setText(QStringLiteral("Imported File Copy Failed !! "));
        lib::MsgBox(shell::HeldByRestoreText(sheet::FileChange::Write, check_.target),
                    lib::vbExclamation, QStringLiteral("Overwrite Warn Message"));
        return;
    }
    // Anything but Yes leaves the archive folder untouched; No is the default button.
    if (lib::RegularFileAt(check_.target) &&
        lib::MsgBox(QStringLiteral("File already exists !!") + lib::kLineBreak +
                        QStringLiteral("Will you Overwrite ? "),
                    lib::vbYesNo + lib::vbExclamation + lib::vbDefaultButton2,
                    QStringLiteral("Overwrite Warn Message")) != lib::vbYes)
        return;
    // CopyFileTo fills why on failure, and it is shown to the user below.
    QString why;
    // Only the picked file itself: a link in its place (in a folder another user may write)
    // would copy whatever it leads to with this user's rights.
    if (lib::CopyFileTo(check_.source, check_.target, false, &why, sheet::LinkUse::Refuse)) {
        // check_ is kept after success. A second press finds the copy already there and asks
        // before overwriting it.
        lblCopyFile_->setText(QStringLiteral("File Imported Successfully !!"));
        return;
    }
    lblCopyFile_->setText(QStringLiteral("Imported File Copy Failed !! "));
    lib::ShowMessage(QStringLiteral("Imported File Copy Failed !!") + lib::kLineBreak + why);
}

} // namespace files
