/*
 * Builds a fixed-size, frameless, always-on-top splash with a wait cursor that deletes itself when
 * closed; any key press on it, or a mouse release on its sunken frame, closes it.
 */
#include "app/frmSplash.h"

#include "platform/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(7380), twips(4245));
    setCursor(Qt::WaitCursor);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(twipsRect(150, 97, 7080, 4050));
    // The frame covers nearly the whole dialog, so clicks land on it rather than on the dialog,
    // and the event filter catches their release.
    Frame1->installEventFilter(this);

    lblProductName = new QLabel(QStringLiteral("Loading..........."), Frame1);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(32);
    f.setBold(true);
    lblProductName->setFont(f);
    lblProductName->move(twips(1455), twips(1560));
    lblProductName->adjustSize();
    // Clicks pass through the label to the frame, so releasing the button over the text still
    // closes the splash.
    lblProductName->setAttribute(Qt::WA_TransparentForMouseEvents);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centres the splash on the primary screen's available area; with no primary screen it
        // stays where Qt places it.
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmSplash::keyPressEvent(QKeyEvent *)
{
    close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        close();
        // Returning true consumes the release, so the frame does nothing further with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
