/*
 * Keeps a top-level window above the others where the window system allows it.
 */
#pragma once

#include "platform/WindowManager.h"

class QtWindowManager : public WindowManager
{
public:
    bool setTopmost(QWidget *window, bool topmost) override;
};
