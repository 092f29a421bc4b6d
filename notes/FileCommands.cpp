// The file commands of the note window: New and Close, Open, Save, Save As.
//
// The note's file is the path in CommonDialog1.FileName, and Program::IsSaved
// says whether Save may write there without asking. A command that does not
// complete (a cancelled dialog, a file that cannot be read or written) leaves
// the note and its title as they were, and never leaves Save writing without
// asking to a file the note did not come from or go to. Save writes back only
// to files of the program's own kinds, and asks before writing over a file
// that another program changed since the note read or wrote it.

#include "window/scrivlet.h"

#include "app/Program.h"
#include "notes/EncryptText.h"
#include "notes/FileReports.h"
#include "notes/NoteFileKinds.h"
#include "notes/SaveFirstQuestion.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Timing.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCaptionSuffix = QStringLiteral(" - Scrivlet Gold");

// Writes the whole note to `path`. A write that fails is reported, with the
// file and the system's reason, and the note stays in the window as it is.
// A written file is stamped, so that a later Save can tell whether another
// program changed it since.
bool writeNote(scrivlet &w, const QString &path)
{
    QString reason;
    if (w.qtext->SaveFile(path, &reason)) {
        w.fileStamp = notes::FileStamp::of(path);
        w.program().noteOnDisk();
        return true;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("The file could not be written.");
    w.platform().messageBox.show(QStringLiteral("The note could not be saved to \"%1\".\r\n\r\n%2")
                                     .arg(QDir::toNativeSeparators(path), reason),
                                 mb::OKOnly | mb::Critical, QStringLiteral("Save Note"));
    return false;
}

// Asks for a file name, proposing the note's title, and writes the note
// there. When the user cancels or the write fails, the dialog's file goes
// back to the one the note had, so a later Save does not write to a name the
// note was never saved under. Returns whether the note was written.
bool saveThroughDialog(scrivlet &w, const QString &filter)
{
    CommonDialog &dialog = w.CommonDialog1;
    const QString earlierName = dialog.FileName;
    const QString earlierTitle = dialog.FileTitle;
    dialog.CancelError = true;
    dialog.Filter = filter;
    dialog.FileName = w.program().NoteTitle;
    if (dialog.ShowSave() && writeNote(w, dialog.FileName))
        return true;
    dialog.FileName = earlierName;
    dialog.FileTitle = earlierTitle;
    return false;
}

} // namespace

void scrivlet::mnufilenew_Click()
{
    NewNote();
}

void scrivlet::mnufilecolose_Click()
{
    NewNote();
}

void scrivlet::mnufileopen_Click()
{
    OpenNote();
}

void scrivlet::Command1_Click()
{
    OpenNote();
}

void scrivlet::mnufilesave_Click()
{
    SaveNote();
}

void scrivlet::Command2_Click()
{
    SaveNote();
}

// New and Close: the window closes (its unload may ask to save, and Cancel
// there keeps it open), and the welcome dialog comes up either way.
void scrivlet::NewNote()
{
    Program &program = m_program;
    close();
    program.IsSaved = false;
    program.showNewNoteDialog();
}

void scrivlet::OpenNote()
{
    if (qtext->Text().isEmpty()) {
        OpenRTF();
        return;
    }
    switch (notes::askSaveFirst(platform().messageBox)) {
    case mb::Yes:
        // A save that was cancelled or failed stops the open: the note the
        // user wanted kept would be replaced unsaved.
        if (!SaveNote()) {
            qtext->setFocus();
            break;
        }
        OpenRTF();
        break;
    case mb::No:
        OpenRTF();
        break;
    default:
        qtext->setFocus();
        break;
    }
}

void scrivlet::OpenRTF()
{
    CommonDialog &dialog = CommonDialog1;
    dialog.CancelError = false;
    dialog.Filter = notes::kOpenFilter;
    dialog.ShowOpen();
    // Cancel opens nothing and changes nothing: reloading the file named
    // earlier would throw away the edits made since.
    if (dialog.lastCancelled())
        return;
    timing::mark("open-accepted");
    QString reason;
    if (!OpenDialogFile(&reason))
        notes::reportUnreadable(platform().messageBox, CommonDialog1.FileName, reason);
}

bool scrivlet::OpenDialogFile(QString *reason)
{
    const CommonDialog &dialog = CommonDialog1;
    m_program.IsSaved = false;
    if (!qtext->LoadFile(dialog.FileName, reason))
        return false;
    timing::mark("open-loaded");
    fileStamp = notes::FileStamp::of(dialog.FileName);
    // A name too short to carry an extension leaves the note loaded but
    // without a file of its own: Save asks for one.
    const std::optional<QString> title = notes::titleFromFileTitle(dialog.FileTitle);
    if (!title)
        return true;
    m_program.NoteTitle = *title;
    setWindowTitle(*title + kCaptionSuffix);
    // A file another program wrote (RTF, plain text) is only read: Save asks
    // for a name of our own kind, as for a new note.
    m_program.IsSaved = notes::isNoteKind(dialog.FileName);
    timing::mark("open-caption");
    timing::markAfterNextPaint(qtext->viewport(), "open-painted");
    return true;
}

bool scrivlet::SaveNote()
{
    // With no path to write to (a window loaded again after its note was
    // saved), Save asks as it does for a note that never had a file.
    const QString &file = CommonDialog1.FileName;
    if (m_program.IsSaved && !file.isEmpty()) {
        // Another program's work in the file is not written over unasked;
        // a file deleted meanwhile is simply written again.
        const bool changed = fileStamp.path() == file && QFileInfo::exists(file)
                             && fileStamp.changedOnDisk();
        if (!changed || notes::askReplaceChangedFile(platform().messageBox, file)) {
            // A note that cannot be written where it was has no file to go
            // back to: the next Save asks for one.
            m_program.IsSaved = writeNote(*this, file);
            return m_program.IsSaved;
        }
    }
    m_program.IsSaved = saveThroughDialog(*this, notes::kSaveFilter);
    return m_program.IsSaved;
}

// Save As writes a copy under another name or kind; whether Save may write
// without asking stays as it was.
void scrivlet::mnuSaveAs_Click()
{
    saveThroughDialog(*this, notes::kSaveAsFilter);
}

// Enciphers the selected passage in place, or deciphers it: the cipher is
// its own inverse. The passage goes back as one run of text, as typing would
// put it, and can be undone in one step.
void scrivlet::mnuEnSel_Click()
{
    if (qtext->selectionCrossesCells()) {
        // Across table cells the passage goes back paragraph by paragraph:
        // as one run it would pour the cells' text into one cell.
        qtext->rewriteSelectionByParagraph([](QString text) { return EncryptText(text); });
        return;
    }
    QString text = qtext->SelText();
    // Pictures have no cipher; they stay where they were in the passage.
    qtext->setSelTextKeepingPictures(EncryptText(text));
}
