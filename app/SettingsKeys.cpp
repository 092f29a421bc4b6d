/*
 * Every read and write goes through a SettingKey, whose UTF-8 fields become the store's strings,
 * so a missing key reads as the key's own default.
 */
#include "app/SettingsKeys.h"

#include "platform/SettingsStore.h"

QString readSetting(SettingsStore &store, const SettingKey &key)
{
    return store.GetSetting(QString::fromUtf8(key.application), QString::fromUtf8(key.section),
                            QString::fromUtf8(key.key), QString::fromUtf8(key.defaultValue));
}

void writeSetting(SettingsStore &store, const SettingKey &key, const QString &value)
{
    store.SaveSetting(QString::fromUtf8(key.application), QString::fromUtf8(key.section),
                      QString::fromUtf8(key.key), value);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool readBoolean(SettingsStore &store, const SettingKey &key)
{
    const QString text = readSetting(store, key).trimmed();
    // The text is trimmed first and matched in any case, so " true " and "TRUE" both read as true.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    // Numbers convert as booleans do: anything but zero is true.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // For example, "-1" reads as true, while "0", "False" and "yes" read as false.
    return isNumber && number != 0;
}

int readNewNoteSetting(SettingsStore &store)
{
    bool ok = false;
    // toShort fails outside -32768..32767 and on empty text, so a stored "70000" or "" also reads
    // as 1.
    const short value = readSetting(store, keys::NewNote).trimmed().toShort(&ok);
    return ok ? value : 1;
}
