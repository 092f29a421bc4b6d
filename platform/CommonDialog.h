#pragma once

#include "platform/Dialogs.h"

// The one dialog object a note window keeps. Its members outlive each use, and
// the commands rely on that: FileName is the current file's path, and the font
// command's title and flags carry over to the next file dialog.
//
// Each Show... returns false only when the user cancelled *and* CancelError
// is set, which is the caller's cue to leave by its error path. With
// CancelError unset a cancel returns true and leaves FileName as it was.
class CommonDialog
{
public:
    explicit CommonDialog(Dialogs &dialogs) : m_dialogs(dialogs) { }

    bool CancelError = false;
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString FileTitle;
    QString DialogTitle;
    int Flags = 0;

    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    OleColor Color = 0;

    bool ShowOpen();
    bool ShowSave();
    bool ShowFont();
    bool ShowColor();

    // Whether the last Show... was cancelled by the user.
    bool lastCancelled() const { return m_lastCancelled; }

private:
    bool finish(bool accepted);
    bool acceptFile(const std::optional<QString> &path);

    Dialogs &m_dialogs;
    bool m_lastCancelled = false;
};
