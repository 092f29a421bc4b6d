#include "window/scrivlet.h"

#include "platform/RichTextBox.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnuFormatFont_Click() {}
void scrivlet::mnuNoteColChange_Click() {}
void scrivlet::mnuNoteColRes_Click() {}
void scrivlet::toggleBold() {}
void scrivlet::toggleItalic() {}
void scrivlet::toggleUnderline() {}
void scrivlet::qtext_SelChange() {}
