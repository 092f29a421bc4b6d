#include "platform/qt/QtSettingsStore.h"

#include <QSettings>

namespace {
// Each call opens the file and lets it go again: nothing is held between
// commands, and two running copies see each other's last write.

QString path(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

void QtSettingsStore::SaveSetting(const QString &application, const QString &section,
                                  const QString &key, const QString &value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"),
                application);
    s.setValue(path(section, key), value);
    s.sync();
}

QString QtSettingsStore::GetSetting(const QString &application, const QString &section,
                                    const QString &key, const QString &defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"),
                application);
    const QVariant v = s.value(path(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}
