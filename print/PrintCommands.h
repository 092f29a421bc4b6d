#pragma once

class NoteWindowView;
struct Platform;

// Printing the note: the questions before a job, and the job itself.
namespace print {

// File > Print: "Click OK to print.", then the note; Cancel is told.
void printFromMenu(Platform &platform, NoteWindowView &note);
// The Print button: asks under the window's caption, then the note.
void printFromButton(Platform &platform, NoteWindowView &note);
// The note's printed text between a bold header that names it (by the
// window's caption) and a small footer with the page the text ended on and
// the date. The printer's own failures are told plainly.
void PrintNote(Platform &platform, NoteWindowView &note);

} // namespace print
