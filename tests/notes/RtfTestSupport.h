#pragma once

// Helpers shared by the note-file tests: reading RTF into a document and
// looking at what came out.
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfStructure.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <vector>

namespace rtftest {

// The document's text with one "\n" per paragraph and every character as it
// is held (line separators, no-break spaces and pictures stay what they are).
inline QString blockText(const QTextDocument &doc)
{
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(QLatin1Char('\n'));
}

inline QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    return blockText(doc);
}

// The document's structure in one line per paragraph: "^" before a
// paragraph with a page break before it, a list item as "(label@level)text"
// (level from 1), a table as "{a|b/c|d}" with cells split by "|" and rows by
// "/", a cell's paragraphs split by "~". Empty paragraphs just before and after
// a table (QTextDocument keeps one on each side) are left out.
inline QString structure(const QTextDocument &doc)
{
    struct Walk
    {
        static QString block(const QTextBlock &b)
        {
            QString out;
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                out += QLatin1Char('^');
            if (const QTextList *list = b.textList())
                out += QStringLiteral("(%1@%2)").arg(notes::rtf::listItemLabel(b)).arg(list->format().indent());
            return out + b.text();
        }
        static QStringList frame(QTextFrame::iterator it)
        {
            QStringList parts;
            std::vector<bool> tables;
            for (; !it.atEnd(); ++it) {
                if (QTextTable *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                    QStringList rows;
                    for (int r = 0; r < table->rows(); ++r) {
                        QStringList cells;
                        for (int c = 0; c < table->columns(); ++c)
                            cells << frame(table->cellAt(r, c).begin()).join(QLatin1Char('~'));
                        rows << cells.join(QLatin1Char('|'));
                    }
                    parts << QLatin1Char('{') + rows.join(QLatin1Char('/')) + QLatin1Char('}');
                    tables.push_back(true);
                } else if (it.currentBlock().isValid()) {
                    parts << block(it.currentBlock());
                    tables.push_back(false);
                }
            }
            QStringList out;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const bool nextToTable = (i > 0 && tables[size_t(i - 1)])
                    || (i + 1 < parts.size() && tables[size_t(i + 1)]);
                if (!tables[size_t(i)] && parts[i].isEmpty() && nextToTable)
                    continue;
                out << parts[i];
            }
            return out;
        }
    };
    return Walk::frame(doc.rootFrame()->begin()).join(QLatin1Char('\n'));
}

inline QString readStructure(const QByteArray &rtf)
{
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    return structure(doc);
}

} // namespace rtftest
