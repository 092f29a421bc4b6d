#pragma once

#include <QString>

class NoteWindowView;
class RichTextBox;
struct Platform;

// The file commands of the note window: Open, Save, Save As, and the
// selection cipher. Each works on the note window through its narrow view,
// so that the window's handlers only forward here.
//
// The note's file is the path in the common dialog's FileName, and the
// program state's IsSaved says whether Save may write there without asking.
// A command that does not complete (a cancelled dialog, a file that cannot be
// read or written) leaves the note and its title as they were, and never
// leaves Save writing without asking to a file the note did not come from or
// go to. Save writes back only to files of the program's own kinds, and asks
// before writing over a file that another program changed since the note
// read or wrote it.
namespace notes {

// Open: asks first whether to save a note that holds text, then OpenRTF.
void OpenNote(Platform &platform, NoteWindowView &note);
// The open procedure: the Open dialog, then OpenDialogFile; a file that
// cannot be read is reported.
void OpenRTF(Platform &platform, NoteWindowView &note);
// The rest of Open once its dialog has named a file: loads the file that the
// common dialog's FileName and FileTitle name, and sets the note's title,
// caption and IsSaved from it. Returns whether the file was loaded, with the
// reason in `reason` when it was not; the note is then untouched.
bool OpenDialogFile(NoteWindowView &note, QString *reason = nullptr);
// Loads `path` into the note box and stamps it as the note's file. The note
// is untouched when the file cannot be read.
bool loadIntoNote(NoteWindowView &note, const QString &path, QString *reason);

// Save; returns whether the note was written.
bool SaveNote(Platform &platform, NoteWindowView &note);
// Save As writes a copy under another name or kind; whether Save may write
// without asking stays as it was.
void SaveAs(Platform &platform, NoteWindowView &note);

// Enciphers the selected passage in place, or deciphers it: the cipher is
// its own inverse.
void EncipherSelection(RichTextBox &box);

} // namespace notes
