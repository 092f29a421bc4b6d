#include "window/scrivlet.h"

#include "app/SettingsKeys.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/RichTextBox.h"

#include <QAction>
#include <QTextCursor>

namespace {
const QString kFontDialogTitle = QStringLiteral("Scrivlet: Font");
const QString kFontDialogFace = QStringLiteral("Arial Narrow");
// Screen and printer fonts (1 | 2), with the effects: strike-out, underline
// and colour (0x100).
constexpr int kFontDialogFlags = 259;

// Groups the changes made while it lives into one step of the note's undo.
class OneUndoStep
{
public:
    explicit OneUndoStep(RichTextBox &box) : m_cursor(box.textCursor()) { m_cursor.beginEditBlock(); }
    ~OneUndoStep() { m_cursor.endEditBlock(); }
    OneUndoStep(const OneUndoStep &) = delete;
    OneUndoStep &operator=(const OneUndoStep &) = delete;

private:
    QTextCursor m_cursor;
};
} // namespace

// The font dialog always opens on the note's face; its other values are what
// the shared dialog kept from its last use. A cancel ends the command with
// nothing changed, and CancelError stays set for whoever uses the dialog next.
void scrivlet::mnuFormatFont_Click()
{
    CommonDialog1.CancelError = true;
    CommonDialog1.DialogTitle = kFontDialogTitle;
    CommonDialog1.FontName = kFontDialogFace;
    CommonDialog1.Flags = kFontDialogFlags;
    if (!CommonDialog1.ShowFont())
        return;
    {
        OneUndoStep step(*qtext);
        qtext->setSelFontName(CommonDialog1.FontName);
        qtext->setSelFontSize(CommonDialog1.FontSize);
        qtext->setSelBold(CommonDialog1.FontBold);
        qtext->setSelItalic(CommonDialog1.FontItalic);
        qtext->setSelUnderline(CommonDialog1.FontUnderline);
        qtext->setSelColor(CommonDialog1.Color);
        qtext->setSelStrikeThru(CommonDialog1.FontStrikethru);
    }
    showSelectionFormat();
}

// A toggle reads the selection's value and writes back its opposite. A
// selection that mixes both has no value to turn over, so it stays as it is.
void scrivlet::toggleBold()
{
    if (const auto bold = qtext->SelBold())
        qtext->setSelBold(!*bold);
    showSelectionFormat();
}

void scrivlet::toggleItalic()
{
    if (const auto italic = qtext->SelItalic())
        qtext->setSelItalic(!*italic);
    showSelectionFormat();
}

void scrivlet::toggleUnderline()
{
    if (const auto underline = qtext->SelUnderline())
        qtext->setSelUnderline(!*underline);
    showSelectionFormat();
}

// Selected Text of Encrypt/Decrypt waits for the first selection of two
// characters or more, and then stays available for the life of the window.
void scrivlet::qtext_SelChange()
{
    QAction *selectedText = action(QStringLiteral("mnuEnSel"));
    // The selection's length in the note's characters is its text's length,
    // without copying out a selection that may be the whole note.
    if (!selectedText->isEnabled() && qtext->SelLength() > 1)
        selectedText->setEnabled(true);
    showSelectionFormat();
}

// The buttons show pressed only where the whole selection has the attribute;
// a mix shows released.
void scrivlet::showSelectionFormat()
{
    action(QStringLiteral("bold"))->setChecked(qtext->SelBold() == true);
    action(QStringLiteral("italic"))->setChecked(qtext->SelItalic() == true);
    action(QStringLiteral("underline"))->setChecked(qtext->SelUnderline() == true);
}

void scrivlet::mnuNoteColChange_Click()
{
    CommonDialog1.CancelError = true;
    if (!CommonDialog1.ShowColor())
        return;
    writeSetting(platform().settings, keys::NoteColour, QString::number(CommonDialog1.Color));
    qtext->setBackColor(CommonDialog1.Color);
    CommonDialog1.CancelError = false;
}

void scrivlet::mnuNoteColRes_Click()
{
    const int answer = platform().messageBox.show(QStringLiteral("Restore default note backgroud?"),
                                                  mb::OKCancel | mb::Question, QStringLiteral("Options"));
    if (answer != mb::OK)
        return;
    writeSetting(platform().settings, keys::NoteColour, QString::fromLatin1(keys::NoteColour.defaultValue));
    qtext->setBackColor(kDefaultNoteColour);
}
