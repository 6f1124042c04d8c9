#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace lib {

// Twips per logical pixel.
constexpr int kTwipsPerPixel = 15;

// Width and height of the primary screen in pixels; returns the twips per pixel.
int GetScreenPixels(int& width, int& height);
// The screen class of the primary screen's width (ScreenClassOfWidth).
int GetScreenClass();
// 800 gives 1, 1024 2, 1152 3, 1280 4, 1600 5, 1920 6, any other width 0.
int ScreenClassOfWidth(int width);

// Desktop work area, in twips.
struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The work area of the form's screen (the primary one when the form has none); 0, 0 and the
// screen's size when no work area is known.
WorkArea GetWorkArea(const QWidget* form);

// Moves the form to the middle of its screen.
void CenterForm(QWidget* form);
// Moves the form so that it stands centred over the owner, pushed back inside the owner's
// work area where it would stick out.
void CenterOverForm(QWidget* form, const QWidget* owner);
// Where CenterOverForm puts a form of the given size (all in pixels).
QPoint CenterOverPosition(QSize form, QRect owner, QRect workArea);

// Takes the close button off the form's title bar, leaving its other buttons as they were;
// true when done.
bool RemoveCloseMenu(QWidget* form);

// The hand cursor from cursorIconFile when it exists (the shell passes its CursorIconFile);
// otherwise the form gets the default pointer and a control the arrow. Failures are ignored.
void SetFormHandCursor(QWidget* form, const QString& cursorIconFile);
void SetHandCursor(QWidget* control, const QString& cursorIconFile);

} // namespace lib
