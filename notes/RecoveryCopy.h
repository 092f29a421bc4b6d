#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QTextDocument;

namespace notes {

// What a recovery copy says about the note it holds.
struct RecoveryInfo
{
    QString title;  // the note's title when the copy was made
    QString path;   // the note's file, empty when it had none
    QDateTime time; // when the copy was made (UTC)
};

// A recovery copy is one file: a few header lines (a magic line, then
// "title", "path" and "time", each value percent-encoded UTF-8, then an empty
// line) followed by the note as RTF from our writer. One file rather than an
// RTF with a sidecar, so that one atomic rename replaces both together.
//
// Writes the copy through QSaveFile: a reader sees the old copy or the new
// one, never half of one.
bool writeRecoveryCopy(const QString &path, const QTextDocument &doc, const RecoveryInfo &info,
                       QString *error = nullptr);

// Reads only the header. False when the file is missing or is not a copy.
bool readRecoveryInfo(const QString &path, RecoveryInfo &info);

// Reads the header and the note into `doc` (a fresh document no widget shows).
bool readRecoveryCopy(const QString &path, QTextDocument &doc, RecoveryInfo *info = nullptr,
                      QString *error = nullptr);

} // namespace notes
