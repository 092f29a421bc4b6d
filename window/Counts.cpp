#include "window/scrivlet.h"

#include "platform/RichTextBox.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::qtext_Change() {}
void scrivlet::mnuDocInfo_Click() {}
