#pragma once

class QWidget;

// The window manager's z-order class of a top-level window.
class WindowManager
{
public:
    virtual ~WindowManager() = default;
    // Keeps `window` above all others (or lets it go back). Returns false
    // when the window system refused.
    virtual bool setTopmost(QWidget *window, bool topmost) = 0;
};
