/*
 * Saves a note as one file, a short text header followed by its RTF body, and reads back either
 * just the header or both. headerOf builds the header that writeRecoveryCopy passes to
 * saveNoteFile with the document. parseHeader checks the magic first line, finds the first empty
 * line that ends the header, reads "key value" lines into a RecoveryInfo and reports where the
 * body starts. readRecoveryCopy hands that body to the RTF reader and fills the caller's info only
 * once the body has loaded.
 */
#include "notes/RecoveryCopy.h"

#include "notes/NoteFile.h"
#include "notes/rtf/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QTextDocument>

namespace notes {

namespace {

// The first line of every header; parseHeader rejects data that does not start with it and a
// newline.
const QByteArray kMagic = QByteArrayLiteral("Scrivlet Gold recovery copy 1");
// A header is a few short lines; a file whose header runs longer is not ours.
constexpr qint64 kMaxHeader = 64 * 1024;

QByteArray headerOf(const RecoveryInfo &info)
{
    // Percent-encoding turns newlines and spaces in a title or path into escapes, so the first
    // space still splits key from value and "\n\n" appears only at the header's end.
    QByteArray h = kMagic + '\n';
    h += "title " + info.title.toUtf8().toPercentEncoding() + '\n';
    h += "path " + info.path.toUtf8().toPercentEncoding() + '\n';
    h += "time " + info.time.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    // This empty line and the newline before it form the "\n\n" that parseHeader looks for.
    h += '\n';
    return h;
}

// Parses the header at the start of `data`; `bodyOffset` is where the RTF begins.
bool parseHeader(const QByteArray &data, RecoveryInfo &info, qint64 *bodyOffset)
{
    // Only the first blank line counts; the RTF body after it may hold more.
    const qsizetype end = data.indexOf("\n\n");
    if (end < 0 || !data.startsWith(kMagic + '\n'))
        return false;
    RecoveryInfo parsed;
    const QList<QByteArray> lines = data.left(end).split('\n');
    // Skips the magic line. Unknown keys are ignored, a repeated key keeps its last value, and a
    // key missing from the file stays empty or an invalid time.
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "title")
            parsed.title = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "path")
            parsed.path = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "time")
            parsed.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
    }
    info = parsed;
    // The body starts past both newlines: if the "\n\n" starts at index 100, the RTF starts at
    // 102.
    if (bodyOffset)
        *bodyOffset = end + 2;
    return true;
}

} // namespace

bool writeRecoveryCopy(const QString &path, const QTextDocument &doc, const RecoveryInfo &info,
                       QString *error)
{
    return saveNoteFile(path, doc, error, headerOf(info));
}

bool readRecoveryInfo(const QString &path, RecoveryInfo &info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first kMaxHeader bytes are read; a longer header has no "\n\n" in them and is
    // rejected.
    return parseHeader(file.read(kMaxHeader), info, nullptr);
}

bool readRecoveryCopy(const QString &path, QTextDocument &doc, RecoveryInfo *info, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    RecoveryInfo parsed;
    qint64 body = 0;
    // The header is parsed on a prefix of `data`, so the offset it returns also indexes the full
    // `data`.
    if (!parseHeader(data.left(kMaxHeader), parsed, &body)) {
        if (error)
            *error = QStringLiteral("The file is not a recovery copy.");
        return false;
    }
    const rtf::RtfReadResult result = rtf::readRtfDocument(QByteArrayView(data).sliced(body), doc);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    // Set only on success, so a failed read leaves the caller's info untouched.
    if (info)
        *info = parsed;
    return true;
}

} // namespace notes
