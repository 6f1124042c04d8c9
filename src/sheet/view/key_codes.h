#pragma once

#include <Qt>

class QKeyEvent;

namespace sheet {

namespace vk {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Apps = 93; // the Menu key
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F4 = 115;
constexpr int F10 = 121;
} // namespace vk

// The Windows virtual-key code of a Qt key event, 0 for keys without one.
int virtualKeyCode(const QKeyEvent& event);
// The character code a key produces (13 for Enter, 9 Tab, 27 Escape, 8 Backspace), 0 if none.
int characterCode(const QKeyEvent& event);
// Shift state as the grid's key events give it: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace sheet
