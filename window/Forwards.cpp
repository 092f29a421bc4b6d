// The handlers whose work belongs to another subsystem: the file commands,
// printing, the links and the companion suite, and the settings dialog. Each
// forwards with the platform and the window's view.

#include "window/scrivlet.h"

#include "app/Program.h"
#include "app/SettingsCommand.h"
#include "links/LinkCommands.h"
#include "links/LinkTargets.h"
#include "links/OpenDocument.h"
#include "notes/FileCommands.h"
#include "print/PrintCommands.h"

// File menu and buttons

// New and Close: the window closes (its unload may ask to save, and Cancel
// there keeps it open), and the welcome dialog comes up either way.
void scrivlet::NewNote()
{
    Program &program = m_program;
    close();
    program.IsSaved = false;
    program.showNewNoteDialog();
}

void scrivlet::mnufilenew_Click()
{
    NewNote();
}
void scrivlet::mnufilecolose_Click()
{
    NewNote();
}
void scrivlet::OpenNote()
{
    notes::OpenNote(platform(), *this);
}
void scrivlet::mnufileopen_Click()
{
    OpenNote();
}
void scrivlet::Command1_Click()
{
    OpenNote();
}
void scrivlet::OpenRTF()
{
    notes::OpenRTF(platform(), *this);
}
bool scrivlet::SaveNote()
{
    return notes::SaveNote(platform(), *this);
}
void scrivlet::mnufilesave_Click()
{
    SaveNote();
}
void scrivlet::Command2_Click()
{
    SaveNote();
}
void scrivlet::mnuSaveAs_Click()
{
    notes::SaveAs(platform(), *this);
}
void scrivlet::mnuEnSel_Click()
{
    notes::EncipherSelection(*qtext);
}

// Printing

void scrivlet::mnufileprint_Click()
{
    print::printFromMenu(platform(), *this);
}
void scrivlet::Command3_Click()
{
    print::printFromButton(platform(), *this);
}

// Help and links

void scrivlet::mnuHelpTopics_Click()
{
    links::showHelpTopics(platform());
}
void scrivlet::Command7_Click()
{
    mnuHelpTopics_Click();
}
void scrivlet::mnuAuthorsOrrin_Click()
{
    OpenDocument(platform().shell, links::OrrinHomePage);
}
void scrivlet::mnuAuthorsTavis_Click()
{
    links::showTavisLink(platform(), windowTitle());
}
void scrivlet::mnuHarrowbyHomePage_Click()
{
    OpenDocument(platform().shell, links::HarrowbyHomePage);
}
void scrivlet::Command5_Click()
{
    OpenDocument(platform().shell, links::HarrowbyHomePage);
}
void scrivlet::mnuSwlOnline_Click()
{
    OpenDocument(platform().shell, links::StartWithLinux);
}
void scrivlet::mnuSGI_Click()
{
    OpenDocument(platform().shell, links::SGI);
}
void scrivlet::mnuSpounge_Click()
{
    OpenDocument(platform().shell, links::Spunge);
}
void scrivlet::mnuBBCNews_Click()
{
    OpenDocument(platform().shell, links::BBCNews);
}
void scrivlet::mnuCnetDownload_Click()
{
    OpenDocument(platform().shell, links::CnetDownload);
}
void scrivlet::mnuhepabout_Click()
{
    links::showAboutBox(m_program);
}
void scrivlet::Command6_Click()
{
    mnuhepabout_Click();
}
void scrivlet::mnuWrenfold_Click()
{
    links::startWrenfold(platform());
}

// Tools > Settings..

void scrivlet::mnuSettings_Click()
{
    showSettingsDialog(m_program, this);
}
