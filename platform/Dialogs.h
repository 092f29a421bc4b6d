#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <optional>

// What the font dialog offers and gives back.
struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    OleColor color = 0;

    bool operator==(const FontChoice &) const = default;
};

// A request for a file dialog. `filter` is in the classic form
// "label|pattern|label|pattern"; `filterIndex` counts from 1.
struct FileRequest
{
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName; // proposed name or path
    int flags = 0;
};

// The modal system dialogs. Each returns no value when the user cancelled.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual std::optional<QString> openFile(const FileRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest &request) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial, const QString &title,
                                                 int flags) = 0;
    virtual std::optional<OleColor> chooseColor(OleColor initial, const QString &title, int flags) = 0;
};
