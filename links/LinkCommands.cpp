#include "window/scrivlet.h"

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnuHelpTopics_Click() {}
void scrivlet::mnuAuthorsOrrin_Click() {}
void scrivlet::mnuAuthorsTavis_Click() {}
void scrivlet::mnuHarrowbyHomePage_Click() {}
void scrivlet::mnuSwlOnline_Click() {}
void scrivlet::mnuSGI_Click() {}
void scrivlet::mnuSpounge_Click() {}
void scrivlet::mnuBBCNews_Click() {}
void scrivlet::mnuCnetDownload_Click() {}
void scrivlet::mnuhepabout_Click() {}
void scrivlet::mnuWrenfold_Click() {}
void scrivlet::Command5_Click() {}
void scrivlet::Command6_Click() {}
void scrivlet::Command7_Click() {}
void scrivlet::showAboutBoxWithDescription(const QString &) {}
