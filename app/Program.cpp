#include "app/Program.h"

#include "app/NoteRecovery.h"
#include "app/nameNote.h"
#include "platform/CommonDialog.h"
#include "platform/DesktopKeys.h"
#include "platform/RichTextBox.h"
#include "platform/qt/FontAliases.h"

#include <QCoreApplication>

// The icons are compiled into the library; a static library must ask for them.
static void initResources()
{
    Q_INIT_RESOURCE(scrivlet);
}

Program::Program(Platform &platform, NoteWindowMaker makeNoteWindow)
    : platform(platform), m_keys(std::make_unique<DesktopKeys>()), m_makeNoteWindow(std::move(makeNoteWindow))
{
    initResources();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(m_keys.get());
    // The windows are designed around the classic 8-point dialog face and
    // the note's narrow face; point them at the metric twins this system has.
    aliasFontFamily(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    aliasFontFamily(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    aliasFontFamily(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    if (!platform.program.recoveryFolder.isEmpty())
        m_recovery = std::make_unique<NoteRecovery>(platform.program.recoveryFolder);
}

QFont Program::dialogFont()
{
    // The classic 8-point dialog face is a bitmap face of 13-pixel lines
    // whose letters average about 6 pixels (its dialog unit). Liberation Sans
    // at 8 points is 11 pixels and a tenth wider, which cuts captions that
    // were sized to the old face ("Harrowby Online"); at 10 pixels its letters
    // average 5.8 pixels, the old face's width.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(10);
    return f;
}

Program::~Program()
{
    // The windows go without their questions: an unsaved note is kept in its
    // copy first.
    if (m_recovery)
        m_recovery->flush();
    // Windows still open when the program object goes (tests, the end of
    // main) are closed without their unload questions. Guarded pointers: a
    // dialog owned by the note window goes with it and must not be deleted
    // twice.
    const QList<QPointer<QWidget>> windows{m_noteWindow.data(), m_newNoteDialog.data(), settingsDialog,
                                           clockWindow, aboutBox};
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

NoteWindowView &Program::loadNoteWindow()
{
    if (!m_noteWindow) {
        m_noteView = m_makeNoteWindow(*this);
        m_noteWindow = &m_noteView->widget();
        if (m_recovery) {
            QPointer<QWidget> alive = m_noteWindow;
            NoteWindowView *view = m_noteView;
            m_recovery->watch(&view->noteBox(), [this, alive, view] {
                return notes::RecoveryInfo{NoteTitle, alive ? view->commonDialog().FileName : QString(), {}};
            });
        }
    }
    return *m_noteView;
}

NoteWindowView *Program::noteWindow() const
{
    return m_noteWindow ? m_noteView : nullptr;
}

void Program::showNoteWindow()
{
    QWidget &w = loadNoteWindow().widget();
    w.show();
    w.raise();
    w.activateWindow();
}

void Program::noteOnDisk()
{
    if (m_recovery)
        m_recovery->noteOnDisk();
}

void Program::noteClosed()
{
    if (m_recovery)
        m_recovery->noteClosed();
}

nameNote *Program::newNoteDialog() const
{
    return m_newNoteDialog.data();
}

void Program::showNewNoteDialog()
{
    if (!m_newNoteDialog)
        m_newNoteDialog = new nameNote(*this);
    m_newNoteDialog->show();
    m_newNoteDialog->raise();
    m_newNoteDialog->activateWindow();
}
