#pragma once

#include "doubles/Fakes.h"
#include "doubles/MemoryRegistry.h"
#include "doubles/RecordingMessageBox.h"
#include "doubles/ScriptedDialogs.h"
#include "platform/Platform.h"

// Every platform service as a double.
struct TestDoubles
{
    RecordingMessageBox boxes;
    ScriptedDialogs dialogs;
    MemorySettings settings;
    MemoryClipboard clipboard;
    FakeClock clock;
    FakeScreen screen;
    FakeShell shell;
    RecordingPrinter printer;
    FakeWindowManager windowManager;
    MemoryRegistry registry;
};

// The doubles and the Platform made of them, for testing a command on its
// own. Tests keep the doubles to script answers and read what was asked.
struct PlatformDoubles : TestDoubles
{
    Platform platform{boxes,
                      dialogs,
                      settings,
                      clipboard,
                      clock,
                      screen,
                      shell,
                      printer,
                      windowManager,
                      registry,
                      ProgramInfo{QStringLiteral("/opt/scrivlet")}};
};
