/*
 * Prints a note once the user confirms. The menu and the button each ask with their own wording
 * and title, and a cancel is reported in an error box. PrintNote then lays out, through the
 * platform printer, a bold heading with the note's caption, the note's text, a rule, and a small
 * footer with the page number and date. A job that cannot start or end is reported in an error box
 * with the printer's reason.
 */
#include "print/PrintCommands.h"

#include "notes/NoteWindowView.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/RichTextBox.h"

namespace print {

namespace {
const QString kCancelled = QStringLiteral("The print job has been cancled");

// The printer's own failures (none installed, job refused) are told plainly;
// the note is left as it was.
void reportFailure(MessageBox &boxes, const QString &reason)
{
    boxes.show(QStringLiteral("The note was not printed.\n\n") + reason, mb::OKOnly | mb::Critical,
               QStringLiteral("Scrivlet"));
}
} // namespace

void printFromMenu(Platform &platform, NoteWindowView &note)
{
    MessageBox &boxes = platform.messageBox;
    const QString title = QStringLiteral("Scrivlet");
    if (boxes.show(QStringLiteral("Click OK to print."), mb::OKCancel | mb::Question, title) == mb::OK)
        PrintNote(platform, note);
    else
        boxes.show(kCancelled, mb::OKOnly | mb::Critical, title);
}

void printFromButton(Platform &platform, NoteWindowView &note)
{
    MessageBox &boxes = platform.messageBox;
    if (boxes.show(QStringLiteral("You are about to print. If you are sure, then press OK"),
                   mb::OKCancel | mb::Question, QStringLiteral("Scrivlet Print: ") + note.caption())
        == mb::OK)
        PrintNote(platform, note);
    else
        boxes.show(kCancelled, mb::OKOnly | mb::Critical, note.caption());
}

void PrintNote(Platform &platform, NoteWindowView &note)
{
    QString error;
    std::unique_ptr<PrintJob> job = platform.printer.startJob(&error);
    if (!job) {
        reportFailure(platform.messageBox, error);
        return;
    }
    job->setFontSize(14);
    job->setFontBold(true);
    // Two empty lines leave a gap at the top before the heading.
    job->print(QString());
    job->print(QString());
    job->print(QStringLiteral("Harrowby Scrivlet: ") + note.caption());
    job->print(QString());
    job->setFontBold(false);
    job->print(note.noteBox().PrintText());
    job->print(QString());
    job->print(QStringLiteral("_______________________________ "));
    job->setFontSize(9);
    // page() is read once the text and rule are printed, so it gives the page the job had reached
    // then.
    job->print(QStringLiteral("Page Number: "), QString::number(job->page()));
    job->print(platform.clock.dateText());
    if (!job->endDoc(&error))
        reportFailure(platform.messageBox, error);
}

} // namespace print
