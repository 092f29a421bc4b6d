/*
 * Builds the two message boxes the file commands show: a failed open, reported with the path in
 * native separators and a reason, and a Yes/No question asked before writing over a changed file.
 */
#include "notes/FileReports.h"

#include "platform/MessageBox.h"

#include <QDir>

namespace notes {

void reportUnreadable(MessageBox &box, const QString &path, QString reason)
{
    // A reader that gave no reason still gets a sentence, so the box never ends on a blank line.
    if (reason.isEmpty())
        reason = QStringLiteral("The file could not be read.");
    box.show(QStringLiteral("The note could not be opened from \"%1\".\r\n\r\n%2")
                 .arg(QDir::toNativeSeparators(path), reason),
             mb::OKOnly | mb::Critical, QStringLiteral("Open Note"));
}

bool askReplaceChangedFile(MessageBox &box, const QString &path)
{
    const int answer = box.show(
        QStringLiteral("The file \"%1\" was changed by another program since this note was "
                       "opened or saved.\r\n\r\nReplace it with this note?")
            .arg(QDir::toNativeSeparators(path)),
        mb::YesNo | mb::Exclamation | mb::DefaultButton2, QStringLiteral("Save Note"));
    // Any answer but Yes gives false.
    return answer == mb::Yes;
}

} // namespace notes
