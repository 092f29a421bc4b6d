#include "platform/qt/QtSettingsStore.h"

#include <QHash>
#include <QSettings>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {
// Each write opens the file and lets it go again: nothing is held between
// commands, and two running copies see each other's last write.

QString path(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

void writeNow(const QString &application, const QString &settingPath, const QString &value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"), application);
    s.setValue(settingPath, value);
    s.sync();
}

QHash<QString, QString> readAll(const QString &application)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"), application);
    QHash<QString, QString> all;
    const QStringList keys = s.allKeys();
    for (const QString &key : keys)
        all.insert(key, s.value(key).toString());
    return all;
}

// The one writer of the program: a queue of saved keys, written in order by
// a thread of its own, and the values not yet written, for reading back.
class Writer
{
public:
    ~Writer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void save(const QString &application, const QString &settingPath, const QString &value)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            const QString id = application + QLatin1Char('\n') + settingPath;
            Pending &pending = m_pending[id];
            pending.value = value;
            ++pending.saves;
            m_queue.push_back(Write{application, settingPath, value, id});
        }
        m_wake.notify_all();
    }

    // What a read of the key gives while the file is not to be read: the
    // value saved but not yet written, or, while the writer is rewriting the
    // application's file (which holds up every reader of it), the file as it
    // was just before plus the keys being written.
    std::optional<QString> known(const QString &application, const QString &settingPath,
                                 const QString &defaultValue)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_pending.constFind(application + QLatin1Char('\n') + settingPath);
        if (it != m_pending.cend())
            return it->value;
        if (m_busy && m_writing == application)
            return m_before.value(settingPath, defaultValue);
        return std::nullopt;
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_working; });
    }

private:
    struct Write
    {
        QString application, settingPath, value, id;
    };
    struct Pending
    {
        QString value;
        int saves = 0; // saves of this key still to be written
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const Write write = m_queue.front();
            m_queue.pop_front();
            m_working = true;
            lock.unlock();
            QHash<QString, QString> before = readAll(write.application);
            lock.lock();
            m_before = std::move(before);
            m_writing = write.application;
            m_busy = true;
            lock.unlock();
            writeNow(write.application, write.settingPath, write.value);
            lock.lock();
            m_busy = false;
            m_writing.clear();
            m_before.clear();
            m_working = false;
            // Only when the last save of the key is written does reading go
            // back to the file.
            const auto it = m_pending.find(write.id);
            if (it != m_pending.end() && --it->saves == 0)
                m_pending.erase(it);
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Write> m_queue;
    QHash<QString, Pending> m_pending;
    bool m_busy = false;    // rewriting m_writing's file
    bool m_working = false; // a write taken from the queue and not yet done
    QString m_writing;
    QHash<QString, QString> m_before;
    bool m_stop = false;
    std::thread m_thread;
};

Writer &writer()
{
    static Writer w;
    return w;
}
} // namespace

QtSettingsStore::~QtSettingsStore()
{
    flush();
}

void QtSettingsStore::flush()
{
    writer().flush();
}

void QtSettingsStore::SaveSetting(const QString &application, const QString &section, const QString &key,
                                  const QString &value)
{
    writer().save(application, path(section, key), value);
}

QString QtSettingsStore::GetSetting(const QString &application, const QString &section, const QString &key,
                                    const QString &defaultValue)
{
    const QString settingPath = path(section, key);
    if (const std::optional<QString> known = writer().known(application, settingPath, defaultValue))
        return *known;
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"), application);
    const QVariant v = s.value(settingPath);
    return v.isValid() ? v.toString() : defaultValue;
}
