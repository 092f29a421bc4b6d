#pragma once

#include <QString>
#include <QStringList>

// What the desktop does for us outside our own windows.
class Shell
{
public:
    virtual ~Shell() = default;
    // Hands a web address or a mail link to the desktop's default program.
    // Returns false when nothing could be asked to open it.
    virtual bool openDocument(const QString &target) = 0;
    // Starts a program directly (no shell in between), detached from us.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {}) = 0;
    virtual bool isExecutableFile(const QString &path) = 0;
    // The first program of that name on the search path, or empty.
    virtual QString findProgram(const QString &name) = 0;
};
