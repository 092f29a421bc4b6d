#pragma once

#include "platform/Platform.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class DesktopKeys;
class scrivlet;
class nameNote;
class NoteRecovery;

// The program-wide state and the one instance of each window. Windows are
// made when first shown and deleted when they close; a pointer here reads
// null once its window is gone.
class Program
{
public:
    explicit Program(Platform &platform);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Platform &platform;

    // The face and size every window's controls are designed for.
    static QFont dialogFont();

    // The current note's name, shown in the main window's caption.
    QString NoteTitle;
    // True while the main window is loaded.
    bool NoteWindowLoaded = false;
    // Whether the note has a file that Save writes to without asking. It
    // belongs to the main window's object, which outlives the window itself:
    // a window loaded again sees the value the last one left.
    bool IsSaved = false;

    // The main window, loading it (and running its load sequence) if needed.
    scrivlet &loadNoteWindow();
    // The main window if it is loaded, else null.
    scrivlet *noteWindow() const;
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
    QPointer<scrivlet> m_noteWindow;
    QPointer<nameNote> m_newNoteDialog;
    std::unique_ptr<NoteRecovery> m_recovery;
};
