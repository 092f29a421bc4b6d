#include "window/scrivlet.h"

#include "app/Program.h"
#include "platform/Clock.h"

#include <QAction>

// The Tools menu's clock entry shows the first five characters of the long
// time: hours and minutes in a 24-hour format.
void scrivlet::trmClockChange_Timer()
{
    action(QStringLiteral("mnuClock"))
        ->setText(QStringLiteral("Clock.. (") + platform().clock.timeText().left(5)
                  + QLatin1Char(')'));
}

// Wired to the main window; the command itself comes with its feature.
void scrivlet::mnuTop_Click() {}
void scrivlet::mnuCompact_Click() {}
void scrivlet::mnuClock_Click() {}
