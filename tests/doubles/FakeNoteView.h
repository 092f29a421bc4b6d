#pragma once

#include "notes/FileStamp.h"
#include "notes/NoteWindowView.h"
#include "platform/CommonDialog.h"
#include "platform/RichTextBox.h"

// The note window as its commands see it, without the window: a note box, a
// common dialog on the given dialogs, the file stamp, the program state and
// a caption. For testing the file, print and link commands on their own.
class FakeNoteView : public NoteWindowView
{
public:
    explicit FakeNoteView(Dialogs &dialogs) : dialog(dialogs) { }

    RichTextBox box;
    CommonDialog dialog;
    notes::FileStamp stamp;
    NoteState program;
    QString title = QStringLiteral("Untitled - Scrivlet Gold");
    // How often the note was reported kept in a file.
    int notesOnDisk = 0;

    RichTextBox &noteBox() override { return box; }
    CommonDialog &commonDialog() override { return dialog; }
    notes::FileStamp &fileStamp() override { return stamp; }
    NoteState &state() override { return program; }
    QString caption() const override { return title; }
    void setCaption(const QString &caption) override { title = caption; }
    QWidget &widget() override { return box; }
    void noteOnDisk() override { ++notesOnDisk; }
};
