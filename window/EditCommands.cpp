#include "window/scrivlet.h"

#include "platform/RichTextBox.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnuUndo_Click() {}
void scrivlet::mnueditcut_Click() {}
void scrivlet::mnueditcopy_Click() {}
void scrivlet::mnueditpaste_Click() {}
void scrivlet::mnuditclear_Click() {}
void scrivlet::mnueditselect_Click() {}
void scrivlet::mnuedittime_Click() {}
void scrivlet::mnueditdate_Click() {}
void scrivlet::AddTime(RichTextBox &) {}
void scrivlet::AddDateToText(RichTextBox &) {}
