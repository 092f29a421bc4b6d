#include "window/scrivlet.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "links/LinkTargets.h"
#include "links/OpenDocument.h"
#include "links/ProgramFile.h"
#include "links/frmAbout.h"
#include "platform/BusyPointer.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

#include <QLabel>

// The links to the web and to mail, help, the about box and the companion
// suite.

void scrivlet::mnuHelpTopics_Click()
{
    Platform &p = platform();
    BusyPointer busy(p.screen);
    const int answer = p.messageBox.show(
        QStringLiteral("Harrowby offer free help via email and phone.\r\n"
                       "Phone: %1\r\n"
                       "Email: %2\r\n"
                       "Do you wish to email our support team now?")
            .arg(links::SupportPhone, links::SupportEmail),
        mb::YesNo | mb::Question, QStringLiteral("Scrivlet Help..."));
    if (answer == mb::Yes)
        OpenDocument(p.shell, links::SupportMail);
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
    Platform &p = platform();
    p.messageBox.show(QStringLiteral("Tavis doesn't have a site yet."), mb::OKOnly | mb::Information,
                      windowTitle());
    OpenDocument(p.shell, links::TavisMail);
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
    // The box may be open already, modeless after the Clear Note phrase:
    // there is only one, so that one comes to the front.
    if (auto *open = qobject_cast<frmAbout *>(m_program.aboutBox.data())) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // The box's load restores the pointer; the guard covers a load that
    // does not get that far.
    BusyPointer busy(platform().screen);
    frmAbout *box = frmAbout::load(m_program);
    // Modal to the whole program: nothing else takes input until it closes.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void scrivlet::Command6_Click()
{
    mnuhepabout_Click();
}

void scrivlet::showAboutBoxWithDescription(const QString &description)
{
    frmAbout *box = frmAbout::load(m_program);
    box->lblDescription->setText(description);
    box->show();
    box->raise();
    box->activateWindow();
}

void scrivlet::mnuWrenfold_Click()
{
    Platform &p = platform();
    p.messageBox.show(QStringLiteral("Wrenfold is a productivity suite from Harrowby\r\n"
                                     "Scrivlet will now search your hard drive for it."),
                      mb::OKOnly | mb::Information);
    // The suite records its own folder there when it runs. The program file
    // is started directly, without a shell: whatever the stored text holds,
    // it names one file and nothing else runs.
    const QString program =
        programInFolder(readSetting(p.settings, keys::WrenfoldPath), QStringLiteral("wrenfold.exe"));
    if (p.shell.isExecutableFile(program) && p.shell.startProgram(program, {}))
        return;
    p.messageBox.show(QStringLiteral("Wrenfold does not seem to be installed on your system.\r\n"
                                     "If you are sure it is installed, run it from the start menu, "
                                     "then close it, and try again. This should fix the problem."),
                      mb::OKOnly | mb::Critical);
}
