#pragma once

#include "platform/SettingsStore.h"

// One INI file per application name, one group per section, under the
// user's configuration folder: ~/.config/scrivlet-gold/<application>.ini.
class QtSettingsStore : public SettingsStore
{
public:
    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override;
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) override;
};
