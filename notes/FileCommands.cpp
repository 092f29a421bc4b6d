// The file commands of the note window; see FileCommands.h.

#include "notes/FileCommands.h"

#include "notes/EncryptText.h"
#include "notes/FileReports.h"
#include "notes/FileStamp.h"
#include "notes/NoteFile.h"
#include "notes/NoteFileKinds.h"
#include "notes/NoteWindowView.h"
#include "notes/SaveFirstQuestion.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/RichTextBox.h"
#include "platform/Timing.h"

#include <QDir>
#include <QFileInfo>

namespace notes {

namespace {

// Writes the whole note to `path`. A write that fails is reported, with the
// file and the system's reason, and the note stays in the window as it is.
// A written file is stamped, so that a later Save can tell whether another
// program changed it since.
bool writeNote(MessageBox &boxes, NoteWindowView &note, const QString &path)
{
    QString reason;
    if (SaveFile(note.noteBox(), path, &reason)) {
        note.fileStamp() = FileStamp::of(path);
        note.noteOnDisk();
        return true;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("The file could not be written.");
    boxes.show(QStringLiteral("The note could not be saved to \"%1\".\r\n\r\n%2")
                   .arg(QDir::toNativeSeparators(path), reason),
               mb::OKOnly | mb::Critical, QStringLiteral("Save Note"));
    return false;
}

// Asks for a file name, proposing the note's title, and writes the note
// there. When the user cancels or the write fails, the dialog's file goes
// back to the one the note had, so a later Save does not write to a name the
// note was never saved under. Returns whether the note was written.
bool saveThroughDialog(MessageBox &boxes, NoteWindowView &note, const QString &filter)
{
    CommonDialog &dialog = note.commonDialog();
    const QString earlierName = dialog.FileName;
    const QString earlierTitle = dialog.FileTitle;
    dialog.CancelError = true;
    dialog.Filter = filter;
    dialog.FileName = note.state().NoteTitle;
    if (dialog.ShowSave() && writeNote(boxes, note, dialog.FileName))
        return true;
    dialog.FileName = earlierName;
    dialog.FileTitle = earlierTitle;
    return false;
}

} // namespace

void OpenNote(Platform &platform, NoteWindowView &note)
{
    RichTextBox &box = note.noteBox();
    if (box.Text().isEmpty()) {
        OpenRTF(platform, note);
        return;
    }
    switch (askSaveFirst(platform.messageBox)) {
    case mb::Yes:
        // A save that was cancelled or failed stops the open: the note the
        // user wanted kept would be replaced unsaved.
        if (!SaveNote(platform, note)) {
            box.setFocus();
            break;
        }
        OpenRTF(platform, note);
        break;
    case mb::No:
        OpenRTF(platform, note);
        break;
    default:
        box.setFocus();
        break;
    }
}

void OpenRTF(Platform &platform, NoteWindowView &note)
{
    CommonDialog &dialog = note.commonDialog();
    dialog.CancelError = false;
    dialog.Filter = kOpenFilter;
    dialog.ShowOpen();
    // Cancel opens nothing and changes nothing: reloading the file named
    // earlier would throw away the edits made since.
    if (dialog.lastCancelled())
        return;
    timing::mark("open-accepted");
    QString reason;
    if (!OpenDialogFile(note, &reason))
        reportUnreadable(platform.messageBox, dialog.FileName, reason);
}

bool loadIntoNote(NoteWindowView &note, const QString &path, QString *reason)
{
    QByteArray content;
    if (!LoadFile(note.noteBox(), path, reason, &content))
        return false;
    timing::mark("open-loaded");
    note.fileStamp() = FileStamp::of(path, content);
    return true;
}

bool OpenDialogFile(NoteWindowView &note, QString *reason)
{
    const CommonDialog &dialog = note.commonDialog();
    NoteState &state = note.state();
    state.IsSaved = false;
    if (!loadIntoNote(note, dialog.FileName, reason))
        return false;
    // A name too short to carry an extension leaves the note loaded but
    // without a file of its own: Save asks for one.
    const std::optional<QString> title = titleFromFileTitle(dialog.FileTitle);
    if (!title)
        return true;
    state.NoteTitle = *title;
    note.setCaption(noteCaption(*title));
    // A file another program wrote (RTF, plain text) is only read: Save asks
    // for a name of our own kind, as for a new note.
    state.IsSaved = isNoteKind(dialog.FileName);
    timing::mark("open-caption");
    timing::markAfterNextPaint(note.noteBox().viewport(), "open-painted");
    return true;
}

bool SaveNote(Platform &platform, NoteWindowView &note)
{
    NoteState &state = note.state();
    // With no path to write to (a window loaded again after its note was
    // saved), Save asks as it does for a note that never had a file.
    const QString file = note.commonDialog().FileName;
    if (state.IsSaved && !file.isEmpty()) {
        // Another program's work in the file is not written over unasked;
        // a file deleted meanwhile is simply written again.
        const FileStamp &stamp = note.fileStamp();
        const bool changed = stamp.path() == file && QFileInfo::exists(file) && stamp.changedOnDisk();
        if (!changed || askReplaceChangedFile(platform.messageBox, file)) {
            // A note that cannot be written where it was has no file to go
            // back to: the next Save asks for one.
            state.IsSaved = writeNote(platform.messageBox, note, file);
            return state.IsSaved;
        }
    }
    state.IsSaved = saveThroughDialog(platform.messageBox, note, kSaveFilter);
    return state.IsSaved;
}

void SaveAs(Platform &platform, NoteWindowView &note)
{
    saveThroughDialog(platform.messageBox, note, kSaveAsFilter);
}

// The passage goes back as one run of text, as typing would put it, and can
// be undone in one step.
void EncipherSelection(RichTextBox &box)
{
    if (box.selectionCrossesCells()) {
        // Across table cells the passage goes back paragraph by paragraph:
        // as one run it would pour the cells' text into one cell.
        box.rewriteSelectionByParagraph([](QString text) { return EncryptText(text); });
        return;
    }
    QString text = box.SelText();
    // Pictures have no cipher; they stay where they were in the passage.
    box.setSelTextKeepingPictures(EncryptText(text));
}

} // namespace notes
