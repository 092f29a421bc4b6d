#include "notes/rtf/RtfStructure.h"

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
        QTextListFormat::Style style = bullets[f.listLevel % 3];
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
    q.setIndent(f.listLevel + 1);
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
    default:
        return RtfParaFormat::Bullet;
    }
}

namespace {

QString roman(int n)
{
    static constexpr std::pair<int, const char *> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto &[value, text] : digits)
        for (; n >= value; n -= value)
            out += QLatin1StringView(text);
    return out;
}

// a..z, then aa, ab...: a number in letters, as QTextList counts.
QString letters(int n)
{
    QString out;
    while (n > 0) {
        --n;
        out.prepend(QChar(char16_t(u'a' + n % 26)));
        n /= 26;
    }
    return out;
}

} // namespace

QString listItemLabel(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    default:
        break;
    }
    // In reading order, not as drawn: QTextList::itemText turns the label
    // around in a right-to-left paragraph.
    const QTextListFormat format = list->format();
    const int n = list->itemNumber(block) + 1;
    QString number;
    switch (format.style()) {
    case QTextListFormat::ListLowerAlpha:
        number = letters(n);
        break;
    case QTextListFormat::ListUpperAlpha:
        number = letters(n).toUpper();
        break;
    case QTextListFormat::ListLowerRoman:
        number = n < 5000 ? roman(n) : QString::number(n);
        break;
    case QTextListFormat::ListUpperRoman:
        number = n < 5000 ? roman(n).toUpper() : QString::number(n);
        break;
    default:
        number = QString::number(n);
        break;
    }
    return format.numberPrefix() + number + format.numberSuffix();
}

QString visibleText(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin())
            out += QLatin1Char('\n');
        if (block.textList())
            out += listItemLabel(block) + QLatin1Char('\t');
        out += block.text();
    }
    return out;
}

} // namespace notes::rtf
