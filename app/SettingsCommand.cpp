#include "window/scrivlet.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnuSettings_Click() {}
