/*
 * Builds the about dialog in code, places every widget in twips and fills in the program's title
 * and version from the platform's program info. Static load keeps a single box: it returns the one
 * recorded in the program or creates and records a new one. The picture and the two links are
 * plain labels. An event filter turns a left-button release on any of them into its click handler.
 * The System Info button looks for a tool in three places in turn: a full path in the registry,
 * then a folder in the registry, then desktop tools on the search path.
 */
#include "links/frmAbout.h"

#include "app/Program.h"
#include "links/LinkTargets.h"
#include "links/OpenDocument.h"
#include "links/ProgramFile.h"
#include "platform/Icons.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtEndian>

namespace {
// Where an administrator names the system information tool: its program file
// in full, or else the folder that holds it.
const QString kToolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kToolValue = QStringLiteral("PATH");
const QString kToolFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kToolFolderValue = QStringLiteral("MSINFO");
const QString kToolFile = QStringLiteral("MSINFO32.EXE");
// Otherwise the desktop's own tools, the first one installed.
const char *const kDesktopTools[] = {"hardinfo", "kinfocenter", "gnome-system-monitor"};

// The buffer's length, and also the size the registry query is told it may fill.
constexpr int kValueBufferSize = 1024;

// Creates a child label at a fixed geometry. The object name lets the label be found by name, as
// the other widgets can.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

// A label drawn as a link, with blue text and a pointing-hand cursor. QLabel emits no click
// signal, so each caller installs the dialog's event filter on the label to catch clicks.
QLabel *addLink(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QLabel *label = addLabel(parent, name, text, geometry);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(blue);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

// qobject_cast yields null when nothing is recorded or the record is not an about box. Only then
// is a new box made and recorded.
frmAbout *frmAbout::load(Program &program)
{
    if (auto *open = qobject_cast<frmAbout *>(program.aboutBox.data()))
        return open;
    auto *box = new frmAbout(program);
    program.aboutBox = box;
    return box;
}

// With no parent the box is a top-level window. CustomizeWindowHint, with only title, system menu
// and close hints, leaves out the minimise and maximise buttons.
frmAbout::frmAbout(Program &program)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing the box, by OK or the title bar, destroys it along with its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Program::dialogFont());
    setWindowIcon(resourceIcon(QStringLiteral("scrivlet")));
    setFixedSize(twips(6600), twips(6480));

    // The icon is drawn at 32 by 32 pixels, centred within the label's area.
    picIcon = addLabel(this, "picIcon", QString(), twipsRect(180, 180, 540, 540));
    picIcon->setPixmap(resourceIcon(QStringLiteral("scrivlet")).pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignCenter);

    lblTitle = addLabel(this, "lblTitle", QStringLiteral("Application Title"),
                        twipsRect(900, 150, 5520, 360));
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = addLabel(this, "lblVersion", QStringLiteral("Version"), twipsRect(900, 510, 5520, 240));

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(8);
    lblDescription = addLabel(
        this, "lblDescription",
        QStringLiteral("An enhanched version of Scrivlet. For the heavy Scrivlet user. A cut down "
                       "version, and much more can be found in Wrenfold, Harrowby's productivity suite."),
        twipsRect(900, 810, 5520, 720));
    lblDescription->setFont(verdana);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = addLabel(this, "Image1", QString(), twipsRect(900, 1590, 3210, 600));
    Image1->setPixmap(QIcon(QStringLiteral(":/pictures/harrowby.svg")).pixmap(214, 40));
    // Without the filter a click on the picture would do nothing. eventFilter maps its release to
    // Image1_Click.
    Image1->installEventFilter(this);

    Label3 = addLabel(this, "Label3", QStringLiteral("By ") + links::Authors,
                      twipsRect(900, 2250, 5520, 240));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(180, 2550, 6240, 2520));
    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 120, 6000, 2280));
    Text1->setFont(verdana);
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QStringList lines{
        QStringLiteral("The Harrowby group is dedicated to creating quality "),
        QStringLiteral("free software. If you have any comments or wish to "),
        QStringLiteral("email the authors of this product, just send an email to "),
        links::SupportEmail + QStringLiteral("  or see our web site, "),
        links::HarrowbyHomePage,
        QString(),
        QStringLiteral("Harrowby is a non-profit organisation and is not a "),
        QStringLiteral("commercial company."),
    };
    // Every line, the last one too, ends in a line break.
    Text1->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    Label2 = addLink(this, "Label2", links::SupportEmail, twipsRect(180, 5160, 3600, 240));
    Label2->installEventFilter(this);
    Label1 = addLink(this, "Label1", links::HarrowbyHomePage, twipsRect(180, 5430, 3600, 240));
    Label1->installEventFilter(this);

    // An etched line: a grey one with a white one under it.
    const QColor lineColours[] = {QColor(128, 128, 128), QColor(255, 255, 255)};
    // Two one-pixel frames, one pixel apart, make the etched rule. Without autoFillBackground the
    // palette's Window colour would not be painted and the frames would be invisible.
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1"));
        Line1[i]->setGeometry(twips(180), twips(5760) + i, twips(6240), 1);
        Line1[i]->setAutoFillBackground(true);
        QPalette p = Line1[i]->palette();
        p.setColor(QPalette::Window, lineColours[i]);
        Line1[i]->setPalette(p);
    }

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(3540, 5940, 1380, 375));
    // Only OK acts as the default button, so Enter closes the box even after System Info has had
    // focus.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(5040, 5940, 1380, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    cmdOK->setFocus();

    // It has no owner window: it opens in the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The dialog's rectangle is centred on the available area. With 1920 by 1040 available and
        // a 440 by 432 box, the centre (960, 520) gives a top-left of (740, 304). With no primary
        // screen the box stays where Qt puts it.
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // Runs last, so the labels it rewrites already exist.
    Form_Load();
}

void frmAbout::Form_Load()
{
    const ProgramInfo &info = m_program.platform.program;
    // Resets the mouse pointer to the default shape when the box loads.
    m_program.platform.screen.setMousePointer(Screen::Default);
    setWindowTitle(QStringLiteral("About ") + info.title);
    lblVersion->setText(
        QStringLiteral("Version %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));
    lblTitle->setText(info.title);
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::Image1_Click()
{
    m_program.platform.messageBox.show(QStringLiteral("Harrowby\r\nThis is the FUTURE... Make it YOURS"),
                                       mb::OKOnly);
}

void frmAbout::Label1_Click()
{
    OpenDocument(m_program.platform.shell, links::HarrowbyHomePage);
}

void frmAbout::Label2_Click()
{
    Platform &p = m_program.platform;
    // The mail link opens first. The message box then adds the phone number as a second way to
    // reach the support line.
    OpenDocument(p.shell, links::SupportMail);
    p.messageBox.show(QStringLiteral("You can also ring ") + links::SupportPhone + QLatin1Char(' '),
                      mb::OKOnly | mb::Information);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts as a click. Presses, moves and other buttons go to the
    // base class. Returning true keeps the release from reaching the label itself.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image1)
            Image1_Click();
        else if (watched == Label1)
            Label1_Click();
        else if (watched == Label2)
            Label2_Click();
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Any value at the first key ends the search, even an empty one, in which case the unavailable
// message follows.
void frmAbout::StartSysInfo()
{
    Platform &p = m_program.platform;
    QString tool;
    // A program file named in full is taken as it is: whether it can start
    // shows when it is started.
    if (!GetKeyValue(reg::HKEY_LOCAL_MACHINE, kToolKey, kToolValue, tool)) {
        // The folder value is used only when it is non-empty and the program file inside it is
        // executable. Otherwise the desktop tools are tried.
        QString folder;
        if (GetKeyValue(reg::HKEY_LOCAL_MACHINE, kToolFolderKey, kToolFolderValue, folder)
            && !folder.isEmpty() && p.shell.isExecutableFile(programInFolder(folder, kToolFile))) {
            tool = programInFolder(folder, kToolFile);
        } else {
            // The first tool found on the search path wins. When none is found, tool stays empty.
            for (const char *name : kDesktopTools) {
                tool = p.shell.findProgram(QString::fromLatin1(name));
                if (!tool.isEmpty())
                    break;
            }
        }
    }
    // A missing tool and a tool that fails to start both give the same message.
    if (tool.isEmpty() || !p.shell.startProgram(tool, {}))
        p.messageBox.show(QStringLiteral("System Information Is Unavailable At This Time"), mb::OKOnly);
}

bool frmAbout::GetKeyValue(quint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    Registry &registry = m_program.platform.registry;
    Registry::Key hKey = 0;
    bool result = false;
    // A key that cannot be opened leaves KeyVal empty and the result false.
    if (registry.openKey(KeyRoot, KeyName, &hKey) != reg::Success) {
        KeyVal.clear();
    } else {
        // size goes in as the buffer's capacity and comes back as the number of bytes the value
        // holds.
        QByteArray buffer(kValueBufferSize, '\0');
        quint32 size = kValueBufferSize;
        quint32 type = reg::REG_NONE;
        if (registry.queryValue(hKey, SubKeyRef, &type, buffer, &size) != reg::Success) {
            KeyVal.clear();
        } else {
            // Keeps only the bytes the query reported. The rest of the buffer is padding.
            QByteArray bytes = buffer.left(int(size));
            // A text's ending zero byte. A value of no bytes at all reads as
            // an empty text.
            if (!bytes.isEmpty() && bytes.back() == '\0')
                bytes.chop(1);
            if (type == reg::REG_SZ) {
                // Text values are decoded as UTF-8.
                KeyVal = QString::fromUtf8(bytes);
            } else if (type == reg::REG_DWORD) {
                // Stored lowest byte first; a dropped last zero byte leaves
                // the number as it was.
                quint64 number = 0;
                // Bytes are read from the last to the first, each shifted in above the ones
                // before. For example, 2C 01 00 00 loses its last zero byte, leaving 2C 01 00,
                // which reads as 0x012C, or 300. At most the first eight bytes count.
                for (qsizetype i = qMin<qsizetype>(bytes.size(), 8) - 1; i >= 0; --i)
                    number = (number << 8) | quint8(bytes[i]);
                // An empty value reads as an empty text, not as "0".
                KeyVal = bytes.isEmpty() ? QString() : QString::number(number);
            }
            result = true;
        }
    }
    // The key is closed before returning on every path.
    registry.closeKey(hKey);
    return result;
}
