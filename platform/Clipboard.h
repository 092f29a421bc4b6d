#pragma once

#include <QString>

// The system clipboard, in its plain text form only.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const QString &text) = 0;
    // The clipboard's text; empty when it holds no text (only a picture, say).
    virtual QString GetText() = 0;
};
