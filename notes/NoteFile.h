#pragma once

#include <QDateTime>
#include <QString>

class QTextDocument;
class RichTextBox;

namespace notes {

// Reads a note file into `doc`, which should be a fresh document that no
// widget shows yet. RTF is recognised by its "{\rtf" header; anything else is
// read as plain text (UTF-8 with or without BOM, UTF-16 with BOM, otherwise
// Windows-1252). Returns false, with a reason in `error`, when the file cannot
// be read; `doc` must then be thrown away by the caller. Date and time fields
// that the file stores without a result show `now` (invalid: the current time).
// `content`, when given, receives the bytes read.
bool loadNoteFile(const QString &path, QTextDocument &doc, QString *error = nullptr,
                  const QDateTime &now = QDateTime(), QByteArray *content = nullptr);

// Writes `doc` as an RTF document, after `header` when one is given. The
// file is replaced atomically: on any failure the file that was there before
// is left exactly as it was.
bool saveNoteFile(const QString &path, const QTextDocument &doc, QString *error = nullptr,
                  const QByteArray &header = {});

// Reads a note file into the note box: the new document is built off-screen
// and swapped in only when it was read completely; a refused file leaves the
// note untouched.
bool LoadFile(RichTextBox &box, const QString &path, QString *error = nullptr, QByteArray *content = nullptr);
// Writes the note box's note to `path` (see saveNoteFile).
bool SaveFile(const RichTextBox &box, const QString &path, QString *error = nullptr);

} // namespace notes
