#include "app/startup.h"

#include "app/Program.h"
#include "app/RecoveryOffer.h"
#include "app/SettingsKeys.h"
#include "app/StartFiles.h"
#include "platform/Timing.h"

void Main(Program &program, const QStringList &files)
{
    // A note that an earlier run left unsaved is offered back before
    // anything else; taken back, it opens in the main window in place of
    // the usual choice.
    RecoveryOffer recovered(program);

    SettingsStore &store = program.platform.settings;
    program.NoteWindowLoaded = false;
    writeSetting(store, keys::IAmHere, QStringLiteral("yes"));
    writeSetting(store, keys::ScrivletPath, program.platform.program.folder);
    timing::mark("marks-written");

    if (recovered.accepted()) {
        recovered.open();
        // Notes named on the command line still open, each in a program of
        // its own, since this window now holds the recovered note.
        openNotesInFurtherPrograms(program, files, 0);
        return;
    }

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
