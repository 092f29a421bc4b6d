#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QSet>

// A registry held in memory, with the same buffer rules as the real one. It
// counts opens and closes, so a test can see that every key was let go.
class MemoryRegistry : public Registry
{
public:
    void set(const QString &keyPath, const QString &valueName, const RegistryValue &value)
    {
        m_keys[normalizedKeyPath(keyPath)].insert(valueName.toLower(), value);
    }
    void setText(const QString &keyPath, const QString &valueName, const QString &value)
    {
        set(keyPath, valueName, RegistryValue::text(value));
    }

    long openKey(quint32 root, const QString &keyName, Key *key) override
    {
        ++opens;
        const QString path = normalizedKeyPath(keyName);
        if (root != reg::HKEY_LOCAL_MACHINE || !m_keys.contains(path))
            return reg::FileNotFound;
        *key = m_nextKey++;
        m_open.insert(*key, path);
        return reg::Success;
    }
    long queryValue(Key key, const QString &valueName, quint32 *type, QByteArray &buffer,
                    quint32 *size) override
    {
        queriedCapacity = *size;
        const auto open = m_open.constFind(key);
        if (open == m_open.cend())
            return reg::FileNotFound;
        const auto &values = m_keys[*open];
        const auto value = values.constFind(valueName.toLower());
        if (value == values.cend())
            return reg::FileNotFound;
        return copyValue(*value, type, buffer, size);
    }
    void closeKey(Key key) override
    {
        ++closes;
        m_open.remove(key);
    }

    // Keys opened and not yet closed.
    int openKeys() const { return int(m_open.size()); }

    int opens = 0;
    int closes = 0;
    quint32 queriedCapacity = 0;

private:
    QHash<QString, QHash<QString, RegistryValue>> m_keys;
    QHash<Key, QString> m_open;
    Key m_nextKey = 1;
};
