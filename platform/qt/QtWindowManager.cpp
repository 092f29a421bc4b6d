#include "platform/qt/QtWindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool QtWindowManager::setTopmost(QWidget *window, bool topmost)
{
    if (!window)
        return false;
    // Wayland gives a client no say over stacking: the hint would be
    // silently dropped, so report the refusal instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    window = window->window();
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    QWindow *handle = window->windowHandle();
    if (!handle) {
        // Not on the screen yet: the flag goes along when it is shown.
        window->setWindowFlags(flags);
        return true;
    }
    // QWidget::setWindowFlags would make a new native window (hidden, with
    // another id and without its place on the screen). Tell the widget and the
    // window system apart instead: the native window keeps its identity and
    // only its stacking state changes (_NET_WM_STATE_ABOVE under X11).
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
    return true;
}
