#pragma once

#include <QString>

class Shell;

// Hands a web address or a mail link to the desktop's default browser or
// mail program. Reports nothing: with no program to take it, nothing happens.
void OpenDocument(Shell &shell, const QString &target);
