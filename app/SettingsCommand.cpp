/*
 * Shows the one settings dialog, making it with the given owner on first use, and brings it to the
 * front.
 */
#include "app/SettingsCommand.h"

#include "app/Program.h"
#include "app/frmsettings.h"

void showSettingsDialog(Program &program, QWidget *owner)
{
    if (!program.settingsDialog)
        program.settingsDialog = new frmsettings(program.platform, owner);
    QWidget *dialog = program.settingsDialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
