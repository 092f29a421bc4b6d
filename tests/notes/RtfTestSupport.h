#pragma once

// Helpers shared by the note-file tests: reading RTF into a document and
// looking at what came out.
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfStructure.h"
#include "platform/TextListLabel.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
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
                out += QStringLiteral("(%1@%2)").arg(textListLabel(b)).arg(list->format().indent());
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

namespace detail {

// Fills the block at `cursor` from one paragraph of structure(): "^" and a
// "(label@level)" are taken as a page break and a list item; lists with the
// same style and level are one list.
inline void fillBlock(QTextCursor &cursor, QString text, QHash<QString, QTextList *> &lists)
{
    QTextBlockFormat bf;
    if (text.startsWith(QLatin1Char('^'))) {
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        text.remove(0, 1);
    }
    cursor.setBlockFormat(bf);
    if (text.startsWith(QLatin1Char('('))) {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        const qsizetype close = text.indexOf(QLatin1Char(')'), at);
        const QString label = text.mid(1, at - 1);
        const int level = text.mid(at + 1, close - at - 1).toInt();
        text = text.mid(close + 1);
        QTextListFormat lf;
        lf.setIndent(level);
        qsizetype first = 0;
        while (first < label.size() && !label[first].isLetterOrNumber())
            ++first;
        qsizetype last = first;
        while (last < label.size() && label[last].isLetterOrNumber())
            ++last;
        const QString core = label.mid(first, last - first);
        if (label == QStringLiteral("\u2022"))
            lf.setStyle(QTextListFormat::ListDisc);
        else if (label == QStringLiteral("\u25E6"))
            lf.setStyle(QTextListFormat::ListCircle);
        else if (label == QStringLiteral("\u25AA"))
            lf.setStyle(QTextListFormat::ListSquare);
        else if (core.front().isDigit())
            lf.setStyle(QTextListFormat::ListDecimal);
        else if (QRegularExpression(QStringLiteral("^[ivx]+$")).match(core.toLower()).hasMatch())
            lf.setStyle(core.front().isUpper() ? QTextListFormat::ListUpperRoman
                                               : QTextListFormat::ListLowerRoman);
        else
            lf.setStyle(core.front().isUpper() ? QTextListFormat::ListUpperAlpha
                                               : QTextListFormat::ListLowerAlpha);
        if (lf.style() > QTextListFormat::ListSquare || lf.style() < QTextListFormat::ListDisc) {
            lf.setNumberPrefix(label.left(first));
            lf.setNumberSuffix(label.mid(last));
        }
        const QString key = QString::number(lf.style()) + QLatin1Char('@') + QString::number(level);
        QTextList *&list = lists[key];
        if (list)
            list->add(cursor.block());
        else
            list = cursor.createList(lf);
    }
    cursor.insertText(text);
}

} // namespace detail

// The inverse of structure(): a document built from its description.
inline void buildStructure(QTextDocument &doc, const QString &description)
{
    QHash<QString, QTextList *> lists;
    QTextCursor cursor(&doc);
    bool fresh = true; // the cursor's block is empty and unused
    for (const QString &part : description.split(QLatin1Char('\n'))) {
        if (part.startsWith(QLatin1Char('{'))) {
            const QStringList rows = part.mid(1, part.size() - 2).split(QLatin1Char('/'));
            const int columns = int(rows.front().split(QLatin1Char('|')).size());
            // At the end of the paragraph before it: the table comes after
            // that paragraph, with no empty one between.
            QTextTable *table = cursor.insertTable(int(rows.size()), columns);
            for (int r = 0; r < rows.size(); ++r) {
                const QStringList cells = rows[r].split(QLatin1Char('|'));
                for (int c = 0; c < columns && c < cells.size(); ++c) {
                    QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                    const QStringList paragraphs = cells[c].split(QLatin1Char('~'));
                    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                        if (i > 0)
                            cell.insertBlock(QTextBlockFormat());
                        detail::fillBlock(cell, paragraphs[i], lists);
                    }
                }
            }
            cursor.setPosition(table->lastPosition() + 1);
            fresh = true;
            continue;
        }
        if (!fresh)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        fresh = false;
        detail::fillBlock(cursor, part, lists);
    }
}

inline QString readStructure(const QByteArray &rtf)
{
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    return structure(doc);
}

} // namespace rtftest
