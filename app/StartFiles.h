#pragma once

#include <QStringList>

class Program;

// Opens the notes named when the program was started (from a terminal, or by
// a file manager's open action). The first opens in this program's note
// window through the same steps as the window's Open, so it gets its title,
// caption and whether Save writes back to it by the rules for its kind. One
// program holds one note, so each further note is handed to a copy of the
// program started for it alone.
//
// Returns true when the note window is up with the first note. A note that
// cannot be opened is reported in a message box that names it and gives the
// system's reason; the caller then goes on with the ordinary start-up.
bool openNotesGivenAtStart(Program &program, const QStringList &files);

// Starts one further copy of the program for each of files[first...].
void openNotesInFurtherPrograms(Program &program, const QStringList &files, qsizetype first);
