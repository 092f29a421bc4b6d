/*
 * Answers registry reads from an INI file. openKey reads the file once and collects the requested
 * section's entries, parsed into typed values, under a new handle. queryValue and closeKey then
 * work on that table only, so edits to the file are not seen through a key that is already open.
 * Only HKEY_LOCAL_MACHINE exists; any other root reports not found.
 */
#include "platform/qt/QtRegistry.h"

#include <QRegularExpression>
#include <QSettings>

QtRegistry::QtRegistry(const QString &iniPath) : m_path(iniPath.isEmpty() ? defaultPath() : iniPath)
{ }

QString QtRegistry::defaultPath()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("scrivlet-gold"),
                     QStringLiteral("registry"))
        .fileName();
}

RegistryValue QtRegistry::parseValue(const QString &text)
{
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-f]{1,8})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hex(
        QStringLiteral("^hex(?:\\(([0-9a-f]{1,8})\\))?:((?:[0-9a-f]{2}(?:,[0-9a-f]{2})*)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    // "dword:2a" gives the number 42, and at most eight hex digits are allowed, so the value fits
    // 32 bits.
    if (const auto m = dword.match(trimmed); m.hasMatch())
        return RegistryValue::number(m.captured(1).toUInt(nullptr, 16));
    if (const auto m = hex.match(trimmed); m.hasMatch()) {
        // "hex:41,42" is binary, and "hex(1):41,42,00" gives type 1 with the bytes 41 42 00. Text
        // that matches neither form is kept as the original, untrimmed text.
        const quint32 type = m.captured(1).isEmpty() ? reg::REG_BINARY : m.captured(1).toUInt(nullptr, 16);
        const QString digits = m.captured(2).remove(QLatin1Char(','));
        return {type, QByteArray::fromHex(digits.toLatin1())};
    }
    return RegistryValue::text(text);
}

long QtRegistry::openKey(quint32 root, const QString &keyName, Key *key)
{
    if (root != reg::HKEY_LOCAL_MACHINE)
        return reg::FileNotFound;
    const QString wanted = normalizedKeyPath(keyName);
    const QSettings file(m_path, QSettings::IniFormat);
    bool found = false;
    QHash<QString, RegistryValue> values;
    for (const QString &entry : file.allKeys()) {
        const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
        // A top-level entry has no slash and belongs to the empty path. slash + 1 is then 0, so
        // the whole entry becomes the value name.
        const QString group = normalizedKeyPath(slash < 0 ? QString() : entry.left(slash));
        // A key exists when it holds a value or a key below it does.
        if (group == wanted || group.startsWith(wanted + QLatin1Char('/')))
            found = true;
        if (group != wanted)
            continue;
        const QVariant v = file.value(entry);
        // QSettings splits an unquoted text at its commas; the bytes of a
        // hex entry come back that way.
        const QString text = v.metaType().id() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        values.insert(entry.mid(slash + 1).toLower(), parseValue(text));
    }
    if (!found)
        return reg::FileNotFound;
    *key = m_nextKey++;
    m_open.insert(*key, values);
    return reg::Success;
}

long QtRegistry::queryValue(Key key, const QString &valueName, quint32 *type, QByteArray &buffer,
                            quint32 *size)
{
    const auto open = m_open.constFind(key);
    if (open == m_open.cend())
        return reg::FileNotFound;
    const auto value = open->constFind(valueName.toLower());
    if (value == open->cend())
        return reg::FileNotFound;
    return copyValue(*value, type, buffer, size);
}

void QtRegistry::closeKey(Key key)
{
    m_open.remove(key);
}
