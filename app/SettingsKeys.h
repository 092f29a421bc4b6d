#pragma once

#include <QString>

class SettingsStore;

// Every key the program reads or writes, with its place in the store and the
// default a read gives when the key is missing. Nothing else names a key.
struct SettingKey
{
    const char *application;
    const char *section;
    const char *key;
    const char *defaultValue;
};

namespace keys {
inline constexpr SettingKey IAmHere{"Scrivlet Gold", "Info", "I am here", ""};
inline constexpr SettingKey ScrivletPath{"Scrivlet Gold", "Info", "ScrivletPath", ""};
inline constexpr SettingKey NewNote{"Scrivlet Gold", "Settings", "newnote", "1"};
inline constexpr SettingKey DTitle{"Scrivlet Gold", "Settings", "DTitle", "Untitled"};
inline constexpr SettingKey NoteColour{"Scrivlet Gold", "Settings", "NoteColour", "&HC0FFFF"};
inline constexpr SettingKey Twip31{"Scrivlet Gold", "windowsettings", "Twip31", ""};
inline constexpr SettingKey Pack{"Harrowby", "Scrivlet", "pack", "False"};
inline constexpr SettingKey WrenfoldPath{"Harrowby", "Wrenfold", "Path", "No"};
} // namespace keys

QString readSetting(SettingsStore &store, const SettingKey &key);
void writeSetting(SettingsStore &store, const SettingKey &key, const QString &value);

// Booleans are stored as the words True and False.
QString booleanText(bool value);
bool readBoolean(SettingsStore &store, const SettingKey &key);

// "newnote" as a 16-bit whole number. A value that is not a number (only a
// hand-edited store holds one) reads as 1, so the welcome dialog shows.
int readNewNoteSetting(SettingsStore &store);
