#pragma once

#include "platform/ProgramInfo.h"

#include <QString>
#include <QStringList>

// What the command line asks of a start: `scrivlet-gold [FILE...]`, with
// --help and --version. It is read before the application object exists, so
// that --help and --version work without a display and a wrong option shows
// no window; the options Qt itself takes (-platform, -style...) are accepted
// and left for Qt.
struct CommandLine
{
    // False: print `output` and `errors` and end with `exitCode`, showing no
    // window.
    bool run = true;
    int exitCode = 0;
    QString output; // for standard output
    QString errors; // for standard error
    // The notes to open, as absolute paths: relative paths are taken from the
    // working directory and file:// URIs turned into their paths.
    QStringList files;

    // Writes `output` and `errors` out and returns `exitCode`.
    int report() const;
};

// `arguments` includes the program's own name first, as argv does.
CommandLine parseCommandLine(const QStringList &arguments, const QString &workingDirectory,
                             const ProgramInfo &info);

// argv as text, decoded the way the system names files.
QStringList commandLineArguments(int argc, char **argv);
