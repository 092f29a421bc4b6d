#pragma once

#include <QCloseEvent>

// Runs a window's unload step for its close event. The step may set its
// `cancel` argument to keep the window open.
template <typename Unload>
void unloadOnClose(QCloseEvent *event, Unload &&unload)
{
    bool cancel = false;
    unload(cancel);
    event->setAccepted(!cancel);
}
