/*
 * Parses the command line before anything else. Help, version or an error only print a report and
 * exit, with no application object created. Otherwise it creates the Qt application and its style,
 * name, version and icon. It then builds the Qt implementations of the platform services on the
 * stack and gathers them into a Platform. The Program, the session-end watcher and Main follow.
 * The event loop runs only if the session did not end while Main ran.
 */
#include "app/CommandLine.h"
#include "app/NoteRecovery.h"
#include "app/Program.h"
#include "app/SessionEnd.h"
#include "app/startup.h"
#include "platform/Icons.h"
#include "platform/Timing.h"
#include "platform/qt/DeferredIconStyle.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtRegistry.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtWindowManager.h"
#include "window/scrivlet.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    timing::mark("main");
    // Read before the application object: --help, --version and a wrong
    // option need no display and show no window.
    const CommandLine commandLine = parseCommandLine(commandLineArguments(argc, argv), QDir::currentPath(),
                                                     ProgramInfo{});
    if (!commandLine.run)
        return commandLine.report();

    QApplication app(argc, argv);
    timing::mark("qapplication");
    // The current style is wrapped by name, so the look stays that of the platform's own style.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Scrivlet Gold"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(SCRIVLET_VERSION_MAJOR)
                                            .arg(SCRIVLET_VERSION_MINOR)
                                            .arg(SCRIVLET_VERSION_PATCH));
    QApplication::setDesktopFileName(QStringLiteral("example.harrowby.ScrivletGold"));
    QApplication::setWindowIcon(resourceIcon(QStringLiteral("scrivlet")));

    // These services and the Platform built from them are declared before program. Locals are
    // destroyed in reverse order, so they outlive the Program that uses them.
    QtMessageBox messageBox;
    QtDialogs dialogs;
    QtSettingsStore settings;
    QtClipboard clipboard;
    QtClock clock;
    QtScreen screen;
    QtShell shell;
    QtPrinter printer;
    QtWindowManager windowManager;
    QtRegistry registry;
    ProgramInfo info;
    info.folder = QCoreApplication::applicationDirPath();
    info.executable = QCoreApplication::applicationFilePath();
    info.recoveryFolder = NoteRecovery::defaultFolder();
    Platform platform{messageBox, dialogs, settings,      clipboard, clock, screen,
                      shell,      printer, windowManager, registry,  info};

    Program program(platform, scrivlet::load);
    SessionEnd sessionEnd(program);
    Main(program, commandLine.files);
    timing::mark("main-returned");
    // If the session ended during Main, the event loop is never started and the exit code is 0.
    if (sessionEnd.ended())
        return 0;
    return app.exec();
}
