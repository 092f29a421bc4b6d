/*
 * Builds a fixed-size, non-modal settings dialog that deletes itself on close, fills its one line
 * edit from the stored default note name, and writes that name back only from OK. OK disables
 * Cancel and runs a progress bar from 0 to 4000 under a busy pointer. It then hides the bar,
 * restores the pointer, lets pending events run, stores the values and closes. Cancel only closes,
 * writing nothing.
 */
#include "app/frmsettings.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "platform/BusyPointer.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

namespace {
// The progress loop sets every value from 0 to this bound inclusive, 4001 setValue calls in all.
constexpr int kProgressSteps = 4000;

QPushButton *plainButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, neither button becomes the default on gaining focus, so Enter never
    // presses one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
} // namespace

frmsettings::frmsettings(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmsettings"));
    setFont(Program::dialogFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Scrivlet Settings"));
    setFixedSize(twips(5670), twips(3030));

    Frame1 = new QGroupBox(QStringLiteral("Default Note Name:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 240, 5415, 1455));
    // The caption sits on the frame's top line, as in a classic frame, so the
    // labels placed just under it stay clear of the line.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        // setStyle does not take ownership, so the frame is made the style's parent; the style is
        // freed with the frame.
        classic->setParent(Frame1);
        Frame1->setStyle(classic);
    }

    Label2 = new QLabel(
        QStringLiteral("If you choose not to display the 'new note' screen at startup, Scrivlet will "
                       "automatically choose a title for your note."),
        Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(120, 240, 5055, 495));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = new QLabel(QStringLiteral("Default note name:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(240, 960, 1350, 195));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtFileName = new QLineEdit(Frame1);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(twipsRect(1680, 930, 3615, 285));
    Label1->setBuddy(txtFileName);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The line is 3 pixels tall and starts one pixel above the 1920-twip row, so the sunken line
    // centres on that row; its width spans from twip 120 to twip 5520.
    Line1->setGeometry(twips(120), twips(1920) - 1, twips(5520 - 120), 3);

    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(twipsRect(120, 2520, 2535, 255));
    ProgressBar2->setTextVisible(false);
    ProgressBar2->hide();

    cmdOK = plainButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setGeometry(twipsRect(2760, 2400, 1215, 375));
    cmdCancel = plainButton(QStringLiteral("Cancel"), "cmdCancel", this);
    cmdCancel->setGeometry(twipsRect(4200, 2400, 1215, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmsettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmsettings::cmdCancel_Click);

    setTabOrder(txtFileName, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtFileName->setFocus();

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // Runs last, once txtFileName exists, so the stored title lands in the finished edit.
    Form_Load();
}

void frmsettings::Form_Load()
{
    txtFileName->setText(readSetting(m_platform.settings, keys::DTitle));
}

void frmsettings::cmdOK_Click()
{
    Screen &screen = m_platform.screen;
    cmdOK->setText(QStringLiteral("Updating.."));
    cmdCancel->setEnabled(false);
    ProgressBar2->setVisible(true);
    // The pointer stays busy only while the bar runs; restore() below ends that before pending
    // events are let through.
    BusyPointer busy(screen);
    ProgressBar2->setMinimum(0);
    ProgressBar2->setMaximum(kProgressSteps);
    ProgressBar2->setVisible(true);
    ProgressBar2->setValue(ProgressBar2->minimum());
    // The bar repaints itself as it fills; no other event runs meanwhile.
    for (int n = 0; n <= kProgressSteps; ++n)
        ProgressBar2->setValue(n);
    ProgressBar2->setVisible(false);
    ProgressBar2->setValue(ProgressBar2->minimum());
    busy.restore();
    // Events queued during the loop run here, with the bar hidden again and the pointer back to
    // normal.
    screen.doEvents();

    // Twip31 is emptied on every OK, before the title is stored; the title is stored exactly as
    // typed, even when it is empty.
    writeSetting(m_platform.settings, keys::Twip31, QString());
    writeSetting(m_platform.settings, keys::DTitle, txtFileName->text());
    // With WA_DeleteOnClose set, closing deletes the dialog, so nothing may touch its members
    // after this call.
    close();
}

void frmsettings::cmdCancel_Click()
{
    close();
}

void frmsettings::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignoring the key passes it on to the parent, so QDialog never gets the chance to reject
        // the dialog or press a default button on it.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
