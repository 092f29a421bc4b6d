#pragma once

#include <QString>

class CommonDialog;
class RichTextBox;
class QWidget;

namespace notes {
class FileStamp;
}

// The program-wide state of the one note: what the note is called, whether
// the note window is up, and whether Save may write to the note's file
// without asking.
struct NoteState
{
    // The current note's name, shown in the main window's caption.
    QString NoteTitle;
    // True while the main window is loaded.
    bool NoteWindowLoaded = false;
    // Whether the note has a file that Save writes to without asking. It
    // belongs to the program, not to one window: a window loaded again sees
    // the value the last one left.
    bool IsSaved = false;
};

// The note window's caption for a note named `title`.
inline QString noteCaption(const QString &title)
{
    return title + QStringLiteral(" - Scrivlet Gold");
}

// What the note's commands (open, save, print, the cipher) and the windows
// around the note window need of it: its caption, the note box, the common
// dialog that remembers the note's file, and the program state. The note
// window is one; a test may stand in another.
class NoteWindowView
{
public:
    virtual ~NoteWindowView() = default;

    virtual RichTextBox &noteBox() = 0;
    virtual CommonDialog &commonDialog() = 0;
    // The note's file as the note last read or wrote it.
    virtual notes::FileStamp &fileStamp() = 0;
    virtual NoteState &state() = 0;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;

    // The window itself, to show, raise or close it.
    virtual QWidget &widget() = 0;

    // The note is now kept in a file: no other copy of it is needed.
    virtual void noteOnDisk() = 0;
};
