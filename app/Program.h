#pragma once

#include "notes/NoteWindowView.h"
#include "platform/Platform.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DesktopKeys;
class nameNote;
class NoteRecovery;
class Program;

// Makes the note window and runs its load sequence. The window layer hands
// it to the program, so that the program and the dialogs here reach the note
// window only through its view.
using NoteWindowMaker = std::function<NoteWindowView *(Program &)>;

// The program-wide state (NoteTitle, NoteWindowLoaded, IsSaved) and the
// navigation between windows: the one instance of each window. Windows are
// made when first shown and deleted when they close; a pointer here reads
// null once its window is gone.
class Program : public NoteState
{
public:
    Program(Platform &platform, NoteWindowMaker makeNoteWindow);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Platform &platform;

    // The face and size every window's controls are designed for.
    static QFont dialogFont();

    // The main window, loading it (and running its load sequence) if needed.
    NoteWindowView &loadNoteWindow();
    // The main window if it is loaded, else null.
    NoteWindowView *noteWindow() const;
    void showNoteWindow();

    nameNote *newNoteDialog() const;
    void showNewNoteDialog();

    // The copy of an unsaved note (null when none is kept). The note window
    // reports what becomes of its note: saved to a file, or closed with the
    // user's consent; either way no copy is needed. (A file read into the
    // note is seen by the copy itself.)
    NoteRecovery *recovery() const { return m_recovery.get(); }
    void noteOnDisk();
    void noteClosed();

    // Windows owned by later features; each exists at most once.
    QPointer<QWidget> settingsDialog;
    QPointer<QWidget> clockWindow;
    QPointer<QWidget> aboutBox;

private:
    // The keyboard habits every window of the program keeps.
    std::unique_ptr<DesktopKeys> m_keys;
    NoteWindowMaker m_makeNoteWindow;
    // The window's view, valid while the guarded widget lives.
    NoteWindowView *m_noteView = nullptr;
    QPointer<QWidget> m_noteWindow;
    QPointer<nameNote> m_newNoteDialog;
    std::unique_ptr<NoteRecovery> m_recovery;
};
