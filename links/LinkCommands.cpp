#include "links/LinkCommands.h"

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

namespace links {

void showHelpTopics(Platform &platform)
{
    BusyPointer busy(platform.screen);
    const int answer = platform.messageBox.show(
        QStringLiteral("Harrowby offer free help via email and phone.\r\n"
                       "Phone: %1\r\n"
                       "Email: %2\r\n"
                       "Do you wish to email our support team now?")
            .arg(SupportPhone, SupportEmail),
        mb::YesNo | mb::Question, QStringLiteral("Scrivlet Help..."));
    if (answer == mb::Yes)
        OpenDocument(platform.shell, SupportMail);
}

void showTavisLink(Platform &platform, const QString &caption)
{
    platform.messageBox.show(QStringLiteral("Tavis doesn't have a site yet."), mb::OKOnly | mb::Information,
                             caption);
    OpenDocument(platform.shell, TavisMail);
}

void showAboutBox(Program &program)
{
    // The box may be open already, modeless after the Clear Note phrase:
    // there is only one, so that one comes to the front.
    if (auto *open = qobject_cast<frmAbout *>(program.aboutBox.data())) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // The box's load restores the pointer; the guard covers a load that
    // does not get that far.
    BusyPointer busy(program.platform.screen);
    frmAbout *box = frmAbout::load(program);
    // Modal to the whole program: nothing else takes input until it closes.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void showAboutBoxWithDescription(Program &program, const QString &description)
{
    frmAbout *box = frmAbout::load(program);
    box->lblDescription->setText(description);
    box->show();
    box->raise();
    box->activateWindow();
}

void startWrenfold(Platform &platform)
{
    platform.messageBox.show(QStringLiteral("Wrenfold is a productivity suite from Harrowby\r\n"
                                            "Scrivlet will now search your hard drive for it."),
                             mb::OKOnly | mb::Information);
    // The suite records its own folder there when it runs. The program file
    // is started directly, without a shell: whatever the stored text holds,
    // it names one file and nothing else runs.
    const QString program = programInFolder(readSetting(platform.settings, keys::WrenfoldPath),
                                            QStringLiteral("wrenfold.exe"));
    if (platform.shell.isExecutableFile(program) && platform.shell.startProgram(program, {}))
        return;
    platform.messageBox.show(QStringLiteral("Wrenfold does not seem to be installed on your system.\r\n"
                                            "If you are sure it is installed, run it from the start menu, "
                                            "then close it, and try again. This should fix the problem."),
                             mb::OKOnly | mb::Critical);
}

} // namespace links
