#pragma once

#include <QByteArray>
#include <QString>

// The machine-wide configuration store, read as the classic registry is: open
// a key by its path below a predefined root, query one value of it into a
// buffer of the caller's size, close the key. Values are typed bytes; texts
// end in a zero byte. Key paths and value names match regardless of case, and
// "\" or "/" separate the keys of a path.
namespace reg {
// Predefined roots
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002;
// Results
inline constexpr long Success = 0;
inline constexpr long FileNotFound = 2; // no such key or value
inline constexpr long MoreData = 234;   // the value does not fit the buffer
// Value types
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;
} // namespace reg

struct RegistryValue
{
    quint32 type = reg::REG_NONE;
    QByteArray bytes; // exactly as stored; a text includes its zero byte

    static RegistryValue text(const QString &value);
    static RegistryValue number(quint32 value);
};

class Registry
{
public:
    using Key = quint32;

    virtual ~Registry() = default;
    // Opens the key `keyName` below `root` for reading; on success `*key` is
    // a handle for queryValue and closeKey.
    virtual long openKey(quint32 root, const QString &keyName, Key *key) = 0;
    // Reads the value `valueName` of an open key into `buffer`, at most
    // `*size` bytes (the buffer's capacity on entry). On success `*type` is
    // the value's type and `*size` the number of bytes written; a value
    // longer than the capacity gives reg::MoreData and leaves the buffer.
    virtual long queryValue(Key key, const QString &valueName, quint32 *type, QByteArray &buffer,
                            quint32 *size) = 0;
    // Lets go of a key. Closing a handle that is not open does nothing.
    virtual void closeKey(Key key) = 0;

    // A key path in the form both stores index by: lower case, "/" between
    // the keys, no leading or trailing separator.
    static QString normalizedKeyPath(const QString &path);

protected:
    // The common last step of queryValue: copies `value` into the caller's
    // buffer when it fits.
    static long copyValue(const RegistryValue &value, quint32 *type, QByteArray &buffer, quint32 *size);
};
