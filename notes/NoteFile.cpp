#include "notes/NoteFile.h"

#include <QTextDocument>

// Placeholder until the RTF reader and writer land: refuses every file, so no
// caller can mistake it for a working save.
namespace notes {

bool loadNoteFile(const QString &, QTextDocument &, QString *error)
{
    if (error)
        *error = QStringLiteral("note files are not supported yet");
    return false;
}

bool saveNoteFile(const QString &, const QTextDocument &, QString *error)
{
    if (error)
        *error = QStringLiteral("note files are not supported yet");
    return false;
}

} // namespace notes
