/*
 * Turns Qt key events into the numbers the grid's key events carry: a virtual-key code, the
 * character a key types, and a bit set of modifiers. virtualKeyCode tries named keys first, then
 * the punctuation table, then function keys, letters and digits, and last the event's native
 * virtual key. characterCode names the four control keys and otherwise takes the first UTF-16 unit
 * of the event's text. None of the functions keeps state.
 */
#include "sheet/view/key_codes.h"

#include <QKeyEvent>

#include <utility>

namespace sheet {

// Tab and Backtab both give vk::Tab, so Shift+Tab is told apart only by the bits shiftState
// returns.
int virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return vk::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Enter;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
        return vk::Alt;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::PageUp;
    case Qt::Key_PageDown:
        return vk::PageDown;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Menu:
        return vk::Apps;
    default:
        break;
    }
    // Punctuation as a US keyboard has it; shifted keys share the code of their key.
    static const std::pair<int, int> punctuation[] = {
        {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},     {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},
        {Qt::Key_NumberSign, '3'},   {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'},  {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'},    {Qt::Key_ParenRight, '0'},
    };
    // Linear scan of the table. A shifted digit symbol such as Key_Exclam returns the character
    // code of its digit, '1', which is also the value Qt gives Key_1.
    for (const auto& [qtKey, code] : punctuation)
        if (key == qtKey)
            return code;
    // Qt numbers F1 to F24 consecutively, so F5 gives vk::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::F1 + (key - Qt::Key_F1);
    // Letters and digits share their codes with Qt's.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // This is the last resort for keys none of the cases above name. A native code is used only
    // when it lies in 1..255; anything else gives 0.
    if (event.nativeVirtualKey() > 0 && event.nativeVirtualKey() < 256)
        return int(event.nativeVirtualKey());
    return 0;
}

int characterCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Backspace:
        return vk::Backspace;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Only the first UTF-16 unit counts, so a text of several characters reports only its first.
    const char16_t c = text.front().unicode();
    // Delete and the other keys Qt reports with control text produce no character here.
    return c >= 32 && c != 127 ? int(c) : 0;
}

// The bits combine: Shift+Ctrl gives 3 and Ctrl+Alt gives 6. Modifiers other than these three are
// ignored.
int shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

} // namespace sheet
