/*
 * Translates list formatting between the reader's RtfParaFormat and Qt's QTextListFormat, and
 * flattens a QTextDocument into the text a reader sees on the page. listFormat builds the Qt list
 * format from a paragraph's style, level, start and number affixes. listStyleOf maps a Qt style
 * back to an RTF style, folding every bullet shape into Bullet. visibleText walks the blocks in
 * order and takes each list label from textListLabel, so labels appear in its output though never
 * in the block text.
 */
#include "notes/rtf/RtfStructure.h"

#include "platform/TextListLabel.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace notes::rtf {

QTextListFormat listFormat(const RtfParaFormat &f)
{
    QTextListFormat q;
    switch (f.listStyle) {
    case RtfParaFormat::NoList:
    case RtfParaFormat::Bullet: {
        // The usual bullet of the level, unless the file gives a mark of one
        // of the shapes as text.
        static constexpr QTextListFormat::Style bullets[] = {
            QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare};
        // Shapes cycle by level: level 0 is a disc, 1 a circle, 2 a square, and level 4 gives 4 %
        // 3 = 1, a circle again.
        QTextListFormat::Style style = bullets[f.listLevel % 3];
        // Only the first character of the prefix is checked; an empty prefix gives 0, which
        // matches no mark and keeps the level's shape.
        const char16_t mark = f.listPrefix.isEmpty() ? 0 : f.listPrefix.front().unicode();
        if (mark == u'\u2022' || mark == u'\u25CF')
            style = QTextListFormat::ListDisc;
        else if (mark == u'\u25E6' || mark == u'\u25CB' || mark == u'o')
            style = QTextListFormat::ListCircle;
        else if (mark == u'\u25AA' || mark == u'\u25A0')
            style = QTextListFormat::ListSquare;
        q.setStyle(style);
        break;
    }
    case RtfParaFormat::Decimal:
        q.setStyle(QTextListFormat::ListDecimal);
        break;
    case RtfParaFormat::LowerAlpha:
        q.setStyle(QTextListFormat::ListLowerAlpha);
        break;
    case RtfParaFormat::UpperAlpha:
        q.setStyle(QTextListFormat::ListUpperAlpha);
        break;
    case RtfParaFormat::LowerRoman:
        q.setStyle(QTextListFormat::ListLowerRoman);
        break;
    case RtfParaFormat::UpperRoman:
        q.setStyle(QTextListFormat::ListUpperRoman);
        break;
    }
    // Qt's indent counts from 1, so level 0 becomes indent 1; the writer takes indent() - 1 to get
    // the level back.
    q.setIndent(f.listLevel + 1);
    // The start is stored only for numbered lists and only when it is not 1: a decimal list with
    // listStart 5 gets the property 5, and one starting at 1 gets none.
    if (f.listStart != 1 && f.listStyle != RtfParaFormat::Bullet && f.listStyle != RtfParaFormat::NoList)
        q.setProperty(ListStartProperty, f.listStart);
    if (f.listStyle != RtfParaFormat::Bullet && f.listStyle != RtfParaFormat::NoList) {
        q.setNumberPrefix(f.listPrefix);
        q.setNumberSuffix(f.listSuffix);
    }
    return q;
}

RtfParaFormat::ListStyle listStyleOf(const QTextListFormat &format)
{
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        return RtfParaFormat::Decimal;
    case QTextListFormat::ListLowerAlpha:
        return RtfParaFormat::LowerAlpha;
    case QTextListFormat::ListUpperAlpha:
        return RtfParaFormat::UpperAlpha;
    case QTextListFormat::ListLowerRoman:
        return RtfParaFormat::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return RtfParaFormat::UpperRoman;
    // Disc, circle, square and any other non-numbered style all come back as Bullet, so the shape
    // itself is not reported.
    default:
        return RtfParaFormat::Bullet;
    }
}

QString visibleText(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The newline goes between blocks, so the result has no trailing newline.
        if (block != doc.begin())
            out += QLatin1Char('\n');
        if (block.textList())
            out += textListLabel(block) + QLatin1Char('\t');
        out += block.text();
    }
    return out;
}

} // namespace notes::rtf
