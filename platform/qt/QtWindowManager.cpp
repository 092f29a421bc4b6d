#include "platform/qt/QtWindowManager.h"

#include <QWidget>

bool QtWindowManager::setTopmost(QWidget *window, bool topmost)
{
    if (!window)
        return false;
    // Changing a window flag hides a shown window; show it again where it was.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible)
        window->show();
    return true;
}
