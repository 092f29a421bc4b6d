/*
 * Accepts "&H" hex or signed decimal text and stores the 32-bit result; out is left untouched on
 * any failure.
 */
#include "platform/OleColor.h"

bool parseColourNumber(const QString &text, OleColor *out)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // More than eight hex digits cannot fit 32 bits.
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        value = qint64(digits.toULongLong(&ok, 16));
    } else {
        // "-1" passes the range check and becomes 0xFFFFFFFF.
        value = t.toLongLong(&ok, 10);
        // A 32-bit number: negative values are the high colours written signed.
        if (ok && (value < INT32_MIN || value > UINT32_MAX))
            ok = false;
    }
    if (!ok)
        return false;
    *out = OleColor(std::uint32_t(value));
    return true;
}
