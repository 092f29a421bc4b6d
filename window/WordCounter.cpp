#include "window/WordCounter.h"

#include "platform/RichTextBox.h"
#include "window/CountWords.h"

#include <QLoggingCategory>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

Q_LOGGING_CATEGORY(lcWordCounter, "scrivlet.wordcounter", QtWarningMsg)

namespace {
constexpr char16_t kBlank = u' ';

// A paragraph break is CR LF in the note's text, and so is every other block
// boundary (the frame marks around a table and its cells): cells read as
// paragraphs. Only the document's final character is none.
int noteLengthOfSeparator(QChar separator)
{
    return RichTextBox::isBlockBoundary(separator) ? 2 : 1;
}
} // namespace

WordCounter::WordCounter(QObject *parent) : QObject(parent)
{ }

void WordCounter::follow(QTextDocument *document)
{
    if (document == m_document && m_document)
        return;
    disconnect(m_connection);
    m_document = document;
    if (document)
        m_connection = connect(document, &QTextDocument::contentsChange, this, &WordCounter::contentsChange);
    countWhole();
}

WordCounter::BlockShare WordCounter::shareOf(const QTextBlock &block) const
{
    const QChar separator = m_document->characterAt(block.position() + block.length() - 1);
    return shareOf(block.length(), block.text(), separator);
}

WordCounter::BlockShare WordCounter::shareOf(int length, QStringView text, QChar separator)
{
    BlockShare share;
    share.length = length;
    share.characters = int(text.size()) + noteLengthOfSeparator(separator);
    // The break before the block is not a blank, so a word at its very start
    // began earlier; the break after it starts a word after a final blank.
    share.words = countWordStarts(text, false) + ((!text.isEmpty() && text.back() == kBlank) ? 1 : 0);
    return share;
}

void WordCounter::countWhole()
{
    ++m_wholeCounts;
    m_blocks.clear();
    m_length = m_characters = m_words = 0;
    if (!m_document)
        return;
    m_blocks.reserve(size_t(m_document->blockCount()));
    // One copy of the whole text, read block by block in place: a loaded
    // note has tens of thousands of blocks, and asking each for its own text
    // and separator costs more than the counting.
    const QString whole = m_document->toRawText();
    for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next()) {
        const qsizetype start = b.position();
        const qsizetype end = start + b.length() - 1; // where the separator is
        const BlockShare s = end < whole.size() ? shareOf(
                                 b.length(), QStringView(whole).sliced(start, end - start), whole.at(end))
                                                : shareOf(b);
        m_blocks.push_back(s);
        m_length += s.length;
        m_characters += s.characters;
        m_words += s.words;
    }
}

bool WordCounter::inStep() const
{
    return m_blocks.size() == size_t(m_document->blockCount()) && m_length == m_document->characterCount();
}

void WordCounter::contentsChange(int position, int removed, int added)
{
    if (!m_document)
        return;
    QTextDocument *doc = m_document;
    // Everything before `position` is as it was, so the block holding it has
    // the same number before and after. Everything after the new text is as
    // it was too: the blocks after the one holding the new text's end are the
    // old blocks after the old text's end, shifted by the change in number.
    const int lastPosition = doc->characterCount() - 1;
    const int from = std::clamp(position, 0, lastPosition);
    const int to = std::clamp(position + std::max(0, added), from, lastPosition);
    const QTextBlock firstBlock = doc->findBlock(from);
    const QTextBlock lastBlock = doc->findBlock(to);
    const int oldCount = int(m_blocks.size());
    const int first = firstBlock.blockNumber();
    const int lastNew = lastBlock.blockNumber();
    const int lastOld = lastNew + (oldCount - doc->blockCount());
    const auto keptLengthMatches = [&](int oldIndex, const QTextBlock &now) {
        return !now.isValid()
               || (oldIndex >= 0 && oldIndex < oldCount && m_blocks[size_t(oldIndex)].length == now.length());
    };
    if (first < 0 || lastOld < first || lastOld >= oldCount
        || !keptLengthMatches(first - 1, firstBlock.previous())
        || !keptLengthMatches(lastOld + 1, lastBlock.next())) {
        qCDebug(lcWordCounter) << "change" << position << removed << added
                               << "does not match the kept blocks; counting the whole note";
        countWhole();
        return;
    }

    for (int i = first; i <= lastOld; ++i) {
        const BlockShare &s = m_blocks[size_t(i)];
        m_length -= s.length;
        m_characters -= s.characters;
        m_words -= s.words;
    }
    const int oldSpan = lastOld - first + 1;
    const int newSpan = lastNew - first + 1;
    const auto at = m_blocks.begin() + first;
    if (newSpan > oldSpan)
        m_blocks.insert(at + oldSpan, size_t(newSpan - oldSpan), BlockShare{});
    else if (newSpan < oldSpan)
        m_blocks.erase(at + newSpan, at + oldSpan);
    auto out = m_blocks.begin() + first;
    for (QTextBlock b = firstBlock;; b = b.next(), ++out) {
        *out = shareOf(b);
        m_length += out->length;
        m_characters += out->characters;
        m_words += out->words;
        if (b == lastBlock)
            break;
    }
    if (!inStep()) {
        qCDebug(lcWordCounter) << "counts out of step after" << position << removed << added;
        countWhole();
    }
}

int WordCounter::words()
{
    if (!m_document)
        return 0;
    if (!inStep())
        countWhole();
    qint64 words = m_words;
    // The whole text starts after "a blank": a word at the very start counts,
    // and so does the first break when the first line is empty.
    const QTextBlock firstBlock = m_document->firstBlock();
    if (firstBlock.length() > 1)
        words += m_document->characterAt(0) != QChar(kBlank) ? 1 : 0;
    else
        words += m_document->blockCount() > 1 ? 1 : 0;
    // The last block has no break after it.
    const QTextBlock lastBlock = m_document->lastBlock();
    if (lastBlock.length() > 1
        && m_document->characterAt(lastBlock.position() + lastBlock.length() - 2) == QChar(kBlank))
        --words;
    return int(words);
}

int WordCounter::characters()
{
    if (!m_document)
        return 0;
    if (!inStep())
        countWhole();
    // The document's final paragraph mark is no break in the note's text.
    return int(m_characters
               - noteLengthOfSeparator(m_document->characterAt(m_document->characterCount() - 1)));
}
