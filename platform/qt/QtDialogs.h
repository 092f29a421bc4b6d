#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

// The system dialogs as Qt's own dialogs.
class QtDialogs : public Dialogs
{
public:
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> saveFile(const FileRequest &request) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial, const QString &title, int flags) override;
    std::optional<OleColor> chooseColor(OleColor initial, const QString &title, int flags) override;

    // "label|pattern|label|pattern" as Qt name filters. The label is shown as
    // it is; the pattern (trimmed) is what matches.
    static QStringList nameFilters(const QString &classicFilter);
};
