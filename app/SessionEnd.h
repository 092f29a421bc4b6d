#pragma once

#include <QObject>

#include <functional>

class Program;
class QSocketNotifier;

// How the program meets the end of the session it runs in.
//
// SIGTERM, SIGHUP and SIGINT: the note's copy is brought up to date and the
// program ends at once, without a question (nobody is there to answer it).
// The handler only writes the signal's number into a pipe; the rest runs
// here, on the user-interface thread, when the pipe is read.
//
// Log-off under X session management: with unsaved changes the copy is
// brought up to date; then, when the session manager lets the user be
// asked, the note window is closed as any close would close it, so the user
// meets the closing question, and Cancel there cancels the log-off.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(Program &program, QObject *parent = nullptr);
    ~SessionEnd() override;

    // The log-off step. `mayInteract` asks the session manager whether the
    // user may be asked (it is asked only when there is something to ask
    // about). Returns false when the user cancelled the log-off.
    bool commitData(const std::function<bool()> &mayInteract);

    // Keeps the note in its copy and ends the program.
    void endNow();
    // A signal came. One that came before the event loop ran (during a
    // question at start) only ended that question's loop: the program must
    // not go on to run its own.
    bool ended() const { return m_ended; }

private:
    void readSignal();

    Program &m_program;
    QSocketNotifier *m_notifier = nullptr;
    int m_pipe[2] = {-1, -1};
    bool m_ended = false;
};
