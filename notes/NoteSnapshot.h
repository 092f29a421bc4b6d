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
    };

    QFont defaultFont;
    QString text;               // the runs' text, one after another
    QList<QTextFormat> formats; // the document's formats, taken whole
    std::vector<Block> blocks;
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
    const QTextDocument &m_doc;
    NoteSnapshot m_snapshot;
    QTextBlock m_block;
    QTextBlock::iterator m_fragment;
};

} // namespace notes
