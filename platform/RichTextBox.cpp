#include "platform/RichTextBox.h"

#include "platform/TextListLabel.h"
#include "platform/Timing.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <vector>

namespace {
constexpr QChar kParagraph = QChar::ParagraphSeparator; // U+2029
constexpr QChar kLine = QChar::LineSeparator;           // U+2028
constexpr QChar kVerticalTab = QChar(0x0B);
constexpr QChar kFrameStart = QChar(0xFDD0); // a table's start, and that of each of its cells
constexpr QChar kFrameEnd = QChar(0xFDD1);   // a table's end

// What the note hands out for a drag (and the clipboard): plain text for
// everyone, and for a drop back into the same note the passage itself, with
// its pictures and formatting.
class NotePassage : public QMimeData
{
public:
    QTextDocumentFragment passage;
    QPointer<const RichTextBox> origin;
};

QFont noteFont()
{
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(10);
    return f;
}
} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    QFont widgetFont(QStringLiteral("Arial Narrow"));
    widgetFont.setPointSizeF(9.75);
    setFont(widgetFont);
    document()->setDefaultFont(noteFont());
    // Default tab stops every half inch, as the note's RTF declares
    // (\deftab720) and other readers show it; documents loaded later take
    // this text option over from the note's own.
    setTabStopDistance(kDefaultTabStopPixels);
    setBackColor(kDefaultNoteColour);
    hookDocument();
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noteCursorMoved);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noteCursorMoved);
}

void RichTextBox::hookDocument()
{
    // textChanged follows the current document, also after setDocument.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_swapping)
            emit Change();
    });
}

void RichTextBox::noteCursorMoved()
{
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

bool RichTextBox::isBlockBoundary(QChar ch)
{
    return ch == kParagraph || ch == kFrameStart || ch == kFrameEnd;
}

QString RichTextBox::toNoteText(QString text)
{
    // One pass that grows the string only where a paragraph break becomes
    // CR LF.
    qsizetype breaks = 0;
    for (QChar ch : std::as_const(text))
        if (isBlockBoundary(ch))
            ++breaks;
    if (breaks == 0) {
        text.replace(kLine, kVerticalTab);
        return text;
    }
    QString out;
    out.reserve(text.size() + breaks);
    for (QChar ch : std::as_const(text)) {
        if (isBlockBoundary(ch))
            out += QLatin1String("\r\n");
        else if (ch == kLine)
            out += kVerticalTab;
        else
            out += ch;
    }
    return out;
}

QString RichTextBox::toDocumentText(const QString &noteText)
{
    // CR LF, a lone CR and a lone LF each end a paragraph.
    QString out;
    out.reserve(noteText.size());
    for (qsizetype i = 0; i < noteText.size(); ++i) {
        const QChar ch = noteText.at(i);
        if (ch == QLatin1Char('\r')) {
            if (i + 1 < noteText.size() && noteText.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else if (ch == kVerticalTab) {
            out += kLine;
        } else {
            out += ch;
        }
    }
    return out;
}

QString RichTextBox::Text() const
{
    return toNoteText(document()->toRawText());
}

QString RichTextBox::PrintText() const
{
    // Block by block, as Text counts them: each boundary (a paragraph break
    // or a table's or cell's edge) lies between two blocks.
    QString raw;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            raw += kParagraph;
        if (b.textList())
            raw += textListLabel(b) + QLatin1Char('\t');
        raw += b.text();
    }
    return toNoteText(raw);
}

void RichTextBox::setText(const QString &text)
{
    QTextCursor c(document());
    c.beginEditBlock();
    c.movePosition(QTextCursor::Start);
    const QTextCharFormat first = c.charFormat();
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setCharFormat(first);
    c.insertText(toDocumentText(text), first);
    c.endEditBlock();
    setTextCursor(c);
}

int RichTextBox::toNotePosition(int documentPosition) const
{
    const QTextBlock block = document()->findBlock(documentPosition);
    return documentPosition + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int RichTextBox::toDocumentPosition(int notePosition) const
{
    const QTextDocument *doc = document();
    if (notePosition <= 0)
        return 0;
    // The block whose first note position is the last one not after
    // notePosition: block b starts at note position position(b) + b.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= notePosition)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int pos = notePosition - lo;
    // Past the end of the block's text is the break itself, or beyond it:
    // the LF half of a CR LF counts as after the break.
    const int blockEnd = block.position() + block.length() - 1;
    if (pos > blockEnd)
        return std::min(blockEnd + 1, doc->characterCount() - 1);
    return pos;
}

int RichTextBox::SelStart() const
{
    return toNotePosition(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(start));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return toNotePosition(c.selectionEnd()) - toNotePosition(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = SelStart();
    c.setPosition(toDocumentPosition(start));
    c.setPosition(toDocumentPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    // From the blocks rather than QTextCursor::selectedText, which gives
    // nothing for a selection that crosses table cells.
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    QString raw;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        const QString text = b.text();
        const int from = std::max(start, b.position()) - b.position();
        const int to = std::min(end, b.position() + b.length()) - b.position();
        raw += QStringView(text).mid(from, std::min(to, int(text.size())) - from);
        if (to > text.size())
            raw += kParagraph; // the block's break is selected
    }
    return toNoteText(raw);
}

bool RichTextBox::selectionCrossesCells() const
{
    // It does when a frame mark (a table's or a cell's edge) lies inside it.
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        const int breakAt = b.position() + b.length() - 1;
        if (breakAt < start || breakAt >= end)
            continue;
        const QChar mark = document()->characterAt(breakAt);
        if (mark == kFrameStart || mark == kFrameEnd)
            return true;
    }
    return false;
}

void RichTextBox::rewriteSelectionByParagraph(const std::function<QString(QString)> &rewrite)
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    std::vector<std::pair<int, int>> parts; // each block's selected text, without its break
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        const int from = std::max(start, b.position());
        const int to = std::min(end, b.position() + b.length() - 1);
        if (to > from)
            parts.emplace_back(from, to);
    }
    QTextCursor edit(document());
    edit.beginEditBlock();
    int newEnd = end;
    // Last to first, so that the positions of the parts before stay as they were.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        QTextCursor part(document());
        part.setPosition(it->first);
        part.setPosition(it->second, QTextCursor::KeepAnchor);
        setTextCursor(part);
        const int before = document()->characterCount();
        setSelTextKeepingPictures(rewrite(SelText()));
        newEnd += document()->characterCount() - before;
    }
    edit.endEditBlock();
    QTextCursor after(document());
    after.setPosition(start);
    after.setPosition(std::clamp(newEnd, start, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(after);
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertText(toDocumentText(text));
    c.endEditBlock();
    setTextCursor(c);
}

void RichTextBox::setSelTextKeepingPictures(const QString &text)
{
    QTextCursor c = textCursor();
    QList<QTextFormat> pictures;
    for (QTextBlock b = document()->findBlock(c.selectionStart());
         b.isValid() && b.position() < c.selectionEnd(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() >= c.selectionEnd() || f.position() + f.length() <= c.selectionStart())
                continue;
            // Neighbouring pictures of one image share a fragment: one
            // format for each of its object characters inside the selection.
            if (f.charFormat().isImageFormat()) {
                const int from = std::max(f.position(), c.selectionStart());
                const int to = std::min(f.position() + f.length(), c.selectionEnd());
                for (int i = from; i < to; ++i)
                    pictures << f.charFormat();
            }
        }
    }
    if (pictures.isEmpty()) {
        setSelText(text);
        return;
    }
    c.beginEditBlock();
    c.removeSelectedText();
    const QStringList pieces = text.split(QChar::ObjectReplacementCharacter);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        c.insertText(toDocumentText(pieces[i]));
        if (i + 1 < pieces.size()) {
            if (i < pictures.size())
                c.insertImage(pictures[i].toImageFormat());
            else
                c.insertText(QString(QChar::ObjectReplacementCharacter));
        }
    }
    c.endEditBlock();
    setTextCursor(c);
}

template <typename Get>
auto RichTextBox::uniformFormat(Get get) const -> std::optional<decltype(get(QTextCharFormat()))>
{
    using Value = decltype(get(QTextCharFormat()));
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    std::optional<Value> seen;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const Value v = get(f.charFormat());
            if (seen && !(*seen == v))
                return std::nullopt;
            seen = v;
        }
    }
    if (!seen)
        return get(c.charFormat());
    return seen;
}

std::optional<bool> RichTextBox::SelBold() const
{
    return uniformFormat([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return uniformFormat([](const QTextCharFormat &f) { return f.fontItalic(); });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return uniformFormat([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return uniformFormat([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return uniformFormat([this](const QTextCharFormat &f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? document()->defaultFont().family() : families.first();
    });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return uniformFormat([this](const QTextCharFormat &f) {
        return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                         : document()->defaultFont().pointSizeF();
    });
}

std::optional<OleColor> RichTextBox::SelColor() const
{
    return uniformFormat([](const QTextCharFormat &f) {
        return f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color()) : OleColor(0);
    });
}

void RichTextBox::mergeFormat(const QTextCharFormat &format)
{
    mergeCurrentCharFormat(format);
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeFormat(f);
}

void RichTextBox::setSelFontName(const QString &name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeFormat(f);
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

void RichTextBox::setSelColor(OleColor colour)
{
    QTextCharFormat f;
    f.setForeground(toQColor(colour));
    mergeFormat(f);
}

void RichTextBox::setBackColor(OleColor colour)
{
    m_backColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(colour));
    setPalette(p);
}

QTextDocument *RichTextBox::createNoteDocument() const
{
    auto *doc = new QTextDocument;
    doc->setDefaultFont(document()->defaultFont());
    doc->setDocumentMargin(document()->documentMargin());
    doc->setDefaultTextOption(document()->defaultTextOption());
    return doc;
}

void RichTextBox::replaceDocument(QTextDocument *fresh)
{
    // The editor deletes the document it made itself; one we handed it
    // earlier is ours to delete.
    QPointer<QTextDocument> old = document();
    fresh->setParent(this);
    // One Change for the whole swap, after it.
    m_swapping = true;
    setDocument(fresh);
    timing::mark("open-swapped");
    m_swapping = false;
    if (old && old->parent() == this)
        delete old.data();
    moveCursor(QTextCursor::Start);
    m_lastAnchor = m_lastPosition = -1;
    noteCursorMoved();
    emit Change();
}

bool RichTextBox::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(ke->keyCombination());
        for (const QKeySequence &k : std::as_const(m_reserved)) {
            if (k.matches(pressed) == QKeySequence::ExactMatch) {
                // Not accepting the override lets the window's shortcut have it.
                e->ignore();
                return true;
            }
        }
    }
    return QTextEdit::event(e);
}

QStringList RichTextBox::pictureFiles(const QMimeData *source)
{
    // Only a drop made wholly of local picture files counts; anything else
    // comes in as its text.
    if (!source->hasUrls())
        return {};
    QStringList files;
    const QList<QUrl> urls = source->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            return {};
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isFile() || QImageReader::imageFormat(path).isEmpty())
            return {};
        files << path;
    }
    return files;
}

void RichTextBox::dropEvent(QDropEvent *e)
{
    m_dropping = true;
    QTextEdit::dropEvent(e);
    m_dropping = false;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && (source->hasText() || !pictureFiles(source).isEmpty());
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor c = textCursor();
    // A passage moved (or copied) within the note by the mouse is the same
    // document's content: it keeps its pictures and formatting, as a move
    // should. From anywhere else, and by paste, text comes in plain.
    if (const auto *own = dynamic_cast<const NotePassage *>(source);
        m_dropping && own && own->origin == this) {
        c.insertFragment(own->passage);
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    const QStringList pictures = pictureFiles(source);
    if (!pictures.isEmpty()) {
        // Wide pictures are shown at the note's width (less the scroll bar a
        // tall picture brings); the document keeps the whole image.
        const int scrollBar = verticalScrollBar()->isVisible()
                                  ? 0
                                  : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int room = std::max(16,
                                  viewport()->width() - scrollBar - 2 * int(document()->documentMargin()));
        c.beginEditBlock();
        for (const QString &path : pictures) {
            const QImage image(path);
            if (image.isNull())
                continue;
            const QString name = QUrl::fromLocalFile(path).toString();
            document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat picture;
            picture.setName(name);
            if (image.width() > room) {
                picture.setWidth(room);
                picture.setHeight(double(image.height()) * room / image.width());
            }
            c.insertImage(picture);
        }
        c.endEditBlock();
    } else if (source->hasText()) {
        c.insertText(toDocumentText(source->text()));
    } else {
        return;
    }
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    auto *data = new NotePassage;
    data->passage = textCursor().selection();
    data->origin = this;
    QString text = data->passage.toPlainText();
    // Pictures have no plain text.
    text.remove(QChar::ObjectReplacementCharacter);
    data->setText(text);
    return data;
}
