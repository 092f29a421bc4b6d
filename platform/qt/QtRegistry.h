#pragma once

#include "platform/Registry.h"

#include <QHash>

// The machine-wide store on this platform: an INI file in the system-wide
// configuration folder, by default /etc/xdg/scrivlet-gold/registry.ini, that
// an administrator writes. Each section is a key path (as in the classic
// registry, "\" between the keys), each entry one value of it:
//
//   [SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=/usr/bin/hardinfo
//   Count=dword:0000002a         ; a 32-bit number, eight hex digits
//   Raw=hex(1):41,42,00          ; bytes of any type, as .reg files write them
//
// Any other entry is a text. A text holding a comma must be quoted ("a,b").
// The file is read when a key is opened; nothing is held once it is closed.
class QtRegistry : public Registry
{
public:
    // The file named `iniPath`, or the system-wide one when it is empty.
    explicit QtRegistry(const QString &iniPath = {});

    static QString defaultPath();
    QString path() const { return m_path; }

    long openKey(quint32 root, const QString &keyName, Key *key) override;
    long queryValue(Key key, const QString &valueName, quint32 *type, QByteArray &buffer,
                    quint32 *size) override;
    void closeKey(Key key) override;

    // How one entry's text reads as a typed value.
    static RegistryValue parseValue(const QString &text);

private:
    QString m_path;
    // Open keys: value name in lower case -> value.
    QHash<Key, QHash<QString, RegistryValue>> m_open;
    Key m_nextKey = 1;
};
