/*
 * A small clock window of its own, apart from the note window, whose one large button shows the
 * time from the shared Clock and closes the window when clicked. A 500 ms timer rewrites the
 * button's caption on each tick, so the seconds shown lag the real time by at most half a second;
 * until the first tick the button reads Close. The window deletes itself once closed, together
 * with its child button, label and timer.
 */
#include "window/frmClock.h"

#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/Icons.h"
#include "platform/Twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmClock::frmClock(Clock &clock, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_clock(clock)
{
    setObjectName(QStringLiteral("frmClock"));
    setFont(Program::dialogFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scrivlet Clock"));
    const QIcon icon = resourceIcon(QStringLiteral("scrivlet"));
    setWindowIcon(icon);
    // A fixed size, and a fixed place of the client area on the screen (the
    // title bar goes above it).
    const QRect client = twipsRect(5400, 1080, 3360, 945);
    // The size is fixed first, so the geometry that follows can only place the client area on the
    // screen, at 5400 by 1080 twips, and cannot resize it.
    setFixedSize(client.size());
    setGeometry(client);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(120, 120, 495, 495));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label shows the same icon as the window, drawn at 32 by 32 pixels in a square of 495
    // twips.
    Picture1->setPixmap(icon.pixmap(32, 32));

    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(720, 120, 2175, 735));
    Command1->setToolTip(QStringLiteral("Close"));
    QFont big = Program::dialogFont();
    big.setPointSizeF(17.25);
    Command1->setFont(big);
    connect(Command1, &QPushButton::clicked, this, &frmClock::Command1_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks twice a second, so a change of second shows at most 500 ms late.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmClock::Timer1_Timer);
    Timer1->start();
}

void frmClock::Command1_Click()
{
    close();
}

void frmClock::Timer1_Timer()
{
    Command1->setText(m_clock.timeText());
}
