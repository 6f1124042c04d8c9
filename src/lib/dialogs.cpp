#include "lib/dialogs.h"

#include "lib/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace lib {

namespace {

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

std::optional<QString> scriptedOrHeadless(DialogKind kind, const FileDialogOptions& options,
                                          bool& handled) {
    handled = true;
    if (activeScript)
        return activeScript->take(kind, options);
    if (RunningHeadless()) {
        ReportUnscripted(
            QStringLiteral("unscripted %1 dialog \"%2\"").arg(kindName(kind), options.title));
        return std::nullopt;
    }
    handled = false;
    return std::nullopt;
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), options.title,
                       options.initialFolder, options.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!options.defaultExt.isEmpty())
        dialog.setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> ShowOpenFileDialog(QWidget* parent, const FileDialogOptions& options) {
    bool handled = false;
    auto answer = scriptedOrHeadless(DialogKind::Open, options, handled);
    if (handled)
        return answer;
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> ShowSaveFileDialog(QWidget* parent, const FileDialogOptions& options) {
    bool handled = false;
    auto answer = scriptedOrHeadless(DialogKind::Save, options, handled);
    if (handled)
        return answer;
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> PickFolder(QWidget* parent, const QString& title,
                                  const QString& initialFolder) {
    FileDialogOptions options;
    options.title = title;
    options.initialFolder = initialFolder;
    bool handled = false;
    auto answer = scriptedOrHeadless(DialogKind::Folder, options, handled);
    if (handled)
        return answer;
    const QString folder = QFileDialog::getExistingDirectory(
        parent ? parent : QApplication::activeWindow(), title, initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

DialogScript::DialogScript() {
    previous_ = activeScript;
    activeScript = this;
}

DialogScript::~DialogScript() {
    if (activeScript == this)
        activeScript = previous_;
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
    if (next_ < answers_.size()) {
        record.answer = answers_[next_++];
        record.scripted = true;
    }
    dialogs_.push_back(record);
    if (!record.scripted)
        ReportUnscripted(QStringLiteral("no answer queued for %1 dialog \"%2\"")
                             .arg(kindName(kind), options.title));
    return record.answer;
}

} // namespace lib
