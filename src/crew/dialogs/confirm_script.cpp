/*
 * Keeps a stack of live ConfirmScript objects through activeScript and each script's previous_
 * link; a new script pushes itself and its destructor pops it. ScriptedConfirm asks the innermost
 * script for the next queued answer. With no script, a screenless run gets No and a report.
 * Otherwise it returns nothing, and the caller shows the real dialog.
 */
#include "crew/dialogs/confirm_script.h"

#include "lib/messages.h"

namespace crew {
namespace {

ConfirmScript* activeScript = nullptr;

QString nameOf(ConfirmDialog dialog) {
    return dialog == ConfirmDialog::DelRec ? QStringLiteral("DelRec") : QStringLiteral("ExitEdit");
}

QString describe(ConfirmDialog dialog, const QString& caption, const QStringList& lines) {
    // Example: caption " Delete " with lines one and two gives: dialog DelRec "Delete": "one|two".
    return QStringLiteral("dialog %1 \"%2\": \"%3\"")
        .arg(nameOf(dialog), caption.trimmed(), lines.join(u'|'));
}

} // namespace

ConfirmScript::ConfirmScript() : ConfirmScript(std::initializer_list<Confirm>{}) {}

ConfirmScript::ConfirmScript(std::initializer_list<Confirm> answers) : answers_(answers) {
    previous_ = activeScript;
    activeScript = this;
}

ConfirmScript::~ConfirmScript() {
    // Only the innermost script restores the previous one; a script destroyed out of order leaves
    // activeScript unchanged.
    if (activeScript == this)
        activeScript = previous_;
    // An answer nobody asked for means a dialog the test expected never came.
    if (answersLeft() > 0)
        lib::ReportUnscripted(
            QStringLiteral("%1 queued dialog answer(s) not used").arg(answersLeft()));
}

ConfirmScript& ConfirmScript::answer(Confirm answer) {
    answers_.push_back(answer);
    return *this;
}

Confirm ConfirmScript::take(ConfirmDialog dialog, const QString& caption,
                            const QStringList& lines) {
    ConfirmRecord record;
    record.dialog = dialog;
    record.caption = caption;
    record.lines = lines;
    // Once the queue is used up, the record keeps the default No with scripted false.
    if (next_ < answers_.size()) {
        record.answer = answers_[next_++];
        record.scripted = true;
    }
    dialogs_.push_back(record);
    if (!record.scripted)
        lib::ReportUnscripted(QStringLiteral("no answer queued for ") +
                              describe(dialog, caption, lines));
    return record.answer;
}

std::optional<Confirm> ScriptedConfirm(ConfirmDialog dialog, const QString& caption,
                                       const QStringList& lines) {
    if (activeScript)
        return activeScript->take(dialog, caption, lines);
    if (lib::RunningHeadless()) {
        lib::ReportUnscripted(QStringLiteral("unscripted ") + describe(dialog, caption, lines));
        return Confirm::No;
    }
    return std::nullopt;
}

} // namespace crew
