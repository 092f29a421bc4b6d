/*
 * Reads and writes note files for the note box. loadNoteFile takes the bytes, chooses plain text
 * or RTF by their start, and fills a caller's document. saveNoteFile writes the optional header
 * bytes, then RTF, through QSaveFile. LoadFile fills a document made by the box and swaps it in
 * only after success; SaveFile writes the box's current document.
 */
#include "notes/NoteFile.h"

#include "notes/PlainTextLoader.h"
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfWriter.h"
#include "platform/RichTextBox.h"
#include "platform/Timing.h"

#include <QFile>
#include <QSaveFile>
#include <QTextDocument>
#include <memory>

namespace notes {

bool loadNoteFile(const QString &path, QTextDocument &doc, QString *error, const QDateTime &now,
                  QByteArray *content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // readAll can stop on an error even after the open succeeded, so the error state is checked
    // before the bytes are used.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Only this exact prefix selects RTF; a BOM or blank before it sends the file to the
    // plain-text reader.
    if (!bytes.startsWith("{\\rtf")) {
        PlainTextLoader::load(bytes, doc);
    } else {
        const rtf::RtfReadResult result = rtf::readRtfDocument(bytes, doc, rtf::RtfReadOptions{now});
        if (!result.ok) {
            if (error)
                *error = result.error;
            return false;
        }
    }
    // The bytes are handed out only on success, so a failed read leaves the caller's content as it
    // was.
    if (content)
        *content = bytes;
    return true;
}

bool saveNoteFile(const QString &path, const QTextDocument &doc, QString *error, const QByteArray &header)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString reason;
    // A short header write or a writer failure cancels the save file, which leaves the old file in
    // place; the writer's own reason is preferred over the device's.
    if (file.write(header) != header.size() || !rtf::RtfWriter::write(doc, file, &reason)) {
        if (error)
            *error = reason.isEmpty() ? file.errorString() : reason;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool LoadFile(RichTextBox &box, const QString &path, QString *error, QByteArray *content)
{
    std::unique_ptr<QTextDocument> fresh(box.createNoteDocument());
    if (!loadNoteFile(path, *fresh, error, QDateTime(), content))
        return false;
    timing::mark("open-read");
    // Ownership passes to the box only here; on failure the unique_ptr deletes the half-filled
    // document.
    box.replaceDocument(fresh.release());
    return true;
}

bool SaveFile(const RichTextBox &box, const QString &path, QString *error)
{
    return saveNoteFile(path, *box.document(), error);
}

} // namespace notes
