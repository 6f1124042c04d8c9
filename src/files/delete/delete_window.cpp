/*
 * Builds the deletion window and runs its single delete path. The three kind options on a
 * KindFileList each call chooseKind when clicked. chooseKind records the option index in
 * shell::state().FileKind, remembers that kind's question text, lists the files and shows their
 * count or a red "no files" note. The Delete button runs deleteSelected. It refuses a file held by
 * an interrupted restore and warns instead of deleting the workbook loaded in the program.
 * Otherwise askDeleteFile asks before removing the file through the file guard. In every case the
 * chosen kind is listed again afterwards.
 */
#include "files/delete/delete_window.h"

#include "files/dept_files.h"
#include "files/file_window_style.h"
#include "files/kind_options.h"
#include "lib/button_keys.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/window_helpers.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/program_state.h"
#include "shell/restore_guard.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace files {
namespace {

const QString kNoFiles = QStringLiteral("  NO  FILES  FOUND !!");
constexpr int kRed = 255;
constexpr int kBlue = 16711680;
const QString kTitle = QStringLiteral("Delete Warn Message");

// Indexed by the option's position, so its order must stay that of the options built in the
// constructor: Calc, Excel, Archive.
const QString kKindMessages[] = {
    QStringLiteral(" Deleting Calc. File"),
    QStringLiteral(" Deleting Excel Calc. File"),
    QStringLiteral(" Deleting Backup Data File"),
};

// The label fills its own background so that the dark colour shows behind the cyan text instead of
// the panel painted beneath it.
QLabel* instructionLine(QWidget* parent, const QString& text) {
    auto* line = new QLabel(text, parent);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    palette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    line->setPalette(palette);
    return line;
}

} // namespace

Delete::Delete(QWidget* owner) : QDialog(owner, FileDialogFlags()) {
    setObjectName(QStringLiteral("Delete"));
    setWindowTitle(QStringLiteral("  Delete File(s) Table"));
    setFixedSize(6825 / lib::kTwipsPerPixel, 7455 / lib::kTwipsPerPixel);
    PaintPanel(this);

    files_ = std::make_unique<KindFileList>(
        this, std::vector<KindOption>{
                  {FileKindId::Calc, QStringLiteral(" Delete existing Calc Crew File  "),
                   QStringLiteral(" Select Calc Crew File ")},
                  {FileKindId::Excel, QStringLiteral(" Delete existing Excel Crew File  "),
                   QStringLiteral(" Select Excel Crew File ")},
                  {FileKindId::Archive, QStringLiteral(" Delete existing Backup  Zipped File  "),
                   QStringLiteral(" Select Backup File ")},
              });
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < files_->optionCount(); ++i) {
        layout->addWidget(files_->option(i), i, 0, 1, 2);
        // The first option keeps the panel's text colour; each later one is recoloured blue.
        if (i > 0) {
            QPalette blue = files_->option(i)->palette();
            blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
            files_->option(i)->setPalette(blue);
        }
    }
    auto* noteHead = new QLabel(QStringLiteral("  Note : "), this);
    lbl3_ = new QLabel(this);
    lbl3_->setObjectName(QStringLiteral("lbl3"));
    QFont noteFont = lbl3_->font();
    noteFont.setBold(true);
    lbl3_->setFont(noteFont);
    auto* note = new QHBoxLayout;
    note->addWidget(noteHead);
    note->addWidget(lbl3_, 1);
    // Row 3, because the three options take rows 0 to 2.
    layout->addLayout(note, 3, 0, 1, 2);
    lbl1_ = new QLabel(QStringLiteral(" File will be deleted permantly !!"), this);
    lbl1_->setObjectName(QStringLiteral("lbl1"));
    QFont warnFont = lbl1_->font();
    warnFont.setBold(true);
    warnFont.setItalic(true);
    lbl1_->setFont(warnFont);
    SetLabelColour(lbl1_, kBlue);
    layout->addWidget(lbl1_, 4, 0, 1, 2);
    layout->addWidget(
        instructionLine(this,
                        QStringLiteral("      1- Select  Delete File by clicking with the mouse")),
        5, 0, 1, 2);
    QLabel* listLine = instructionLine(
        this, QStringLiteral("      2- Select &File from the list, then  click ( Delete ) button"));
    listLine->setBuddy(files_->list());
    layout->addWidget(listLine, 6, 0, 1, 2);
    layout->addWidget(files_->list(), 7, 0, 1, 2);
    cmdDelete_ = new QPushButton(QStringLiteral("&Delete    "), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete_->setToolTip(QStringLiteral("Click to\nAccept & Delete Crew File"));
    cmdExit_ = new QPushButton(QStringLiteral("&Close      "), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    layout->addWidget(cmdDelete_, 8, 0);
    layout->addWidget(cmdExit_, 8, 1);
    layout->setRowStretch(7, 1);

    const QString cursor = shell::state().CursorIconFile;
    lib::SetHandCursor(cmdDelete_, cursor);
    lib::SetHandCursor(cmdExit_, cursor);
    for (int i = 0; i < files_->optionCount(); ++i) {
        lib::SetHandCursor(files_->option(i), cursor);
        connect(files_->option(i), &QRadioButton::clicked, this, [this, i] { chooseKind(i); });
    }
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);

    lib::ReturnPressesFocusedButton(this);
    lib::CenterForm(this);
    // Keeps the horizontal centring done by CenterForm but puts the window at a fixed height from
    // the top of the screen.
    move(x(), 1500 / lib::kTwipsPerPixel);
    // No kind is chosen at opening, so the list starts disabled and the note starts empty.
    files_->list()->setEnabled(false);
    lbl1_->show();
    lbl3_->clear();
    files_->setOption(-1);
    // Only the calc folder is looked at before any kind is chosen; if it holds no file, the red
    // note replaces the permanent-deletion warning.
    const KindListing calc = KindListingOf(FileKindId::Calc);
    if (ListFolder(calc.folder, calc.pattern).isEmpty()) {
        lbl3_->setText(kNoFiles);
        SetLabelColour(lbl3_, kRed);
        lbl1_->hide();
    }
}

Delete::~Delete() = default;

void Delete::chooseKind(int index) {
    // FileKind holds the option index, here 0 Calc, 1 Excel and 2 Backup, and it is set even when
    // the listing then finds nothing.
    shell::state().FileKind = index;
    kindMessage_ = kKindMessages[index];
    lbl1_->show();
    lbl3_->clear();
    QStringList kept;
    // listKind fills kept with the files listed; a false result leaves the warning hidden and
    // shows the red note instead.
    if (!files_->listKind(index, kept)) {
        lbl1_->hide();
        lbl3_->setText(kNoFiles);
        SetLabelColour(lbl3_, kRed);
        return;
    }
    // Colour 0 takes back the red left on the note by an earlier empty listing.
    SetLabelColour(lbl3_, 0);
    lbl3_->setText(QStringLiteral("Total Files : ") + QString::number(kept.size()));
}

void Delete::deleteSelected() {
    // takeChosen comes before chosenPath and selectedName are read, so both describe the same
    // choice.
    files_->takeChosen();
    const QString chosen = files_->chosenPath();
    // A file gone from disk since the list was shown is passed over with no message; the relisting
    // below drops it.
    if (!chosen.isEmpty() && files_->listReady() > 0 && lib::FileExists(chosen)) {
        const QString name = files_->selectedName();
        // An interrupted restore needs the archives it names and the files it writes: no
        // question is asked of what may not be deleted.
        if (shell::HeldByRestore(chosen))
            lib::MsgBox(shell::HeldByRestoreText(sheet::FileChange::Remove, chosen),
                        lib::vbExclamation, kTitle);
        else if (shell::state().CalcFileName.toUpper() != chosen.toUpper())
            askDeleteFile(name);
        else
            warnFileLoaded(name);
    }
    // Runs whatever was decided above, so that a deleted file leaves the list and the count at
    // once.
    chooseKind(files_->listKind());
}

void Delete::askDeleteFile(const QString& name) {
    const QString breakTwice = lib::kLineBreak + lib::kLineBreak;
    // Built from the kind's text saved by chooseKind, the upper-case name up to its first ".", and
    // the warning, each part set off by blank lines.
    const int answer =
        lib::MsgBox(kindMessage_ + QStringLiteral(" :  ") + breakTwice + StemOf(name).toUpper() +
                        QStringLiteral("  ") + breakTwice +
                        QStringLiteral("File will be deleted permantly !!") + lib::kLineBreak +
                        QStringLiteral("Will you Delete ? "),
                    lib::vbYesNo + lib::vbExclamation + lib::vbDefaultButton2, kTitle);
    // The second button (No) is the default, so a stray Return never deletes; any answer but Yes
    // returns with nothing removed.
    if (answer != lib::vbYes)
        return;
    // A file that cannot be deleted stays; the list shown afterwards tells the user. One the
    // file guard holds says why.
    try {
        sheet::removeFileGuarded(files_->chosenPath());
    } catch (const sheet::Error& error) {
        if (error.number() == sheet::err::FileGuarded)
            lib::MsgBox(error.message(), lib::vbExclamation, kTitle);
    }
}

// Names the file by its stem only, as askDeleteFile does.
void Delete::warnFileLoaded(const QString& name) {
    lib::MsgBox(QStringLiteral("Selected File :  ") + StemOf(name) + lib::kLineBreak +
                    lib::kLineBreak + QStringLiteral("is already loaded !!") + lib::kLineBreak +
                    QStringLiteral("therefore, can not be deleted") + lib::kLineBreak +
                    QStringLiteral("Select another File "),
                lib::vbExclamation, kTitle);
}

} // namespace files
