#pragma once

#include "notes/NoteSnapshot.h"
#include "notes/RecoveryCopy.h"

#include <QLockFile>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTextDocument;
class QTimer;
class RichTextBox;

// Keeps a copy of the note while it has changes that are not in a file, so
// that a kill, a crash or a lost session does not take the words with it.
//
// Each running program owns one copy, <folder>/<pid>-<random>.recovery, and
// holds <same name>.lock (a QLockFile) for as long as it runs. A copy whose
// lock can be taken belongs to a program that is gone: that is what the next
// start offers back. A running program's copy is never taken, since its lock
// is held.
//
// The copy follows the note a moment after typing pauses: a snapshot of the
// document's runs is taken on this thread (the editor's document is not safe
// to read from another) in slices of a few milliseconds, between which
// keystrokes are handled (a change starts the snapshot again after the next
// pause); a worker thread then builds the RTF and writes it. So a large note
// never stalls typing while its copy is made.
class NoteRecovery : public QObject
{
    Q_OBJECT
public:
    // Where copies live by default: $XDG_STATE_HOME/scrivlet-gold/recovery,
    // or ~/.local/state/scrivlet-gold/recovery.
    static QString defaultFolder();

    explicit NoteRecovery(const QString &folder, QObject *parent = nullptr);
    ~NoteRecovery() override;

    // This program's copy (it exists only while there is something to keep).
    QString copyPath() const { return m_copyPath; }

    // How long typing must pause before the copy is brought up to date.
    void setDelay(int milliseconds);

    // Follows the note in `box`: every change marks it unsaved, except that
    // a document swapped in whole is a file just read (the note box swaps
    // documents only to load one), which needs no copy. `info` tells the
    // note's title and file at the moment a copy is made.
    void watch(RichTextBox *box, std::function<notes::RecoveryInfo()> info);

    // The note changed since it was last opened or saved.
    void noteChanged();
    // The note as it stands is in a file (saved, or just opened): no copy.
    void noteOnDisk();
    // The note is going away with the user's consent (closed, changes
    // discarded): no copy. Ignored once the program is ending by a signal,
    // whose copy must stay.
    void noteClosed();
    // The program is ending without asking: from now on the copy stays
    // whatever the windows do on their way down.
    void keepCopy() { m_kept = true; }

    bool hasUnsavedChanges() const { return m_unsaved; }

    // Brings the copy up to date now and waits until it is on disk.
    void flush();
    // Waits until the worker has nothing left to do.
    void waitIdle();

    // A copy left by a program that is gone, locked by this program while
    // it is being offered. Destroying it without take() or remove() leaves
    // the copy for a later start.
    class Leftover
    {
    public:
        QString path;
        notes::RecoveryInfo info;
        // Deletes the copy (and its lock).
        void remove();

    private:
        friend class NoteRecovery;
        std::shared_ptr<QLockFile> m_lock;
    };
    // The newest copy whose program is gone, if any.
    std::optional<Leftover> newestLeftover() const;

private:
    struct Job
    {
        enum Kind { Write, Remove } kind = Write;
        notes::NoteSnapshot note;
        notes::RecoveryInfo info;
    };

    void boxChanged();
    notes::RecoveryInfo currentInfo() const;
    // After the pause: a snapshot a slice at a time, then the worker.
    void startSnapshot();
    void continueSnapshot(quint64 generation);
    // At once, whole (for an ending).
    void snapshotNow();
    void stopSnapshot();
    void submit(Job job);
    void workerLoop();

    QString m_folder;
    QString m_copyPath;
    std::unique_ptr<QLockFile> m_lock;
    bool m_active = false;
    bool m_unsaved = false;
    bool m_kept = false;
    QTimer *m_timer = nullptr;
    QPointer<RichTextBox> m_box;
    QPointer<QTextDocument> m_seenDocument;
    std::function<notes::RecoveryInfo()> m_info;

    std::unique_ptr<notes::NoteSnapshot::Taking> m_taking;
    QPointer<QTextDocument> m_takingDoc;
    notes::RecoveryInfo m_takingInfo;
    quint64 m_takingGeneration = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};
