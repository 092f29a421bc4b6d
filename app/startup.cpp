#include "app/startup.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "platform/Timing.h"

void Main(Program &program)
{
    SettingsStore &store = program.platform.settings;
    program.NoteWindowLoaded = false;
    writeSetting(store, keys::IAmHere, QStringLiteral("yes"));
    writeSetting(store, keys::ScrivletPath, program.platform.program.folder);
    timing::mark("marks-written");

    if (readNewNoteSetting(store) != 0) {
        program.showNewNoteDialog();
        return;
    }
    program.NoteTitle = readSetting(store, keys::DTitle);
    program.showNoteWindow();
}
