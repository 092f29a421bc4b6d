#include "window/scrivlet.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnufileprint_Click() {}
void scrivlet::Command3_Click() {}
void scrivlet::PrintNote() {}
