#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace crew {

// The crew windows' own Yes/No dialogs.
enum class ConfirmDialog { DelRec, ExitEdit };
enum class Confirm { Yes, No };

// One dialog as it was shown.
struct ConfirmRecord {
    ConfirmDialog dialog = ConfirmDialog::DelRec;
    QString caption;
    QStringList lines;
    Confirm answer = Confirm::No;
    bool scripted = false; // false: no answer was queued for it
};

// Test stand-in for the user in front of DelRec and ExitEdit, like lib::MessageScript: while
// one lives the dialogs are not shown; each takes the next queued answer and is recorded. A
// dialog with no queued answer is answered No and reported to the unscripted handler
// (lib/messages.h), and so are answers still queued when the script ends. Scripts nest.
class ConfirmScript {
public:
    ConfirmScript();
    ConfirmScript(std::initializer_list<Confirm> answers);
    ~ConfirmScript();
    ConfirmScript(const ConfirmScript&) = delete;
    ConfirmScript& operator=(const ConfirmScript&) = delete;

    ConfirmScript& answer(Confirm answer);
    const std::vector<ConfirmRecord>& dialogs() const { return dialogs_; }
    int count() const { return int(dialogs_.size()); }
    const ConfirmRecord& last() const { return dialogs_.back(); }
    int answersLeft() const { return int(answers_.size() - next_); }

    // Used by the dialogs.
    Confirm take(ConfirmDialog dialog, const QString& caption, const QStringList& lines);

private:
    std::vector<Confirm> answers_;
    std::size_t next_ = 0;
    std::vector<ConfirmRecord> dialogs_;
    ConfirmScript* previous_ = nullptr;
};

// The answer for a dialog about to be shown when a test script or a screenless run stands in
// for the user; nothing when the dialog is to be shown for real.
std::optional<Confirm> ScriptedConfirm(ConfirmDialog dialog, const QString& caption,
                                       const QStringList& lines);

} // namespace crew
