#pragma once

#include <QStringList>

class Program;

// The program's entry routine: leaves the first-run marks, then shows either
// the welcome dialog or the main window, and returns. Notes named on the
// command line (`files`, absolute paths) open straight into the main window.
void Main(Program &program, const QStringList &files = {});
