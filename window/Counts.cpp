#include "window/scrivlet.h"

#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/RichTextBox.h"
#include "window/CountWords.h"
#include "window/WordCounter.h"

// The note's Quick Info: its counts in the note box's tool tip, kept current
// on every change. The counter follows the document the note box holds at the
// moment, which changes when a file is loaded.
void scrivlet::qtext_Change()
{
    if (!m_wordCounter)
        m_wordCounter = new WordCounter(this);
    m_wordCounter->follow(qtext->document());
    qtext->setToolTipText(QStringLiteral("Quick Info: ") + QString::number(m_wordCounter->words())
                          + QStringLiteral(" words and ") + QString::number(m_wordCounter->characters())
                          + QStringLiteral(" characters"));
}

void scrivlet::mnuDocInfo_Click()
{
    const QString text = qtext->Text();
    const int characters = int(text.size());
    const int words = CountWords(text);
    const QString crlf = QStringLiteral("\r\n");
    platform().messageBox.show(
        QStringLiteral("characters in this document (includes spaces):") + crlf + crlf
            + QString::number(characters) + crlf + crlf + QStringLiteral("Words in this document:") + crlf
            + crlf + QString::number(words),
        mb::OKOnly | mb::Information,
        QStringLiteral("Document Information for ") + windowTitle() + QLatin1Char('.'));
}
