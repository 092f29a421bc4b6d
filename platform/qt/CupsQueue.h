#pragma once

#include <QString>

class QPageSize;

// A print queue of the CUPS server, by the name Qt gives it ("queue" or
// "queue/instance").
class CupsQueue
{
public:
    explicit CupsQueue(const QString &name) : m_name(name) { }

    // Hands a finished PDF to the queue as one job, with the queue's own
    // default options. Returns false with the server's reason when the job is
    // refused (queue stopped, not accepting jobs, server gone).
    bool submit(const QString &pdfFile, const QString &title, const QPageSize &media, QString *error) const;

private:
    QString m_name;
};
