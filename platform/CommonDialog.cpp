/*
 * Runs the system dialogs with this object's members as the request and writes the user's choice
 * back into the same members, so the next call starts from the last answer; every Show... ends in
 * finish.
 */
#include "platform/CommonDialog.h"

#include <QFileInfo>

bool CommonDialog::finish(bool accepted)
{
    m_lastCancelled = !accepted;
    // A cancel with CancelError set gives false; a cancel without it gives true, and lastCancelled
    // still tells the two apart.
    return accepted || !CancelError;
}

bool CommonDialog::acceptFile(const std::optional<QString> &path)
{
    if (path) {
        FileName = *path;
        // FileTitle drops the directory: "/notes/a.rtf" gives "a.rtf".
        FileTitle = QFileInfo(*path).fileName();
    }
    return finish(path.has_value());
}

bool CommonDialog::ShowOpen()
{
    return acceptFile(m_dialogs.openFile({DialogTitle, Filter, FilterIndex, FileName, Flags}));
}

bool CommonDialog::ShowSave()
{
    return acceptFile(m_dialogs.saveFile({DialogTitle, Filter, FilterIndex, FileName, Flags}));
}

bool CommonDialog::ShowFont()
{
    const FontChoice initial{FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru, Color};
    const auto choice = m_dialogs.chooseFont(initial, DialogTitle, Flags);
    if (choice) {
        FontName = choice->name;
        FontSize = choice->size;
        FontBold = choice->bold;
        FontItalic = choice->italic;
        FontUnderline = choice->underline;
        FontStrikethru = choice->strikethru;
        Color = choice->color;
    }
    return finish(choice.has_value());
}

bool CommonDialog::ShowColor()
{
    const auto colour = m_dialogs.chooseColor(Color, DialogTitle, Flags);
    if (colour)
        Color = *colour;
    return finish(colour.has_value());
}
