#include "app/SessionEnd.h"

#include "app/NoteRecovery.h"
#include "app/Program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The write end of the pipe, for the handler; -1 while no SessionEnd exists.
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void onSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (g_signalPipe >= 0) {
        const ssize_t written = ::write(g_signalPipe, &byte, 1);
        (void)written; // a full pipe already holds a wake-up
    }
    errno = savedErrno;
}

} // namespace

SessionEnd::SessionEnd(Program &program, QObject *parent) : QObject(parent), m_program(program)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_signalPipe = m_pipe[1];
        m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readSignal);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : kSignals)
            sigaction(s, &action, nullptr);
    }
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            bool interacting = false;
            const bool keep = commitData([&] { return interacting = manager.allowsInteraction(); });
            if (!keep)
                manager.cancel();
            if (interacting)
                manager.release();
        });
    }
}

SessionEnd::~SessionEnd()
{
    if (m_pipe[0] < 0)
        return;
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    g_signalPipe = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void SessionEnd::readSignal()
{
    unsigned char bytes[16];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    endNow();
}

bool SessionEnd::commitData(const std::function<bool()> &mayInteract)
{
    NoteRecovery *recovery = m_program.recovery();
    NoteWindowView *w = m_program.noteWindow();
    if (!w || !recovery || !recovery->hasUnsavedChanges())
        return true;
    // The copy first: a session manager that tires of waiting for the
    // answer ends the program with the question still up.
    recovery->flush();
    if (mayInteract())
        return w->widget().close();
    return true;
}

void SessionEnd::endNow()
{
    m_ended = true;
    if (NoteRecovery *recovery = m_program.recovery()) {
        recovery->flush();
        recovery->keepCopy();
    }
    // exit(), not quit(): quit() first asks every window to close, and the
    // note window's close asks its question.
    QCoreApplication::exit(0);
}
