/*
 * Opens documents and links, starts programs detached from this one, and looks programs up on the
 * search path through Qt.
 */
#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool QtShell::openDocument(const QString &target)
{
    // StrictMode rejects a malformed target instead of fixing it up.
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

bool QtShell::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtShell::isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString QtShell::findProgram(const QString &name)
{
    // An empty string means the program was not found.
    return QStandardPaths::findExecutable(name);
}
