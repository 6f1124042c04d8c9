/*
 * Builds the export window. Four kind options (Calc, Excel, Register, Archive) on a KindFileList
 * each call chooseKind, which records the option index in shell::state().FileKind and shows the
 * listed files' count or a red "no files" note. There is no export button: a double-click or
 * Return on a list entry runs chooseFile. chooseFile stores the selected name in ExportFileName
 * and opens the ExportXls window over this one. Afterwards chooseFile clears the option and
 * disables the list, so that each export begins again by choosing a kind.
 */
#include "files/export/export_window.h"

#include "files/dept_files.h"
#include "files/export/export_xls.h"
#include "files/file_window_style.h"
#include "files/kind_options.h"
#include "lib/button_keys.h"
#include "lib/window_helpers.h"
#include "shell/program_state.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace files {
namespace {

const QString kNoFiles = QStringLiteral("  NO  FILES  FOUND !!");
constexpr int kRed = 255;

} // namespace

Export::Export(QWidget* owner) : QDialog(owner, FileDialogFlags()) {
    setObjectName(QStringLiteral("Export"));
    setWindowTitle(QStringLiteral("  Export File Table"));
    setFixedSize(6825 / lib::kTwipsPerPixel, 7485 / lib::kTwipsPerPixel);
    PaintPanel(this);

    files_ = std::make_unique<KindFileList>(
        this, std::vector<KindOption>{
                  {FileKindId::Calc, QStringLiteral(" Export existing Calc Crew File  "),
                   QStringLiteral(" Select Calc Crew File ")},
                  {FileKindId::Excel, QStringLiteral(" Export existing Excel Crew File  "),
                   QStringLiteral(" Select Excel Crew File ")},
                  {FileKindId::Register, QStringLiteral(" Export existing Crew Data File  "),
                   QStringLiteral(" Select existing Crew Data File  ")},
                  {FileKindId::Archive, QStringLiteral(" Export existing Backup Data File  "),
                   QStringLiteral(" Select existing Backup Data File  ")},
              });
    auto* layout = new QGridLayout(this);
    // The options take rows 0 to 3 of the first column, beside the desktop note that spans those
    // four rows in the second.
    for (int i = 0; i < files_->optionCount(); ++i)
        layout->addWidget(files_->option(i), i, 0);
    auto* desktopNote = new QLabel(
        QStringLiteral("  Exported  file        will be send        to Desktop  "), this);
    desktopNote->setWordWrap(true);
    desktopNote->setFrameShape(QFrame::Box);
    desktopNote->setAlignment(Qt::AlignCenter);
    // As narrow as its first phrase, so that the note reads in its three short lines.
    desktopNote->setFixedWidth(
        desktopNote->fontMetrics().horizontalAdvance(QStringLiteral("  Exported  file  ")) +
        2 * desktopNote->frameWidth());
    layout->addWidget(desktopNote, 0, 1, 4, 1, Qt::AlignRight);
    auto* instruction = new QLabel(
        QStringLiteral("      1- Select  Export &File by clicking with the mouse"), this);
    instruction->setBuddy(files_->list());
    layout->addWidget(instruction, 4, 0, 1, 2);
    layout->addWidget(files_->list(), 5, 0, 1, 2);
    lbl1_ = new QLabel(this);
    lbl1_->setObjectName(QStringLiteral("lbl1"));
    QFont countFont = lbl1_->font();
    countFont.setBold(true);
    countFont.setItalic(true);
    lbl1_->setFont(countFont);
    SetLabelColour(lbl1_, kRed);
    layout->addWidget(lbl1_, 6, 0, 1, 2);
    auto* noteHead = new QLabel(QStringLiteral("  Note : "), this);
    lbl3_ = new QLabel(this);
    lbl3_->setObjectName(QStringLiteral("lbl3"));
    QFont noteFont = lbl3_->font();
    noteFont.setBold(true);
    lbl3_->setFont(noteFont);
    SetLabelColour(lbl3_, kRed);
    auto* note = new QHBoxLayout;
    note->addWidget(noteHead);
    note->addWidget(lbl3_, 1);
    layout->addLayout(note, 7, 0, 1, 2);
    cmdExit_ = new QPushButton(QStringLiteral("&Close      "), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setToolTip(QStringLiteral("Click to\nExit to Main Screen"));
    layout->addWidget(cmdExit_, 8, 0, 1, 2, Qt::AlignCenter);
    layout->setRowStretch(5, 1);

    const QString cursor = shell::state().CursorIconFile;
    lib::SetHandCursor(cmdExit_, cursor);
    // The list shows a hand cursor too, since choosing from it starts the export.
    lib::SetHandCursor(files_->list(), cursor);
    for (int i = 0; i < files_->optionCount(); ++i) {
        lib::SetHandCursor(files_->option(i), cursor);
        connect(files_->option(i), &QRadioButton::clicked, this, [this, i] { chooseKind(i); });
    }
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    // Double-click and Return differ only in how chooseFile handles the count line afterwards.
    connect(files_->list(), &QListWidget::itemDoubleClicked, this, [this] { chooseFile(false); });
    lib::ReturnRuns(files_->list(), [this] { chooseFile(true); });

    lib::ReturnPressesFocusedButton(this);
    lib::CenterForm(this);
    move(x(), 1500 / lib::kTwipsPerPixel);
    files_->list()->setEnabled(false);
    lbl1_->show();
    lbl3_->clear();
    files_->setOption(-1);
    // As in the deletion window, only the calc folder is looked at before a kind is chosen.
    if (ListFolder(KindListingOf(FileKindId::Calc).folder, KindListingOf(FileKindId::Calc).pattern)
            .isEmpty()) {
        lbl3_->setText(kNoFiles);
        SetLabelColour(lbl3_, kRed);
        lbl1_->hide();
    }
}

Export::~Export() = default;

void Export::chooseKind(int index) {
    // The index matches this window's options, so 2 means Register here but Backup in the deletion
    // window's FileKind.
    shell::state().FileKind = index;
    lbl1_->clear();
    lbl3_->clear();
    QStringList kept;
    if (!files_->listKind(index, kept)) {
        lbl3_->setText(kNoFiles);
        SetLabelColour(lbl3_, kRed);
        lbl1_->clear();
        return;
    }
    // Reached only when listKind found files; the count goes into lbl1_, while the note line stays
    // clear.
    listExportFiles(kept);
}

void Export::listExportFiles(const QStringList& kept) {
    lbl1_->show();
    SetLabelColour(lbl1_, 0);
    lbl1_->setText(QStringLiteral("Total Files : ") + QString::number(kept.size()));
}

void Export::chooseFile(bool byEnter) {
    files_->takeChosen();
    // Nothing is exported unless a file is chosen and listReady reports a count above 0.
    if (!files_->chosenPath().isEmpty() && files_->listReady() > 0) {
        shell::state().ExportFileName = files_->selectedName();
        // Pending events other than user input run before the ExportXls window is made, so the
        // window repaints while no click or key queued meanwhile starts a second choice.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ExportXls confirm(this);
        lib::CenterOverForm(&confirm, this);
        confirm.run();
    }
    // Clears the option after every choice, whether or not anything was exported.
    files_->setOption(-1);
    if (byEnter)
        lbl1_->hide();
    // With the list empty, only a Return brings the count line back, showing the "no files" text
    // in it.
    if (files_->list()->count() == 0) {
        files_->setOption(-1);
        if (byEnter) {
            lbl1_->show();
            lbl1_->setText(kNoFiles);
        }
    } else {
        // The first row becomes current without being selected, and any selection is cleared, so
        // no earlier choice stays marked in the disabled list.
        files_->list()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        files_->list()->clearSelection();
    }
    files_->list()->setEnabled(false);
    // Focus goes to Close, so a following Return presses it through ReturnPressesFocusedButton
    // instead of acting on the list.
    cmdExit_->setFocus();
}

} // namespace files
