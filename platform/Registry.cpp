/*
 * Turns texts and numbers into stored typed bytes, puts key paths into the one form both stores
 * index by, and copies a found value into the caller's buffer.
 */
#include "platform/Registry.h"

#include <QtEndian>

RegistryValue RegistryValue::text(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // The zero byte is stored too, so "ab" takes 3 bytes.
    bytes.append('\0');
    return {reg::REG_SZ, bytes};
}

RegistryValue RegistryValue::number(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return {reg::REG_DWORD, bytes};
}

QString Registry::normalizedKeyPath(const QString &path)
{
    QString p = path.toLower();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

long Registry::copyValue(const RegistryValue &value, quint32 *type, QByteArray &buffer, quint32 *size)
{
    // Taking the smaller of the two keeps an oversized *size from writing past the buffer.
    const quint32 capacity = qMin<quint32>(*size, quint32(buffer.size()));
    *type = value.type;
    if (quint32(value.bytes.size()) > capacity) {
        *size = quint32(value.bytes.size());
        return reg::MoreData;
    }
    std::copy(value.bytes.cbegin(), value.bytes.cend(), buffer.begin());
    *size = quint32(value.bytes.size());
    return reg::Success;
}
