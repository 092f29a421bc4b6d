#include "window/scrivlet.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/WindowManager.h"
#include "window/frmClock.h"

#include <QAction>
#include <QLayout>
#include <QToolBar>

namespace {
// Window heights in twips as the window was designed: they include a title
// bar and a menu bar that took 675 twips together. Here the real bars keep
// their own height and only the client area below them changes, so that the
// note box ends exactly at the bottom edge in compact mode.
constexpr int kNormalHeight = 4770;
constexpr int kCompactHeight = 3450;
constexpr int kDesignBarsHeight = kNormalHeight - 4095;
constexpr int kNoteTop = 360;
} // namespace

void scrivlet::setNoteWindowHeight(int height)
{
    centralWidget()->setFixedHeight(twips(height - kDesignBarsHeight));
    // The window takes the size of its client area; apply it now rather than
    // at the next turn of the event loop, so that the new height holds as
    // soon as the command returns.
    layout()->activate();
}

void scrivlet::mnuTop_Click()
{
    QAction *top = action(QStringLiteral("mnuTop"));
    WindowManager &windowManager = platform().windowManager;
    if (top->isChecked()) {
        top->setChecked(false);
        // Letting go of the top place cannot fail in a way worth telling.
        windowManager.setTopmost(this, false);
        return;
    }
    top->setChecked(true);
    if (!windowManager.setTopmost(this, true))
        platform().messageBox.show(QStringLiteral("err"), mb::OKOnly);
}

void scrivlet::mnuCompact_Click()
{
    QAction *compact = action(QStringLiteral("mnuCompact"));
    if (!compact->isChecked()) {
        compact->setChecked(true);
        Toolbar1->hide();
        setNoteWindowHeight(kCompactHeight);
        qtext->move(0, 0);
        // Without the toolbar and the buttons the note box is the whole
        // window: it needs no border of its own.
        m_noteFrameStyle = qtext->frameStyle();
        qtext->setFrameStyle(QFrame::NoFrame);
        return;
    }
    setNoteWindowHeight(kNormalHeight);
    Toolbar1->show();
    Toolbar1->update();
    qtext->setFrameStyle(m_noteFrameStyle);
    qtext->move(0, twips(kNoteTop));
    compact->setChecked(false);
}

// The Tools menu's clock entry shows the first five characters of the long
// time: hours and minutes in a 24-hour format.
void scrivlet::trmClockChange_Timer()
{
    action(QStringLiteral("mnuClock"))
        ->setText(QStringLiteral("Clock.. (") + platform().clock.timeText().left(5) + QLatin1Char(')'));
}

void scrivlet::mnuClock_Click()
{
    // The clock window belongs to the program, not to this window: it stays
    // open when the note window closes.
    if (!m_program.clockWindow)
        m_program.clockWindow = new frmClock(platform().clock);
    QWidget *clock = m_program.clockWindow;
    clock->show();
    clock->raise();
    clock->activateWindow();
}
