#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

namespace {
const QString kCancelled = QStringLiteral("The print job has been cancled");

// The printer's own failures (none installed, job refused) are told plainly;
// the note is left as it was.
void reportFailure(MessageBox &boxes, const QString &reason)
{
    boxes.show(QStringLiteral("The note was not printed.\n\n") + reason,
               mb::OKOnly | mb::Critical, QStringLiteral("Scrivlet"));
}
} // namespace

void scrivlet::mnufileprint_Click()
{
    MessageBox &boxes = platform().messageBox;
    const QString title = QStringLiteral("Scrivlet");
    if (boxes.show(QStringLiteral("Click OK to print."), mb::OKCancel | mb::Question, title) == mb::OK)
        PrintNote();
    else
        boxes.show(kCancelled, mb::OKOnly | mb::Critical, title);
}

void scrivlet::Command3_Click()
{
    MessageBox &boxes = platform().messageBox;
    if (boxes.show(QStringLiteral("You are about to print. If you are sure, then press OK"),
                   mb::OKCancel | mb::Question, QStringLiteral("Scrivlet Print: ") + windowTitle())
        == mb::OK)
        PrintNote();
    else
        boxes.show(kCancelled, mb::OKOnly | mb::Critical, windowTitle());
}

// The note's plain text between a bold header that names it and a small
// footer with the page the text ended on and the date.
void scrivlet::PrintNote()
{
    Platform &p = platform();
    QString error;
    std::unique_ptr<PrintJob> job = p.printer.startJob(&error);
    if (!job) {
        reportFailure(p.messageBox, error);
        return;
    }
    job->setFontSize(14);
    job->setFontBold(true);
    job->print(QString());
    job->print(QString());
    job->print(QStringLiteral("Harrowby Scrivlet: ") + windowTitle());
    job->print(QString());
    job->setFontBold(false);
    job->print(qtext->PrintText());
    job->print(QString());
    job->print(QStringLiteral("_______________________________ "));
    job->setFontSize(9);
    job->print(QStringLiteral("Page Number: "), QString::number(job->page()));
    job->print(p.clock.dateText());
    if (!job->endDoc(&error))
        reportFailure(p.messageBox, error);
}
