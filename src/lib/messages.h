#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QMessageBox;

namespace lib {

// The line break the program's message texts use.
inline const QString kLineBreak = QStringLiteral("\r\n");

// Buttons, icon and default button of a message box, added together as one flags value.
enum MsgBoxFlags : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The answer a message box returns: the button pressed.
enum MsgBoxAnswer : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Shows a modal message box and returns the button pressed. Every box of the program goes
// through here so that tests can answer and record them (MessageScript). Closing the box
// without a button gives Cancel, No or OK, whichever the box has (Cancel first).
int MsgBox(const QString& text, int flags, const QString& title);

// The box MsgBox shows, made but not shown: its buttons, default and escape as the flags say,
// wide enough for its whole title.
std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, int flags, const QString& title);

// The buttons a box of the given flags offers, in order, as answer codes.
std::vector<int> MsgBoxButtons(int flags);
// The answer pressing Enter gives: the default button of the flags.
int MsgBoxDefaultAnswer(int flags);

// One box as shown.
struct MessageRecord {
    QString title;
    QString text;
    int buttons = 0;       // flags & 7
    int icon = 0;          // flags & 112
    int defaultButton = 1; // 1, 2 or 3
    int answer = 0;        // what MsgBox returned
    bool scripted = false; // false: no answer was queued for it
};

// Test stand-in for the user in front of message boxes. While one lives, MsgBox shows no box:
// it takes the next queued answer (kPressEnter: the default button) and records the box.
// A box with no queued answer, or whose queued answer is not one of its buttons, is recorded,
// answered with the default button and reported to the unscripted-box handler (which the
// tests make a test failure); so are answers still queued when the script ends. Scripts
// nest; the newest one answers.
class MessageScript {
public:
    static constexpr int kPressEnter = 0;

    MessageScript();
    MessageScript(std::initializer_list<int> answers);
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    MessageScript& answer(int code);
    // Called with each box as it comes, before it is answered: what a test sees beside it.
    std::function<void(const MessageRecord&)> onShow;
    const std::vector<MessageRecord>& boxes() const { return boxes_; }
    int count() const { return int(boxes_.size()); }
    const MessageRecord& last() const { return boxes_.back(); }
    int unansweredCount() const; // boxes that found no suitable queued answer
    int answersLeft() const { return int(answers_.size() - next_); }

    // Used by MsgBox.
    int take(const QString& text, int flags, const QString& title);

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
    std::vector<MessageRecord> boxes_;
    MessageScript* previous_ = nullptr;
};

// Called for a box or dialog that nobody scripted while a test runs (also for any box when
// the platform is "offscreen" and no script is installed, instead of waiting forever).
using UnscriptedHandler = std::function<void(const QString& what)>;
// Returns the handler it replaces.
UnscriptedHandler SetUnscriptedHandler(UnscriptedHandler handler);
void ReportUnscripted(const QString& what);
// True while boxes and dialogs must not be shown for real: a script is installed or the
// platform has no screen.
bool RunningHeadless();

} // namespace lib
