#pragma once

#include <QString>

// The per-user store of short texts: application -> section -> key -> value.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual void SaveSetting(const QString &application, const QString &section, const QString &key,
                             const QString &value) = 0;
    // The stored text, or `defaultValue` when the key is missing.
    virtual QString GetSetting(const QString &application, const QString &section, const QString &key,
                               const QString &defaultValue = {}) = 0;
};
