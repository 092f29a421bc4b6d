#include "app/startup.h"

#include "app/Program.h"
#include "app/RecoveryOffer.h"
#include "app/SettingsKeys.h"

void Main(Program &program)
{
    // A note that an earlier run left unsaved is offered back before
    // anything else; taken back, it opens in the main window in place of
    // the usual choice.
    RecoveryOffer recovered(program);

    SettingsStore &store = program.platform.settings;
    program.NoteWindowLoaded = false;
    writeSetting(store, keys::IAmHere, QStringLiteral("yes"));
    writeSetting(store, keys::ScrivletPath, program.platform.program.folder);
    if (recovered.accepted()) {
        recovered.open();
        return;
    }

    if (readNewNoteSetting(store) != 0) {
        program.showNewNoteDialog();
        return;
    }
    program.NoteTitle = readSetting(store, keys::DTitle);
    program.showNoteWindow();
}
