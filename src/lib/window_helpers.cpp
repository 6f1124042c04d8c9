/*
 * Screen and window helpers. Screen sizes come from Qt in pixels, and GetWorkArea hands them out
 * in twips through kTwipsPerPixel. Forms are centred on their screen or over an owner and kept
 * inside the owner's work area. Further helpers strip the close button and set a cursor from an
 * image file.
 */
#include "lib/window_helpers.h"

#include "lib/files.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lib {

namespace {

// Without a widget, or when it has no screen, the primary screen is used; this can still be null
// when no screen is known.
QScreen* screenOf(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The hot spot is the image's top-left corner. When the file is missing or cannot be loaded as an
// image, the result is false and cursor is left untouched.
bool loadCursor(const QString& file, QCursor& cursor) {
    if (!FileExists(file))
        return false;
    const QPixmap image(file);
    if (image.isNull())
        return false;
    cursor = QCursor(image, 0, 0);
    return true;
}

// The work area of the form's screen in pixels; the whole screen when none is known.
QRect workAreaPixels(const QWidget* form) {
    const QScreen* screen = screenOf(form);
    QRect area = screen ? screen->availableGeometry() : QRect();
    if (area.isEmpty() && screen)
        area = QRect(QPoint(0, 0), screen->size());
    return area;
}

} // namespace

// Only these exact widths count: a width such as 1366 gives class 0.
int ScreenClassOfWidth(int width) {
    switch (width) {
    case 800:
        return 1;
    case 1024:
        return 2;
    case 1152:
        return 3;
    case 1280:
        return 4;
    case 1600:
        return 5;
    case 1920:
        return 6;
    default:
        return 0;
    }
}

// width and height are the primary screen's pixels, 0 and 0 without a screen. The return value is
// the factor that converts them to twips; it does not depend on the screen.
int GetScreenPixels(int& width, int& height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    width = size.width();
    height = size.height();
    return kTwipsPerPixel;
}

int GetScreenClass() {
    int width = 0, height = 0;
    GetScreenPixels(width, height);
    return ScreenClassOfWidth(width);
}

WorkArea GetWorkArea(const QWidget* form) {
    const QRect area = workAreaPixels(form);
    WorkArea result;
    result.left = area.left() * kTwipsPerPixel;
    result.top = area.top() * kTwipsPerPixel;
    // Right and bottom are one past the last pixel: a work area at left 0 and 1920 wide gives
    // right = 1920 * kTwipsPerPixel.
    result.right = (area.left() + area.width()) * kTwipsPerPixel;
    result.bottom = (area.top() + area.height()) * kTwipsPerPixel;
    return result;
}

void CenterForm(QWidget* form) {
    const QScreen* screen = screenOf(form);
    if (!form || !screen)
        return;
    // Centred on the whole screen, not its work area, using the frame size, which includes the
    // title bar.
    const QRect whole = screen->geometry();
    const QSize size = form->frameGeometry().size();
    form->move(whole.left() + whole.width() / 2 - size.width() / 2,
               whole.top() + whole.height() / 2 - size.height() / 2);
}

// The form is centred over the owner and then pushed back inside the work area. Owner at left 100
// and 400 wide, with a form 600 wide, gives (400 - 600) / 2 + 100 = 0, raised to 50 when the work
// area starts at 50. The left edge is tested first, so a form wider than the work area is lined up
// on its left edge.
QPoint CenterOverPosition(QSize form, QRect owner, QRect workArea) {
    const int workRight = workArea.left() + workArea.width();
    const int workBottom = workArea.top() + workArea.height();
    int left = (owner.width() - form.width()) / 2 + owner.left();
    if (left < workArea.left())
        left = workArea.left();
    else if (left + form.width() > workRight)
        left = workRight - form.width();
    int top = (owner.height() - form.height()) / 2 + owner.top();
    if (top < workArea.top())
        top = workArea.top();
    else if (top + form.height() > workBottom)
        top = workBottom - form.height();
    return {left, top};
}

void CenterOverForm(QWidget* form, const QWidget* owner) {
    if (!form)
        return;
    if (!owner) {
        CenterForm(form);
        return;
    }
    // The work area comes from the owner's screen, not the form's.
    form->move(CenterOverPosition(form->frameGeometry().size(), owner->frameGeometry(),
                                  workAreaPixels(owner)));
}

bool RemoveCloseMenu(QWidget* form) {
    if (!form)
        return false;
    const bool wasVisible = form->isVisible();
    Qt::WindowFlags flags = form->windowFlags();
    // A form that chose no buttons of its own has the usual minimise and maximise buttons;
    // one that did keeps exactly those.
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::WindowMinMaxButtonsHint;
    // Qt::Window makes the form a top-level window, so the title bar and system menu hints apply.
    flags |= Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    flags &= ~Qt::WindowCloseButtonHint;
    form->setWindowFlags(flags);
    // Changing the flags hides a shown window.
    if (wasVisible)
        form->show();
    // False only when no form is given.
    return true;
}

void SetFormHandCursor(QWidget* form, const QString& cursorIconFile) {
    if (!form)
        return;
    QCursor cursor;
    if (loadCursor(cursorIconFile, cursor))
        form->setCursor(cursor);
    else
        form->unsetCursor();
}

void SetHandCursor(QWidget* control, const QString& cursorIconFile) {
    if (!control)
        return;
    QCursor cursor;
    if (loadCursor(cursorIconFile, cursor))
        control->setCursor(cursor);
    else
        control->setCursor(Qt::ArrowCursor);
}

} // namespace lib
