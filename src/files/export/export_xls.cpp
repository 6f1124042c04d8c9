/*
 * Builds the export confirmation from the program state and runs it. The constructor reads
 * FileKind and ExportFileName and fills five heading lines. It then fixes the Desktop target and,
 * only when a name exists, marks the export ready. Proceed copies through exportFileToDesktop only
 * when ready, then closes the dialog; No or Exit rejects. run shows the dialog modally unless a
 * test hook is set; that hook lives in one file-wide variable that every instance shares.
 */
#include "files/export/export_xls.h"

#include "files/file_window_style.h"
#include "files/kind_options.h"
#include "files/list_rule.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/paths.h"
#include "lib/window_helpers.h"
#include "sheet/error.h"
#include "shell/program_state.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace files {
namespace {

// Shared by every ExportXls and empty until setTestHook is called, so run falls back to exec.
ExportXls::TestHook testHook;

struct KindWords {
    QString extension;
    QString wording;
};

// Kinds 1 to 3 have fixed wordings; 0 and any other value fall to the calculation wording and the
// program's calculation extension.
KindWords wordsOf(int kind) {
    const shell::ProgramState& s = shell::state();
    switch (kind) {
    case 1:
        return {QStringLiteral("xls"), QStringLiteral("as Excel File Name : ")};
    case 2:
        return {QStringLiteral("vts"), QStringLiteral("as Crew Data File Name : ")};
    case 3:
        return {QStringLiteral("zip"), QStringLiteral("as Zipped File Name : ")};
    default:
        return {s.CalcFileExt, QStringLiteral("as Calc File Name : ")};
    }
}

} // namespace

ExportXls::ExportXls(QWidget* owner) : QDialog(owner, FileDialogFlags()) {
    setObjectName(QStringLiteral("ExportXls"));
    setWindowTitle(QStringLiteral("  Export Calculation File"));
    // Sizes and positions here are in twips, turned into pixels by the library's factor.
    setFixedSize(5805 / lib::kTwipsPerPixel, 2130 / lib::kTwipsPerPixel);
    PaintPanel(this);
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(1);
    QFont font = this->font();
    font.setBold(true);
    font.setItalic(true);
    for (int i = 0; i < 5; ++i) {
        lblHdg_[i] = new QLabel(this);
        lblHdg_[i]->setObjectName(QStringLiteral("lblHdg%1").arg(i));
        lblHdg_[i]->setFont(font);
        layout->addWidget(lblHdg_[i], i, 0);
    }
    cmdKey_[1] = new QPushButton(this);
    cmdKey_[1]->setObjectName(QStringLiteral("cmdKey1"));
    cmdKey_[1]->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdKey_[1]->setToolTip(QStringLiteral("Proceed"));
    cmdKey_[0] = new QPushButton(QStringLiteral("&No"), this);
    cmdKey_[0]->setObjectName(QStringLiteral("cmdKey0"));
    cmdKey_[0]->setToolTip(QStringLiteral("Cancel"));
    layout->addWidget(cmdKey_[1], 0, 1, 2, 1);
    layout->addWidget(cmdKey_[0], 3, 1, 2, 1);
    for (QPushButton* b : cmdKey_)
        lib::SetHandCursor(b, shell::state().CursorIconFile);
    lib::CenterForm(this);
    move(x(), 2400 / lib::kTwipsPerPixel);

    // Proceed is hidden when no file exists, so it only copies once exportReady_ is set. A failed
    // copy is reported inside exportFileToDesktop, and the dialog still accepts.
    connect(cmdKey_[1], &QPushButton::clicked, this, [this] {
        if (exportReady_)
            exportFileToDesktop(exportTarget_);
        accept();
    });
    connect(cmdKey_[0], &QPushButton::clicked, this, &QDialog::reject);

    SetLabelColour(lblHdg_[2], 0);
    const shell::ProgramState& s = shell::state();
    if (s.ExportFileName.isEmpty()) {
        lblHdg_[1]->setText(QStringLiteral("NO Calculation File Exists !! "));
        lblHdg_[2]->setText(QStringLiteral("therefore unable to Export file ..."));
        cmdKey_[0]->setText(QStringLiteral("&Exit"));
        cmdKey_[1]->hide();
        return;
    }
    const KindWords words = wordsOf(s.FileKind);
    // The file keeps its own name on the Desktop: the name tested is the name written.
    exportTarget_ = s.DesktopPath + s.ExportFileName;
    // BGR 16711680 is 0xFF0000, which SetLabelColour turns into QColor(0, 0, 255), blue; the
    // no-file case above left it black with 0.
    SetLabelColour(lblHdg_[2], 16711680);
    lblHdg_[0]->setText(QStringLiteral("Exported file will be send "));
    lblHdg_[1]->setText(QStringLiteral("to Desktop ") + words.wording);
    lblHdg_[2]->setText(lib::FileTitleOf(s.ExportFileName));
    lblHdg_[4]->setText(QStringLiteral("Are you sure you want to Proceed ? "));
    // A file there is asked about before it is replaced, whether it can be read or not.
    if (lib::RegularFileAt(exportTarget_)) {
        lblHdg_[3]->setText(QStringLiteral("File Already exists !!"));
        // BGR 255 gives QColor(255, 0, 0), red, for the warning line.
        SetLabelColour(lblHdg_[3], 255);
        lblHdg_[4]->setText(QStringLiteral("Do you want to replace it ? "));
    }
    // Set only on this path, after the target is known; the early return above leaves it false.
    exportReady_ = true;
}

QString ExportXls::line(int index) const {
    return lblHdg_[index]->text();
}

void ExportXls::exportFileToDesktop(const QString& target) {
    if (target.isEmpty())
        return;
    const shell::ProgramState& s = shell::state();
    const QString name = s.ExportFileName;
    // FileKind is clamped into 0..3 before the cast, so a kind of 7 is read as 3. The file is
    // taken from that kind's listing folder under the same name it gets on the Desktop.
    const QString source =
        KindListingOf(static_cast<FileKindId>(qBound(0, s.FileKind, 3))).folder + name;
    QString why;
    // A name that is not a plain file name is never copied, only reported with this reason.
    if (!lib::IsPlainFileName(name)) {
        why = QStringLiteral("the name is no plain file name");
    } else {
        // An error thrown while making the folder skips the copy and lands in the catch; a false
        // return from CopyFileTo leaves its reason in why.
        try {
            // A user without a Desktop folder gets one, as the desktop itself would make it.
            lib::MakeFolderPath(QFileInfo(target).path());
            if (lib::CopyFileTo(source, target, false, &why))
                return;
        } catch (const sheet::Error& error) {
            why = error.message();
        }
    }
    // Reached on every failure path, with the reason gathered above.
    lib::ShowMessage(QStringLiteral("File Export Failed !!") + lib::kLineBreak + name +
                     lib::kLineBreak + QStringLiteral("could not be copied to the Desktop") +
                     lib::kLineBreak + why);
}

void ExportXls::setTestHook(TestHook hook) {
    // Applies to every later run of any ExportXls; an empty function brings back the modal loop.
    testHook = std::move(hook);
}

void ExportXls::run() {
    if (testHook)
        testHook(*this);
    else
        exec();
}

} // namespace files
