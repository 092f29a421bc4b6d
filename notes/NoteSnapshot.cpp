#include "notes/NoteSnapshot.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace notes {

NoteSnapshot NoteSnapshot::take(const QTextDocument &doc)
{
    NoteSnapshot s;
    s.defaultFont = doc.defaultFont();
    s.text = doc.toRawText();
    s.formats = doc.allFormats();
    s.blocks.reserve(size_t(doc.blockCount()));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Block b{block.blockFormatIndex(), block.charFormatIndex(), {}};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int format = fragment.charFormatIndex();
            const QTextFormat &f = s.formats.at(format);
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                if (!s.images.contains(name))
                    s.images.insert(name, doc.resource(QTextDocument::ImageResource, QUrl(name)));
            }
            b.runs.push_back(Run{fragment.position(), fragment.length(), format});
        }
        s.blocks.push_back(std::move(b));
    }
    return s;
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
