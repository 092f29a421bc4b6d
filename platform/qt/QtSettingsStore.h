#pragma once

#include "platform/SettingsStore.h"

// One INI file per application name, one group per section, under the
// user's configuration folder: ~/.config/scrivlet-gold/<application>.ini.
//
// Writing a key to disk takes a lock file that is flushed to the disk, which
// can cost tens of milliseconds on a busy machine; the program's start writes
// two keys before its first window shows. So a write is handed to one
// writer thread and SaveSetting returns at once. The keys reach the file in
// the order they were saved; until one is there, every store in the program
// reads back the value saved. flush() waits until every saved key is in its
// file; destroying a store flushes.
class QtSettingsStore : public SettingsStore
{
public:
    QtSettingsStore() = default;
    QtSettingsStore(const QtSettingsStore &) = delete;
    QtSettingsStore &operator=(const QtSettingsStore &) = delete;
    ~QtSettingsStore() override;

    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override;
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) override;

    static void flush();
};
