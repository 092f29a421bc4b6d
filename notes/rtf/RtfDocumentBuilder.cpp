#include "notes/rtf/RtfDocumentBuilder.h"

#include "notes/rtf/RtfReader.h"

#include <QIODevice>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace notes::rtf {

namespace {
constexpr int FamilyHashProperty = QTextFormat::UserProperty + 0x5246;
}

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &doc)
    : m_doc(doc), m_cursor(&doc), m_undoWasEnabled(doc.isUndoRedoEnabled())
{
    // A loaded note starts with an empty undo history; keeping none while
    // building also saves the time and memory of recording every run.
    m_doc.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    m_cursor.movePosition(QTextCursor::End);
}

RtfDocumentBuilder::~RtfDocumentBuilder()
{
    if (!m_finished)
        finish(m_blockFormat);
}

QTextCharFormat RtfDocumentBuilder::charFormat(const RtfCharFormat &f)
{
    QTextCharFormat q;
    if (!f.family.isEmpty()) {
        q.setFontFamilies(QStringList(f.family));
        // QTextDocument hashes a string list by its type name only, so formats
        // that differ in nothing but the font all share one hash bucket and a
        // file with thousands of fonts takes quadratic time to load. The same
        // name as a plain string property spreads them out.
        q.setProperty(FamilyHashProperty, f.family);
    }
    q.setFontPointSize(f.halfPoints / 2.0);
    if (f.bold)
        q.setFontWeight(QFont::Bold);
    if (f.italic)
        q.setFontItalic(true);
    if (f.underline)
        q.setFontUnderline(true);
    if (f.strike)
        q.setFontStrikeOut(true);
    if (f.hasColor)
        q.setForeground(QColor::fromRgb(f.color));
    if (f.hasBackground)
        q.setBackground(QColor::fromRgb(f.background));
    return q;
}

QTextBlockFormat RtfDocumentBuilder::blockFormat(const RtfParaFormat &f)
{
    QTextBlockFormat q;
    switch (f.alignment) {
    case RtfParaFormat::Left:
        break;
    case RtfParaFormat::Center:
        q.setAlignment(Qt::AlignHCenter);
        break;
    case RtfParaFormat::Right:
        q.setAlignment(Qt::AlignRight);
        break;
    case RtfParaFormat::Justify:
        q.setAlignment(Qt::AlignJustify);
        break;
    }
    if (f.leftIndent)
        q.setLeftMargin(f.leftIndent / TwipsPerPixel);
    if (f.rightIndent)
        q.setRightMargin(f.rightIndent / TwipsPerPixel);
    if (f.firstIndent)
        q.setTextIndent(f.firstIndent / TwipsPerPixel);
    return q;
}

void RtfDocumentBuilder::openBlock()
{
    if (m_blockPending) {
        m_blockPending = false;
        m_cursor.insertBlock();
    }
    m_blockHasContent = true;
}

void RtfDocumentBuilder::setBlockFormat(const RtfParaFormat &format)
{
    // A new block inherits its predecessor's format, so only changes cost.
    if (format == m_blockFormat && m_cursor.blockNumber() > 0)
        return;
    m_blockFormat = format;
    m_cursor.setBlockFormat(blockFormat(format));
}

void RtfDocumentBuilder::text(const QString &text, const RtfCharFormat &format)
{
    openBlock();
    auto it = m_formats.constFind(format);
    if (it == m_formats.cend()) {
        if (m_formats.size() > 1024)
            m_formats.clear(); // hostile files may hold endless distinct formats
        it = m_formats.insert(format, charFormat(format));
    }
    m_cursor.insertText(text, *it);
}

void RtfDocumentBuilder::endParagraph(const RtfParaFormat &format)
{
    openBlock();
    setBlockFormat(format);
    m_blockPending = true;
    m_blockHasContent = false;
}

void RtfDocumentBuilder::picture(const RtfPicture &picture)
{
    openBlock();
    const QUrl name(QStringLiteral("rtfpicture:%1.%2")
                        .arg(++m_pictures)
                        .arg(picture.kind == RtfPicture::Png ? QLatin1String("png") : QLatin1String("jpg")));
    m_doc.addResource(QTextDocument::ImageResource, name, picture.data);
    QTextImageFormat image;
    image.setName(name.toString());
    if (picture.widthTwips > 0)
        image.setWidth(picture.widthTwips / TwipsPerPixel);
    if (picture.heightTwips > 0)
        image.setHeight(picture.heightTwips / TwipsPerPixel);
    m_cursor.insertImage(image);
}

void RtfDocumentBuilder::finish(const RtfParaFormat &format)
{
    if (m_finished)
        return;
    m_finished = true;
    // Text after the last \par makes a paragraph of its own; an empty one
    // there is just the end of the file.
    if (m_blockHasContent)
        setBlockFormat(format);
    m_cursor.endEditBlock();
    m_doc.setUndoRedoEnabled(m_undoWasEnabled);
    m_doc.setModified(false);
}

RtfReadResult readRtfDocument(QByteArrayView data, QTextDocument &doc, const RtfReadOptions &options)
{
    RtfDocumentBuilder builder(doc);
    return RtfReader::read(data, builder, options);
}

RtfReadResult readRtfDocument(QIODevice &device, QTextDocument &doc, const RtfReadOptions &options)
{
    // read() rather than readAll(): only read() tells a failure from the end.
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const qint64 n = device.read(chunk, sizeof chunk);
        if (n < 0) {
            RtfReadResult result;
            result.error = device.errorString();
            result.errorOffset = data.size();
            return result;
        }
        if (n == 0 && (device.atEnd() || !device.waitForReadyRead(-1)))
            break;
        data.append(chunk, n);
    }
    return readRtfDocument(QByteArrayView(data), doc, options);
}

} // namespace notes::rtf
