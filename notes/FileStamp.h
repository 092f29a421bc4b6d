#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace notes {

// What a note's file looked like when the note last read or wrote it, so that
// Save can tell whether another program changed, replaced or deleted it since.
class FileStamp
{
public:
    FileStamp() = default;

    // Takes the stamp of the file at `path` now: its size, its modification
    // time and a hash of its content. A file that is missing or cannot be
    // read gives a stamp of a missing file.
    static FileStamp of(const QString &path);
    // The same for a file just read whole as `content`: hashed from the bytes
    // in hand, so that the stamp is of what the note holds.
    static FileStamp of(const QString &path, const QByteArray &content);

    const QString &path() const { return m_path; }
    bool isTaken() const { return !m_path.isEmpty(); }

    // Whether the file at this stamp's path is no longer the one stamped. A
    // file whose size and time are unchanged is read again and compared by
    // its hash, since a change within the file system's time resolution
    // leaves the time as it was. A file that is gone counts as changed.
    bool changedOnDisk() const;

private:
    static QByteArray hashOf(const QString &path, bool *ok);
    static FileStamp taken(const QString &path, const QByteArray *content);

    QString m_path;
    bool m_exists = false;
    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_hash;
};

} // namespace notes
