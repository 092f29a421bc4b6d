/*
 * Opening documents or links, and starting or finding programs, on this platform through Qt.
 */
#pragma once

#include "platform/Shell.h"

class QtShell : public Shell
{
public:
    bool openDocument(const QString &target) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool isExecutableFile(const QString &path) override;
    QString findProgram(const QString &name) override;
};
