#pragma once

#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTextDocument>
#include <vector>

class QTextBlock;

// The running word and character counts of a note document, as CountWords and
// the length of the note's plain text (a paragraph break counted as CR LF)
// would give them, kept current without reading the whole text again.
//
// Each block's share is kept, and a change of the document (its
// contentsChange position and lengths) recounts only the blocks it touched.
// A block's share does not depend on its neighbours: a paragraph break is
// never a blank, so words cannot run across it unnoticed. Whatever cannot be
// matched up with what is kept (a document swapped in, a change the document
// did not report) makes the counter start again from the whole document.
class WordCounter : public QObject
{
    Q_OBJECT
public:
    explicit WordCounter(QObject *parent = nullptr);

    // Counts `document` and follows its changes from now on. Following the
    // document already followed changes nothing.
    void follow(QTextDocument *document);
    QTextDocument *document() const { return m_document; }

    int words();
    int characters();

    // How often the counter had to count the whole document (for tests).
    int wholeCounts() const { return m_wholeCounts; }

private:
    struct BlockShare
    {
        int length = 0;     // the block's length in the document, its separator included
        int characters = 0; // in the note's text, the break after it included
        int words = 0;      // word starts inside it and at the break after it
    };

    BlockShare shareOf(const QTextBlock &block) const;
    static BlockShare shareOf(int length, QStringView text, QChar separator);
    void countWhole();
    void contentsChange(int position, int removed, int added);
    bool inStep() const;

    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_connection;
    std::vector<BlockShare> m_blocks;
    qint64 m_length = 0;
    qint64 m_characters = 0;
    qint64 m_words = 0;
    int m_wholeCounts = 0;
};
