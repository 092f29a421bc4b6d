#pragma once

#include "notes/rtf/RtfSink.h"

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <map>
#include <utility>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;

namespace notes::rtf {

// Builds a QTextDocument from what the reader hands on. Meant for a fresh
// document that no widget shows: inserting into a shown one lays out every
// run as it arrives.
class RtfDocumentBuilder : public RtfSink
{
public:
    explicit RtfDocumentBuilder(QTextDocument &doc);
    ~RtfDocumentBuilder() override;

    void text(const QString &text, const RtfCharFormat &format) override;
    void endParagraph(const RtfParaFormat &format) override;
    void picture(const RtfPicture &picture) override;
    void startParagraph(const RtfParaFormat &format) override;
    void endCell(const RtfParaFormat &format) override;
    void endRow(const RtfRowFormat &row) override;
    void finish(const RtfParaFormat &format) override;

    // Cells of a row beyond this many join the last one.
    static constexpr int MaxColumns = 63;
    // A table larger than this goes on in another one.
    static constexpr int MaxCells = 20000;

    static QTextCharFormat charFormat(const RtfCharFormat &format);
    static QTextBlockFormat blockFormat(const RtfParaFormat &format);

private:
    void openBlock();
    void setBlockFormat(const RtfParaFormat &format);
    void enterDepth(int depth);
    void enterCell();
    void openTable();
    void leaveTable();
    void joinList(const RtfParaFormat &format);

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
    bool m_blockPending = false; // a \par was read; its successor opens with the next content
    bool m_blockHasContent = false;
    bool m_finished = false;
    RtfParaFormat m_blockFormat;
    QHash<RtfCharFormat, QTextCharFormat> m_formats;
    int m_pictures = 0;
    bool m_formatKnown = false; // m_blockFormat is that of the cursor's block

    // The tables being filled, outermost first (a nested table sits in a
    // cell of the one before it), the cell the cursor is in, and what ended last.
    struct OpenTable
    {
        QTextTable *table = nullptr;
        int row = 0;
        int column = 0;
        bool cellEnded = false;
        bool rowEnded = false;
        bool inCell = false;
        int widthsSet = 0; // columns whose widths came from \cellx
    };
    std::vector<OpenTable> m_tables;

    std::map<std::pair<int, int>, QTextList *> m_lists; // (list, level) -> its QTextList
};

} // namespace notes::rtf
