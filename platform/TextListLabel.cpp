/*
 * Builds the label of a list item from its QTextList format. Disc, circle and square styles map
 * straight to one bullet character. Every other style turns the item's position into text, as
 * lower or upper letters, lower or upper roman digits, or a decimal number by default, and wraps
 * it in the format's prefix and suffix.
 */
#include "platform/TextListLabel.h"

#include <QTextBlock>
#include <QTextList>

#include <utility>

namespace {

QString roman(int n)
{
    static constexpr std::pair<int, const char *> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    // Greedy subtraction from the largest value down. For 14, "x" takes 10 and leaves 4, then "iv"
    // takes the 4, giving "xiv".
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
        // Decrementing first makes the count bijective base 26, with no zero digit. For 27: 26
        // gives 'a' and leaves 1, then 0 gives 'a', so "aa". For 26: 25 gives 'z' and leaves 0, so
        // "z".
        --n;
        out.prepend(QChar(char16_t(u'a' + n % 26)));
        n /= 26;
    }
    return out;
}

} // namespace

QString textListLabel(const QTextBlock &block)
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
    // itemNumber counts from 0, so the first item is numbered 1.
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
        // From 5000 up the label falls back to decimal digits.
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
