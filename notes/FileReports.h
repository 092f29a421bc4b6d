#pragma once

#include <QString>

class MessageBox;

namespace notes {

// Tells the user that the file at `path` could not be opened, with the
// system's reason (or the reader's), as a failed save is told.
void reportUnreadable(MessageBox &box, const QString &path, QString reason);

// Asks whether to write the note over a file that another program changed
// since the note was opened or saved. True for Yes; No is the default.
bool askReplaceChangedFile(MessageBox &box, const QString &path);

} // namespace notes
