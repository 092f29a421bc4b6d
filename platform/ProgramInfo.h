#pragma once

#include <QString>

// What the running program knows of itself.
struct ProgramInfo
{
    QString folder; // the folder that holds the executable
    QString title = QStringLiteral("Scrivlet Gold");
    int major = SCRIVLET_VERSION_MAJOR;
    int minor = SCRIVLET_VERSION_MINOR;
    int revision = SCRIVLET_VERSION_PATCH;
    // The running executable, to start a further copy of the program.
    QString executable{};
    // Where copies of unsaved notes are kept; empty: none are kept.
    QString recoveryFolder = {};
};
