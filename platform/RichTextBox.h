#pragma once

#include "platform/OleColor.h"

#include <QKeySequence>
#include <QList>
#include <QTextEdit>
#include <functional>
#include <optional>

class QTextDocument;

// The note box: a QTextEdit seen the way the note window's commands expect a
// rich text box to be seen.
//
// - Text and SelText use CR LF for a paragraph break and VT (0x0B) for a line
//   break inside a paragraph.
// - Positions (SelStart, SelLength) count a paragraph break as two
//   characters, as the text does; toNotePosition and toDocumentPosition
//   translate between these positions and QTextDocument's.
// - A table reads as paragraphs: the start of the table and of each cell and
//   the end of the table are paragraph breaks (CR LF, two positions), cells
//   in order row by row, a cell's own paragraphs among them, and a table in
//   a cell the same way in its place among them. A note that
//   starts or ends with a table has an empty paragraph before or after it
//   (QTextDocument keeps one there).
// - A list item's label (bullet or number) is drawn by its list and is not
//   part of Text, SelText, the positions or the counts; the cipher leaves
//   it alone. Printing prints PrintText: Text with each item's label (its
//   number as drawn, a bullet as a bullet character) and a tab before the
//   item's text, so cells come out as lines. The cipher rewrites a passage across cells cell by
//   cell (rewriteSelectionByParagraph), so the table keeps its shape.
// - SelBold and its siblings answer no value when the selection mixes both.
// - A note file is read into a document of its own off-screen
//   (createNoteDocument) and swapped in whole (replaceDocument), so that a
//   refused file leaves the note untouched.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Half an inch (720 twips) in logical pixels at 96 per inch.
    static constexpr qreal kDefaultTabStopPixels = 48;

    QString Text() const;
    // Text as it shows on paper: list items with their labels.
    QString PrintText() const;
    void setText(const QString &text);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    // As setSelText, but the pictures of the selection survive: each object
    // character (U+FFFC) of `text` takes back, in order, a picture that was
    // selected. For rewriting a passage in place.
    void setSelTextKeepingPictures(const QString &text);
    // Whether the selection runs out of a table or from one cell into another.
    bool selectionCrossesCells() const;
    // Rewrites the selection paragraph by paragraph (each one's selected
    // text, its pictures kept), so that the breaks between them, and with
    // them a table's cells, stay where they are. One undo step.
    void rewriteSelectionByParagraph(const std::function<QString(QString)> &rewrite);

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    std::optional<OleColor> SelColor() const;
    void setSelColor(OleColor colour);

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor colour);

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }

    // Replaces the whole note with a finished document in one step, so that
    // the editor lays it out lazily. Takes ownership.
    void replaceDocument(QTextDocument *fresh);
    // A document set up like the note's own (default font, margins), for
    // filling off-screen.
    QTextDocument *createNoteDocument() const;

    int toNotePosition(int documentPosition) const;
    int toDocumentPosition(int notePosition) const;

    // Keys that belong to the window's menu even while the note has the
    // focus; the editor's own bindings for them (Shift+Del cuts under some
    // platforms, for one) give way.
    void setReservedShortcuts(const QList<QKeySequence> &keys) { m_reserved = keys; }

    // Whether a character of the document's raw text ends a block: a
    // paragraph break, or the mark at a table's or a cell's edge. Each reads
    // as CR LF in the note's text.
    static bool isBlockBoundary(QChar ch);

    // The note text in our form from a document range, and back.
    static QString toNoteText(QString documentText);
    static QString toDocumentText(const QString &noteText);

signals:
    // Follows every change of the content.
    void Change();
    // Follows every change of the selection or of the caret's position.
    void SelChange();

protected:
    bool event(QEvent *e) override;
    // Text comes in and goes out plain, whether by the keyboard, the mouse
    // (drag and drop, the X11 selection) or the clipboard; it takes the
    // formatting of the place where it lands. Picture files dropped from a
    // file manager come in as pictures, and a passage dragged within the
    // note keeps its pictures and formatting.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *e) override;

private:
    template <typename Get>
    auto uniformFormat(Get get) const -> std::optional<decltype(get(QTextCharFormat()))>;
    void mergeFormat(const QTextCharFormat &format);
    void hookDocument();
    void noteCursorMoved();
    static QStringList pictureFiles(const QMimeData *source);

    OleColor m_backColor = kDefaultNoteColour;
    QList<QKeySequence> m_reserved;
    bool m_swapping = false;
    bool m_dropping = false;
    int m_lastAnchor = -1;
    int m_lastPosition = -1;
};
