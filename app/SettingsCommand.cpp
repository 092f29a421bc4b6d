#include "window/scrivlet.h"

#include "app/Program.h"
#include "app/frmsettings.h"

// Tools > Settings..: the settings dialog, modeless, one at a time.
void scrivlet::mnuSettings_Click()
{
    if (!m_program.settingsDialog)
        m_program.settingsDialog = new frmsettings(m_program.platform, this);
    QWidget *dialog = m_program.settingsDialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
