/*
 * Routes every message box of the program either to a real QMessageBox or, while a MessageScript
 * lives, to that script's queued answers. MsgBox asks the newest script first, then checks for a
 * headless platform, and only then shows a box. The flags value splits into buttons (low three
 * bits), icon (bits 16 to 64) and default button (256 or 512). Scripts form a stack through
 * activeScript and each script's previous_, so they must be created and destroyed in nested order.
 * Boxes nobody answered go to the unscripted handler, or to qCritical when none is set.
 */
#include "lib/messages.h"

#include "lib/box_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace lib {

namespace {

// The newest live script; nullptr when none is installed.
MessageScript* activeScript = nullptr;
// Reached through a function so that a handler installed during static start-up survives.
UnscriptedHandler& unscriptedHandler() {
    static UnscriptedHandler handler;
    return handler;
}

// 512 is tested before 256, so flags holding both (768) give 3.
int defaultIndex(int flags) {
    if (flags & vbDefaultButton3)
        return 3;
    if (flags & vbDefaultButton2)
        return 2;
    return 1;
}

// Any code not listed, vbNo included, becomes No.
QMessageBox::StandardButton standardButtonOf(int answer) {
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

// Icon values 80, 96 and 112 match no case and show no icon.
QMessageBox::Icon iconOf(int flags) {
    switch (flags & 112) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer of a box closed with its title-bar button or Escape.
int escapeAnswer(const std::vector<int>& buttons) {
    // Cancel is tried first: a Yes/No/Cancel box gives Cancel, a Yes/No box No, an OK box OK, and
    // Abort/Retry/Ignore gives 0.
    for (int wanted : {int(vbCancel), int(vbNo), int(vbOK)})
        if (std::find(buttons.begin(), buttons.end(), wanted) != buttons.end())
            return wanted;
    return 0;
}

QString describe(const MessageRecord& box) {
    return QStringLiteral("message box \"%1\": \"%2\"").arg(box.title, box.text);
}

// Maps the clicked standard button back to its answer code; when no button was clicked, falls back
// to the escape answer, then to the default.
int showReal(const QString& text, int flags, const QString& title) {
    const std::vector<int> buttons = MsgBoxButtons(flags);
    const std::unique_ptr<QMessageBox> box = MakeMsgBox(text, flags, title);
    box->exec();
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    for (int answer : buttons)
        if (clicked != QMessageBox::NoButton && standardButtonOf(answer) == clicked)
            return answer;
    // Abort / Retry / Ignore has no escape: only a button closes it.
    const int escape = escapeAnswer(buttons);
    return escape != 0 ? escape : MsgBoxDefaultAnswer(flags);
}

} // namespace

std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, int flags, const QString& title) {
    const std::vector<int> buttons = MsgBoxButtons(flags);
    // The texts' \r\n breaks become \n for Qt, and the box is parented to the active window.
    auto box = std::make_unique<QMessageBox>(
        iconOf(flags), title, QString(text).replace(kLineBreak, QStringLiteral("\n")),
        QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QPushButton*> made;
    for (int answer : buttons)
        made.push_back(box->addButton(standardButtonOf(answer)));
    box->setDefaultButton(made[std::size_t(defaultIndex(flags) - 1)]);
    const int escape = escapeAnswer(buttons);
    // With no escape button, Escape does not close an Abort/Retry/Ignore box.
    if (escape == 0)
        box->setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    else
        box->setEscapeButton(standardButtonOf(escape));
    WidenForTitle(*box);
    return box;
}

std::vector<int> MsgBoxButtons(int flags) {
    // Values 0, 6 and 7 fall to the default and offer OK only.
    switch (flags & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int MsgBoxDefaultAnswer(int flags) {
    const std::vector<int> buttons = MsgBoxButtons(flags);
    const int index = defaultIndex(flags);
    // A default past the last button falls back to the first: vbYesNo | vbDefaultButton3 gives
    // index 3 of two buttons, so vbYes.
    return index <= int(buttons.size()) ? buttons[index - 1] : buttons.front();
}

int MsgBox(const QString& text, int flags, const QString& title) {
    // A script answers before the headless check, so a scripted test never reaches a real box.
    if (activeScript)
        return activeScript->take(text, flags, title);
    if (RunningHeadless()) {
        ReportUnscripted(QStringLiteral("unscripted message box \"%1\": \"%2\"").arg(title, text));
        // Without a screen nobody could press a button, so the box is reported and given the
        // default instead of waiting.
        return MsgBoxDefaultAnswer(flags);
    }
    return showReal(text, flags, title);
}

MessageScript::MessageScript() : MessageScript(std::initializer_list<int>{}) {}

MessageScript::MessageScript(std::initializer_list<int> answers) : answers_(answers) {
    // Pushes this script on the stack; the destructor pops it only while it is still on top.
    previous_ = activeScript;
    activeScript = this;
}

MessageScript::~MessageScript() {
    if (activeScript == this)
        activeScript = previous_;
    // An answer nobody asked for means a box the test expected never came.
    if (answersLeft() > 0)
        ReportUnscripted(
            QStringLiteral("%1 queued message-box answer(s) not used").arg(answersLeft()));
}

MessageScript& MessageScript::answer(int code) {
    answers_.push_back(code);
    return *this;
}

int MessageScript::unansweredCount() const {
    return int(std::count_if(boxes_.begin(), boxes_.end(),
                             [](const MessageRecord& box) { return !box.scripted; }));
}

// Records the box, then consumes one queued answer: kPressEnter (0) becomes the default, and an
// answer that is not one of the box's buttons leaves the box unscripted and answered with the
// default. Queuing vbOK for a Yes/No box, for example, reports it and returns vbYes.
int MessageScript::take(const QString& text, int flags, const QString& title) {
    MessageRecord box;
    box.title = title;
    box.text = text;
    box.buttons = flags & 7;
    box.icon = flags & 112;
    box.defaultButton = defaultIndex(flags);
    const std::vector<int> buttons = MsgBoxButtons(flags);
    QString problem;
    if (next_ < answers_.size()) {
        const int queued = answers_[next_++];
        const int answer = queued == kPressEnter ? MsgBoxDefaultAnswer(flags) : queued;
        if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) {
            box.answer = answer;
            box.scripted = true;
        } else {
            problem = QStringLiteral("answer %1 is not a button of ").arg(queued);
        }
    } else {
        problem = QStringLiteral("no answer queued for ");
    }
    if (!box.scripted)
        box.answer = MsgBoxDefaultAnswer(flags);
    // onShow sees the final answer before the box joins boxes_ and before any problem is reported.
    if (onShow)
        onShow(box);
    boxes_.push_back(box);
    if (!problem.isEmpty())
        ReportUnscripted(problem + describe(box));
    return box.answer;
}

UnscriptedHandler SetUnscriptedHandler(UnscriptedHandler handler) {
    // The swap leaves the old handler in the parameter, which is then returned.
    std::swap(unscriptedHandler(), handler);
    return handler;
}

void ReportUnscripted(const QString& what) {
    if (unscriptedHandler())
        unscriptedHandler()(what);
    else
        qCritical("%s", qPrintable(what));
}

bool RunningHeadless() {
    // The platforms named offscreen and minimal have no screen to show a box on.
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

} // namespace lib
