#pragma once

#include <QString>

// The program file `fileName` in `folder`, with exactly one separator between
// them however the folder was written. The result always holds a separator,
// so starting it never searches the program path.
QString programInFolder(const QString &folder, const QString &fileName);
