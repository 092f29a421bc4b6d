#pragma once

#include "platform/Screen.h"

// Shows the hourglass for as long as it lives, and makes sure the default
// pointer is back when it goes, whichever way the code between leaves: an
// early return, a branch that loads no window, or an exception. A window
// load that restores the pointer itself earlier is not undone.
class BusyPointer
{
public:
    explicit BusyPointer(Screen &screen) : m_screen(screen) { m_screen.setMousePointer(Screen::Hourglass); }
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // The default pointer now, where the steps want it before they end.
    void restore()
    {
        if (m_screen.mousePointer() != Screen::Default)
            m_screen.setMousePointer(Screen::Default);
    }

private:
    Screen &m_screen;
};
