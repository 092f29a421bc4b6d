#include "app/NoteRecovery.h"

#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTimer>

namespace {
const QString kCopySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");
constexpr int kDefaultDelay = 1500;
// The longest the snapshot holds the user-interface thread at a time.
constexpr int kSliceMs = 4;

QString lockPathOf(const QString &copyPath)
{
    QString base = copyPath;
    base.chop(kCopySuffix.size());
    return base + kLockSuffix;
}
} // namespace

QString NoteRecovery::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules ignore a relative path.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/scrivlet-gold/recovery");
}

NoteRecovery::NoteRecovery(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDefaultDelay);
    connect(m_timer, &QTimer::timeout, this, &NoteRecovery::startSnapshot);

    if (!QDir().mkpath(m_folder))
        return;
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The process id makes the name easy to trace; the random part keeps it
    // unique when a process id comes round again.
    const QString base = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_copyPath = QDir(m_folder).filePath(base + kCopySuffix);
    m_lock = std::make_unique<QLockFile>(lockPathOf(m_copyPath));
    // Only a lock whose process is gone may be broken, however old it is.
    m_lock->setStaleLockTime(0);
    m_active = m_lock->tryLock(0);
    if (m_active)
        m_worker = std::thread([this] { workerLoop(); });
}

NoteRecovery::~NoteRecovery()
{
    if (m_worker.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    // A note with nothing unsaved leaves nothing behind; an unsaved one keeps
    // its copy (brought up to date by the program on its way out) for the
    // next start.
    if (m_active && !m_unsaved)
        QFile::remove(m_copyPath);
}

void NoteRecovery::setDelay(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void NoteRecovery::watch(RichTextBox *box, std::function<notes::RecoveryInfo()> info)
{
    if (m_box)
        disconnect(m_box, nullptr, this, nullptr);
    m_box = box;
    m_seenDocument = box->document();
    m_info = std::move(info);
    connect(box, &RichTextBox::Change, this, &NoteRecovery::boxChanged);
}

void NoteRecovery::boxChanged()
{
    QTextDocument *doc = m_box ? m_box->document() : nullptr;
    if (doc != m_seenDocument) {
        m_seenDocument = doc;
        noteOnDisk();
        return;
    }
    noteChanged();
}

void NoteRecovery::noteChanged()
{
    stopSnapshot();
    m_unsaved = true;
    if (m_active && !m_kept)
        m_timer->start();
}

void NoteRecovery::noteOnDisk()
{
    m_unsaved = false;
    m_timer->stop();
    stopSnapshot();
    if (m_active)
        submit(Job{Job::Remove, {}, {}});
}

void NoteRecovery::noteClosed()
{
    if (!m_kept)
        noteOnDisk();
}

void NoteRecovery::flush()
{
    if (!m_active)
        return;
    if (m_unsaved) {
        m_timer->stop();
        snapshotNow();
    }
    waitIdle();
}

notes::RecoveryInfo NoteRecovery::currentInfo() const
{
    notes::RecoveryInfo info = m_info ? m_info() : notes::RecoveryInfo{};
    info.time = QDateTime::currentDateTimeUtc();
    return info;
}

void NoteRecovery::stopSnapshot()
{
    m_taking.reset();
    ++m_takingGeneration;
}

void NoteRecovery::startSnapshot()
{
    stopSnapshot();
    if (!m_active || !m_unsaved || m_kept)
        return;
    if (!m_box || m_box->document()->isEmpty()) {
        // An empty note has nothing to lose.
        submit(Job{Job::Remove, {}, {}});
        return;
    }
    m_takingDoc = m_box->document();
    m_taking = std::make_unique<notes::NoteSnapshot::Taking>(*m_takingDoc);
    m_takingInfo = currentInfo();
    continueSnapshot(m_takingGeneration);
}

void NoteRecovery::continueSnapshot(quint64 generation)
{
    if (!m_taking || generation != m_takingGeneration)
        return;
    // Every change stops the snapshot; a document swapped in place (a file
    // loaded) reports a change too, but be sure.
    if (!m_box || m_box->document() != m_takingDoc) {
        stopSnapshot();
        return;
    }
    if (!m_taking->step(QDeadlineTimer(kSliceMs))) {
        QTimer::singleShot(0, this, [this, generation] { continueSnapshot(generation); });
        return;
    }
    Job job;
    job.kind = Job::Write;
    job.note = m_taking->result();
    job.info = m_takingInfo;
    stopSnapshot();
    submit(std::move(job));
}

void NoteRecovery::snapshotNow()
{
    stopSnapshot();
    if (!m_active || !m_unsaved)
        return;
    if (!m_box || m_box->document()->isEmpty()) {
        submit(Job{Job::Remove, {}, {}});
        return;
    }
    Job job;
    job.kind = Job::Write;
    job.note = notes::NoteSnapshot::take(*m_box->document());
    job.info = currentInfo();
    submit(std::move(job));
}

void NoteRecovery::submit(Job job)
{
    std::optional<Job> replaced; // let go of outside the lock
    {
        std::lock_guard lock(m_mutex);
        // The newest state of the note is all that matters: a job not yet
        // started gives way to this one.
        if (m_pending)
            replaced = std::move(m_pending);
        m_pending = std::move(job);
    }
    m_wake.notify_all();
}

void NoteRecovery::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return !m_pending.has_value() && !m_busy; });
}

void NoteRecovery::workerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_pending.has_value(); });
        if (!m_pending)
            return; // stopping with nothing left to write
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        if (job.kind == Job::Write) {
            QTextDocument doc;
            job.note.fill(doc);
            notes::writeRecoveryCopy(m_copyPath, doc, job.info);
        } else {
            QFile::remove(m_copyPath);
        }
        job = Job{};
        lock.lock();
        m_busy = false;
        m_done.notify_all();
    }
}

void NoteRecovery::Leftover::remove()
{
    QFile::remove(path);
    m_lock.reset();
}

std::optional<NoteRecovery::Leftover> NoteRecovery::newestLeftover() const
{
    if (!m_active)
        return std::nullopt;
    std::optional<Leftover> newest;
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + kCopySuffix}, QDir::Files);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        if (path == m_copyPath)
            continue;
        auto lock = std::make_shared<QLockFile>(lockPathOf(path));
        lock->setStaleLockTime(0);
        // Held by a running program: its copy is its own.
        if (!lock->tryLock(0))
            continue;
        Leftover candidate;
        candidate.path = path;
        candidate.m_lock = lock;
        if (!notes::readRecoveryInfo(path, candidate.info))
            continue;
        if (!newest || candidate.info.time > newest->info.time)
            newest = std::move(candidate);
    }
    return newest;
}
