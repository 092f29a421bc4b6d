#pragma once

#include <QDeadlineTimer>
#include <QFont>
#include <QHash>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QVariant>

#include <vector>

class QTextDocument;
class QTextObject;
class QTextTable;

namespace notes {

// What a note's RTF is written from, taken out of a document quickly: its
// blocks with their formats, each block's runs of text with theirs, the
// pictures the runs name, and the default font. Taking it copies the text
// into one string and the document's table of formats once; it is many times cheaper
// than cloning the document (which rebuilds it through a document fragment).
//
// A snapshot holds no QObject: it may be taken on the user-interface thread
// and turned back into a document on another thread, which the editor's own
// document may not be read from.
struct NoteSnapshot
{
    struct Run
    {
        int position; // into `text`
        int length;
        int format; // into `formats`
    };
    struct Block
    {
        int format;     // into `formats`: the block's format
        int charFormat; // and its character format
        std::vector<Run> runs;
        int list = -1;  // into `lists`, or none
        int table = -1; // into `tables`: the innermost table the block is in, or none
        int row = 0;    // and its cell there
        int column = 0;
    };
    // A table's shape: the document's formats name their table, list or
    // cell by the object it is in that document, so a document built again
    // must make its own tables and lists.
    struct Cell
    {
        int row, column, rowSpan, columnSpan;
        int format; // into `formats`
    };
    struct Table
    {
        int format; // into `formats`
        int rows, columns;
        std::vector<Cell> cells; // every cell that is not covered by another
        int parent = -1;         // the table whose cell holds this one, or none
        int parentRow = 0;
        int parentColumn = 0;
    };

    QFont defaultFont;
    QString text;               // the runs' text, one after another
    QList<QTextFormat> formats; // the document's formats, taken whole
    std::vector<Block> blocks;
    std::vector<int> lists; // each list's format, into `formats`
    std::vector<Table> tables;
    QHash<QString, QVariant> images; // picture name → image resource

    static NoteSnapshot take(const QTextDocument &doc);

    // Taking a snapshot a slice at a time (below).
    class Taking;

    // Fills `doc` (fresh and empty) with the snapshot.
    void fill(QTextDocument &doc) const;
    bool isEmpty() const;
};

// Taking a snapshot a slice at a time, so that a large note never holds
// the user-interface thread for long. Valid only while `doc` does not
// change: a change means starting again.
class NoteSnapshot::Taking
{
public:
    explicit Taking(const QTextDocument &doc);
    // Goes on until done (true) or until `deadline` has passed (false).
    bool step(QDeadlineTimer deadline);
    NoteSnapshot result() { return std::move(m_snapshot); }

private:
    void startBlock();
    int tableIndex(const QTextTable *table);
    const QTextDocument &m_doc;
    NoteSnapshot m_snapshot;
    QTextBlock m_block;
    QTextBlock::iterator m_fragment;
    bool m_hasFrames;                          // only then is a block's table worth looking for
    QHash<const QTextObject *, int> m_objects; // list or table → its index in the snapshot
};

} // namespace notes
