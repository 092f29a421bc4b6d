/*
 * Turns the bytes of a non-RTF file into a document's plain text. decode picks an encoding from a
 * byte order mark, then tries strict UTF-8, then Windows-1252. load makes every line end LF and
 * sets the text without leaving an undo step or a modified flag.
 */
#include "notes/PlainTextLoader.h"

#include "notes/CodePage.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace notes {

QString PlainTextLoader::decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The mark's bytes are dropped so they do not reach the text as a character.
        return utf8(bytes.sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16(bytes.sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // One invalid sequence anywhere sends the whole file to the code page, and the text decoded so
    // far is discarded.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    CodePage::decode(1252, bytes.data(), size_t(bytes.size()), text);
    return text;
}

void PlainTextLoader::load(QByteArrayView bytes, QTextDocument &doc)
{
    QString text = decode(bytes);
    // setPlainText makes a paragraph of every LF; a lone CR ends a line too.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool undo = doc.isUndoRedoEnabled();
    // Undo is off while the text is set, so the load leaves no undo step; the document's own
    // setting is then restored.
    doc.setUndoRedoEnabled(false);
    doc.setPlainText(text);
    doc.setUndoRedoEnabled(undo);
    // The freshly loaded note starts unmodified.
    doc.setModified(false);
}

} // namespace notes
