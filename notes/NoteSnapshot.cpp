#include "notes/NoteSnapshot.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace notes {

NoteSnapshot NoteSnapshot::take(const QTextDocument &doc)
{
    Taking taking(doc);
    taking.step(QDeadlineTimer(QDeadlineTimer::Forever));
    return taking.result();
}

NoteSnapshot::Taking::Taking(const QTextDocument &doc) : m_doc(doc)
{
    m_snapshot.defaultFont = doc.defaultFont();
    // The text is gathered run by run, slices apart: one copy of the whole
    // text here would make the first slice as long as several.
    m_snapshot.text.reserve(doc.characterCount());
    m_snapshot.formats = doc.allFormats();
    m_snapshot.blocks.reserve(size_t(doc.blockCount()));
    m_block = doc.begin();
    if (m_block.isValid())
        startBlock();
}

void NoteSnapshot::Taking::startBlock()
{
    m_snapshot.blocks.push_back(Block{m_block.blockFormatIndex(), m_block.charFormatIndex(), {}});
    m_fragment = m_block.begin();
}

bool NoteSnapshot::Taking::step(QDeadlineTimer deadline)
{
    int sinceCheck = 0;
    while (m_block.isValid()) {
        if (m_fragment.atEnd()) {
            m_block = m_block.next();
            if (m_block.isValid())
                startBlock();
            continue;
        }
        const QTextFragment fragment = m_fragment.fragment();
        ++m_fragment;
        if (fragment.isValid()) {
            const int format = fragment.charFormatIndex();
            const QTextFormat &f = m_snapshot.formats.at(format);
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                if (!m_snapshot.images.contains(name))
                    m_snapshot.images.insert(name, m_doc.resource(QTextDocument::ImageResource, QUrl(name)));
            }
            const int position = int(m_snapshot.text.size());
            m_snapshot.text += fragment.text();
            m_snapshot.blocks.back().runs.push_back(Run{position, fragment.length(), format});
        }
        // Reading the clock is dearer than a run: look now and then.
        if (++sinceCheck == 256) {
            sinceCheck = 0;
            if (deadline.hasExpired())
                return false;
        }
    }
    return true;
}

void NoteSnapshot::fill(QTextDocument &doc) const
{
    doc.setDefaultFont(defaultFont);
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    QTextCursor c(&doc);
    c.beginEditBlock();
    bool first = true;
    for (const Block &b : blocks) {
        const QTextBlockFormat blockFormat = formats.at(b.format).toBlockFormat();
        const QTextCharFormat blockCharFormat = formats.at(b.charFormat).toCharFormat();
        if (first) {
            c.setBlockFormat(blockFormat);
            c.setBlockCharFormat(blockCharFormat);
            first = false;
        } else {
            c.insertBlock(blockFormat, blockCharFormat);
        }
        for (const Run &r : b.runs) {
            const QTextFormat &f = formats.at(r.format);
            if (f.isImageFormat()) {
                // Equal neighbouring pictures share one run: one object
                // character each.
                for (int i = 0; i < r.length; ++i)
                    c.insertImage(f.toImageFormat());
            } else {
                c.insertText(text.mid(r.position, r.length), f.toCharFormat());
            }
        }
    }
    c.endEditBlock();
}

bool NoteSnapshot::isEmpty() const
{
    return blocks.empty() || (blocks.size() == 1 && blocks.front().runs.empty());
}

} // namespace notes
