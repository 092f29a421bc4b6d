/*
 * The program's clipboard is the system clipboard through Qt, holding plain text only.
 */
#pragma once

#include "platform/Clipboard.h"

class QtClipboard : public Clipboard
{
public:
    void Clear() override;
    void SetText(const QString &text) override;
    QString GetText() override;
};
