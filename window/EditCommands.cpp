#include "window/scrivlet.h"

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <exception>
#include <functional>

namespace {
// The stamps go on with their next step whatever went wrong in one.
template <typename Step>
void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

void stampAtStart(RichTextBox &ctl, const std::function<QString()> &text)
{
    ignoringErrors([&] { ctl.setSelStart(0); });
    ignoringErrors([&] { ctl.setSelLength(0); });
    ignoringErrors([&] { ctl.setSelText(text() + QStringLiteral("\r\n")); });
}
} // namespace

// Undo is the note box's own: the same Ctrl+Z a user would press, queued for
// the note so that it acts once this command has returned.
void scrivlet::mnuUndo_Click()
{
    qtext->setFocus();
    QApplication::postEvent(qtext, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier));
    QApplication::postEvent(qtext, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier));
}

void scrivlet::mnueditcut_Click()
{
    mnueditcopy_Click();
    qtext->setSelText(QString());
}

void scrivlet::mnueditcopy_Click()
{
    Clipboard &clipboard = platform().clipboard;
    clipboard.Clear();
    clipboard.SetText(qtext->SelText());
}

// The clipboard's text lands in the formatting of the place it goes to.
void scrivlet::mnueditpaste_Click()
{
    qtext->setSelText(platform().clipboard.GetText());
}

void scrivlet::mnuditclear_Click()
{
    qtext->setSelText(QString());
}

void scrivlet::mnueditselect_Click()
{
    qtext->selectAll();
}

void scrivlet::mnuedittime_Click()
{
    AddTime(*qtext);
}

void scrivlet::mnueditdate_Click()
{
    AddDateToText(*qtext);
}

// The stamps go at the very start of the note, each on a line of its own and
// in the formatting found there, wherever the caret was.
void scrivlet::AddTime(RichTextBox &ctl)
{
    Clock &clock = platform().clock;
    stampAtStart(ctl, [&clock] { return clock.timeText(); });
}

void scrivlet::AddDateToText(RichTextBox &ctl)
{
    Clock &clock = platform().clock;
    stampAtStart(ctl, [&clock] { return clock.dateText(); });
}
