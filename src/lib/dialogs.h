#pragma once

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace lib {

// The common file dialog's settings. filter is in Qt's form ("Calc Files (*.c01);;All (*)").
struct FileDialogOptions {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;   // proposed file name (save) or preselected one (open)
    QString defaultExt; // added by a save dialog when the name has none
};

// Each returns the chosen path, or nothing when the user cancelled. A caller that treats the
// cancel as an error hands kErrDialogCancelled (error_reporter.h) to ReportError.
std::optional<QString> ShowOpenFileDialog(QWidget* parent, const FileDialogOptions& options);
std::optional<QString> ShowSaveFileDialog(QWidget* parent, const FileDialogOptions& options);
std::optional<QString> PickFolder(QWidget* parent, const QString& title,
                                  const QString& initialFolder);

enum class DialogKind { Open, Save, Folder };

struct DialogRecord {
    DialogKind kind = DialogKind::Open;
    FileDialogOptions options; // for a folder picker: title and initialFolder
    std::optional<QString> answer;
    bool scripted = false;
};

// Test stand-in for the user in front of file and folder dialogs, like MessageScript: queued
// answers (a path, or cancelled()), every dialog recorded; a dialog with no queued answer is
// cancelled and reported to the unscripted handler (messages.h), as are answers left unused.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& choose(const QString& path);
    DialogScript& cancel();
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    int answersLeft() const { return int(answers_.size() - next_); }

    // Used by the dialog functions.
    std::optional<QString> take(DialogKind kind, const FileDialogOptions& options);

private:
    std::vector<std::optional<QString>> answers_;
    std::size_t next_ = 0;
    std::vector<DialogRecord> dialogs_;
    DialogScript* previous_ = nullptr;
};

} // namespace lib
