#include "app/nameNote.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "notes/FileCommands.h"
#include "notes/FileReports.h"
#include "notes/NoteFileKinds.h"
#include "notes/SaveFirstQuestion.h"
#include "platform/BusyPointer.h"
#include "platform/CommonDialog.h"
#include "platform/FormUnload.h"
#include "platform/Icons.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Screen.h"
#include "platform/TextFit.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kThankYouPhrase = QStringLiteral("Diyvqeom exyd eim jokl fqhippod");
constexpr int kMaxNameLength = 30;

QFont arialBold(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(true);
    return f;
}
} // namespace

nameNote::nameNote(Program &program, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setObjectName(QStringLiteral("nameNote"));
    setFont(Program::dialogFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Welcome to Scrivlet Gold."));
    setWindowIcon(resourceIcon(QStringLiteral("scrivlet")));
    m_picture = resourceIcon(QStringLiteral("scrivlet")).pixmap(33, 34);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setCursor(Qt::BusyCursor);
    resize(twips(5505), twips(1725));

    Label1 = new QLabel(
        QStringLiteral("Welcome to Scrivlet. You can either start a new note, or open a note."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(600, 120, 4935, 495));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label reaches past the dialog's right edge by design, and with
    // this system's Arial the sentence's first line runs a pixel into that
    // edge: the largest size that shows it whole within the dialog.
    const QRect labelRoom(QPoint(), Label1->size());
    Label1->setFont(largestFittingFont(arialBold(8), Label1->text(), labelRoom,
                                       Label1->geometry().intersected(rect()).translated(-Label1->pos()),
                                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap));

    Label3 = new QLabel(QStringLiteral("Note Title:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twipsRect(240, 960, 975, 255));
    Label3->setFont(arialBold(10));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtNoteName = new QLineEdit(this);
    txtNoteName->setObjectName(QStringLiteral("txtNoteName"));
    txtNoteName->setGeometry(twipsRect(1440, 960, 2655, 285));
    QFont boxFont = txtNoteName->font();
    boxFont.setBold(true);
    txtNoteName->setFont(boxFont);

    Check1 = new QCheckBox(QStringLiteral("Show this screen at startup."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(1800, 1320, 2295, 255));

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(4200, 720, 1215, 405));
    Command1->setDefault(true);

    Open = new QPushButton(QStringLiteral("&Open Note"), this);
    Open->setObjectName(QStringLiteral("Open"));
    Open->setGeometry(twipsRect(4200, 1200, 1215, 405));
    Open->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &nameNote::Command1_Click);
    connect(Open, &QPushButton::clicked, this, &nameNote::Open_Click);
    setTabOrder(txtNoteName, Check1);
    setTabOrder(Check1, Command1);
    setTabOrder(Command1, Open);
    txtNoteName->setFocus();

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    Form_Load();
}

void nameNote::Form_Load()
{
    Check1->setChecked(readNewNoteSetting(m_program.platform.settings) != 0);
}

void nameNote::storeCheckBox()
{
    writeSetting(m_program.platform.settings, keys::NewNote, QString::number(Check1->isChecked() ? 1 : 0));
}

void nameNote::Command1_Click()
{
    MessageBox &box = m_program.platform.messageBox;
    if (txtNoteName->text() == kThankYouPhrase)
        box.show(QStringLiteral("They sure do! Thank you for noticing that."), mb::OKOnly | mb::Exclamation,
                 QStringLiteral("Yep, they certainly do!"));
    const QString name = txtNoteName->text();
    if (name.size() > kMaxNameLength) {
        box.show(QStringLiteral("Error: \r\nA note name cannot be longer than 30 charactors long."),
                 mb::OKOnly | mb::Critical);
        txtNoteName->setFocus();
        return;
    }
    // A note window loaded afresh restores the pointer at the end of its
    // load; one still open (New or Close cancelled at the save question) is
    // not loaded again, and the hourglass must not stay over it.
    BusyPointer busy(m_program.platform.screen);
    storeCheckBox();
    m_program.NoteTitle = name;
    m_program.showNoteWindow();
    close();
}

void nameNote::Open_Click()
{
    m_program.loadNoteWindow();
    OpenRTF2();
    m_program.showNoteWindow();
    close();
}

void nameNote::OpenRTF2()
{
    NoteWindowView *window = m_program.noteWindow();
    if (!window)
        return;
    // The note window is still up with its note when New or Close was
    // cancelled at the save question; opening over that note asks first,
    // as the window's own Open does.
    if (!window->noteBox().Text().isEmpty()) {
        const int answer = notes::askSaveFirst(m_program.platform.messageBox);
        if (answer == mb::Cancel)
            return;
        // A save that was cancelled or failed stops the open.
        if (answer == mb::Yes && !notes::SaveNote(m_program.platform, *window))
            return;
    }
    CommonDialog &dialog = window->commonDialog();
    const QString earlierName = dialog.FileName;
    const QString earlierTitle = dialog.FileTitle;
    dialog.CancelError = false;
    dialog.Filter = notes::kOpenFilter;
    dialog.ShowOpen();
    // A cancelled dialog opens nothing, not even a file named earlier.
    if (dialog.lastCancelled() || dialog.FileName.isEmpty())
        return;
    QString reason;
    if (!notes::loadIntoNote(*window, dialog.FileName, &reason)) {
        // The note keeps the file it had: a later Save must not write to
        // the one that could not be read.
        const QString failed = dialog.FileName;
        dialog.FileName = earlierName;
        dialog.FileTitle = earlierTitle;
        notes::reportUnreadable(m_program.platform.messageBox, failed, reason);
        return;
    }
    // Whatever Save did before, it never writes back to a file of another
    // program's kind.
    if (!notes::isNoteKind(dialog.FileName))
        m_program.IsSaved = false;
    if (const std::optional<QString> title = notes::titleFromFileTitle(dialog.FileTitle))
        setWindowTitle(*title);
}

void nameNote::Form_Unload(bool &cancel)
{
    storeCheckBox();
    if (m_program.NoteWindowLoaded)
        return;
    const int answer = m_program.platform.messageBox.show(
        QStringLiteral("This means quitting Scrivlet, continue?"), mb::OKCancel | mb::Question,
        QStringLiteral("Exit Scrivlet"));
    if (answer == mb::OK)
        m_program.platform.screen.endProgram();
    else
        cancel = true;
}

void nameNote::closeEvent(QCloseEvent *event)
{
    unloadOnClose(event, [this](bool &cancel) { Form_Unload(cancel); });
}

void nameNote::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void nameNote::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
