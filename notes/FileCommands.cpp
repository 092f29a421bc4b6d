#include "window/scrivlet.h"

#include "platform/RichTextBox.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnufilenew_Click() {}
void scrivlet::mnufileopen_Click() {}
void scrivlet::mnufilesave_Click() {}
void scrivlet::mnuSaveAs_Click() {}
void scrivlet::mnufilecolose_Click() {}
void scrivlet::Command1_Click() {}
void scrivlet::Command2_Click() {}
void scrivlet::mnuEnSel_Click() {}
void scrivlet::NewNote() {}
void scrivlet::OpenNote() {}
void scrivlet::OpenRTF() {}
// Nothing can be saved yet: report it as not saved, so no caller closes the
// note believing it safe.
bool scrivlet::SaveNote() { return false; }
