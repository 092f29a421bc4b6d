#include "app/startup.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "app/StartFiles.h"
#include "platform/Timing.h"

void Main(Program &program, const QStringList &files)
{
    SettingsStore &store = program.platform.settings;
    program.NoteWindowLoaded = false;
    writeSetting(store, keys::IAmHere, QStringLiteral("yes"));
    writeSetting(store, keys::ScrivletPath, program.platform.program.folder);
    timing::mark("marks-written");

    // A note named on the command line goes straight to the note window,
    // whatever "newnote" says; one that cannot be opened has been reported,
    // and the start goes on as usual.
    if (!files.isEmpty() && openNotesGivenAtStart(program, files))
        return;

    if (readNewNoteSetting(store) != 0) {
        program.showNewNoteDialog();
        return;
    }
    program.NoteTitle = readSetting(store, keys::DTitle);
    program.showNoteWindow();
}
