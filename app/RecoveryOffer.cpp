#include "app/RecoveryOffer.h"

#include "app/Program.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QTextDocument>

RecoveryOffer::RecoveryOffer(Program &program) : m_program(program)
{
    NoteRecovery *recovery = program.recovery();
    if (!recovery)
        return;
    m_leftover = recovery->newestLeftover();
    if (!m_leftover)
        return;
    const QString prompt = QStringLiteral("The note \"%1\" was not saved when Scrivlet Gold last ended.")
                               .arg(m_leftover->info.title)
                           + QStringLiteral("\r\n\r\nDo you want to recover it?");
    const int answer = program.platform.messageBox.show(prompt, mb::YesNo | mb::Question,
                                                        QStringLiteral("Recover Note"));
    if (answer == mb::Yes) {
        m_accepted = true;
        return;
    }
    m_leftover->remove();
    m_leftover.reset();
}

void RecoveryOffer::open()
{
    if (!m_accepted || !m_leftover)
        return;
    m_program.NoteTitle = m_leftover->info.title;
    m_program.IsSaved = false;
    m_program.showNoteWindow();
    RichTextBox &box = m_program.noteWindow()->noteBox();
    QTextDocument *doc = box.createNoteDocument();
    if (!notes::readRecoveryCopy(m_leftover->path, *doc)) {
        // Left for a later start rather than lost.
        delete doc;
        m_leftover.reset();
        return;
    }
    box.replaceDocument(doc);
    // Unlike a file just read, this note is in no file. It now lives in this
    // program's own copy; only then may the old one go.
    if (NoteRecovery *recovery = m_program.recovery()) {
        recovery->noteChanged();
        recovery->flush();
    }
    m_leftover->remove();
    m_leftover.reset();
}
