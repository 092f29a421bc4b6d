#pragma once

#include "platform/MessageBox.h"

// Message boxes as QMessageBox, parented to the window that is active.
class QtMessageBox : public MessageBox
{
public:
    int show(const QString &prompt, int style, const std::optional<QString> &title) override;
};
