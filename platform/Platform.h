#pragma once

#include "platform/ProgramInfo.h"

class Clipboard;
class Clock;
class Dialogs;
class MessageBox;
class Printer;
class Registry;
class Screen;
class SettingsStore;
class Shell;
class WindowManager;

// Every outward service the program uses, handed to each window at
// construction. main() builds it from the Qt implementations; a test builds it
// from doubles and keeps them to inspect.
struct Platform
{
    MessageBox &messageBox;
    Dialogs &dialogs;
    SettingsStore &settings;
    Clipboard &clipboard;
    Clock &clock;
    Screen &screen;
    Shell &shell;
    Printer &printer;
    WindowManager &windowManager;
    Registry &registry;
    ProgramInfo program;
};
