/*
 * Shows file and folder dialogs, or lets a test answer them. Each public function first calls
 * answeredWithoutUser: the innermost live DialogScript hands out its next queued answer; failing
 * that, a headless run reports the dialog and cancels it; only then does a real Qt dialog open.
 * Scripts stack through the global pointer and each script's previous_, so a nested script answers
 * until it is destroyed.
 */
#include "lib/dialogs.h"

#include "lib/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace lib {

namespace {

// The script answering now; null when none is live.
DialogScript* activeScript = nullptr;

QString kindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Open:
        return QStringLiteral("open");
    case DialogKind::Save:
        return QStringLiteral("save");
    default:
        return QStringLiteral("folder");
    }
}

// True when a script or the headless stand-in gave the answer in place of the user.
bool answeredWithoutUser(DialogKind kind, const FileDialogOptions& options,
                         std::optional<QString>& answer) {
    // A script takes precedence over headless mode, so headless tests can still get scripted
    // answers.
    if (activeScript) {
        answer = activeScript->take(kind, options);
        return true;
    }
    // With no script, a headless run must not wait on a dialog, so the dialog is reported and
    // treated as cancelled.
    if (RunningHeadless()) {
        ReportUnscripted(
            QStringLiteral("unscripted %1 dialog \"%2\"").arg(kindName(kind), options.title));
        answer = std::nullopt;
        return true;
    }
    return false;
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
    // With no parent given, the active window, if there is one, becomes the parent.
    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), options.title,
                       options.initialFolder, options.filter);
    dialog.setAcceptMode(mode);
    // An open dialog accepts only an existing file; a save dialog accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!options.defaultExt.isEmpty())
        dialog.setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    // A rejected dialog and an accepted one with no selection both count as cancelled; only the
    // first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> ShowOpenFileDialog(QWidget* parent, const FileDialogOptions& options) {
    std::optional<QString> answer;
    if (answeredWithoutUser(DialogKind::Open, options, answer))
        return answer;
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> ShowSaveFileDialog(QWidget* parent, const FileDialogOptions& options) {
    std::optional<QString> answer;
    if (answeredWithoutUser(DialogKind::Save, options, answer))
        return answer;
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> PickFolder(QWidget* parent, const QString& title,
                                  const QString& initialFolder) {
    FileDialogOptions options;
    options.title = title;
    options.initialFolder = initialFolder;
    std::optional<QString> answer;
    if (answeredWithoutUser(DialogKind::Folder, options, answer))
        return answer;
    const QString folder = QFileDialog::getExistingDirectory(
        parent ? parent : QApplication::activeWindow(), title, initialFolder);
    // getExistingDirectory gives an empty string on cancel, which becomes no answer.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

DialogScript::DialogScript() {
    // Pushes this script: it answers until destroyed, then the one it replaced answers again.
    previous_ = activeScript;
    activeScript = this;
}

DialogScript::~DialogScript() {
    // Restores the previous script only while this one is still the active one.
    if (activeScript == this)
        activeScript = previous_;
    // Answers that no dialog ever took are reported.
    if (answersLeft() > 0)
        ReportUnscripted(QStringLiteral("%1 queued dialog answer(s) not used").arg(answersLeft()));
}

DialogScript& DialogScript::choose(const QString& path) {
    answers_.emplace_back(path);
    return *this;
}

DialogScript& DialogScript::cancel() {
    answers_.emplace_back(std::nullopt);
    return *this;
}

std::optional<QString> DialogScript::take(DialogKind kind, const FileDialogOptions& options) {
    DialogRecord record;
    record.kind = kind;
    record.options = options;
    // Answers are handed out in queue order; once they run out, answer stays empty (cancelled) and
    // scripted stays false.
    if (next_ < answers_.size()) {
        record.answer = answers_[next_++];
        record.scripted = true;
    }
    // Every dialog is recorded, scripted or not, so a test can check titles and options
    // afterwards.
    dialogs_.push_back(record);
    if (!record.scripted)
        ReportUnscripted(QStringLiteral("no answer queued for %1 dialog \"%2\"")
                             .arg(kindName(kind), options.title));
    return record.answer;
}

} // namespace lib
