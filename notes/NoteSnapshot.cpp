#include "notes/NoteSnapshot.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace notes {

NoteSnapshot NoteSnapshot::take(const QTextDocument &doc)
{
    Taking taking(doc);
    taking.step(QDeadlineTimer(QDeadlineTimer::Forever));
    return taking.result();
}

NoteSnapshot::Taking::Taking(const QTextDocument &doc) : m_doc(doc)
{
    m_snapshot.defaultFont = doc.defaultFont();
    // The text is gathered run by run, slices apart: one copy of the whole
    // text here would make the first slice as long as several.
    m_snapshot.text.reserve(doc.characterCount());
    m_snapshot.formats = doc.allFormats();
    m_snapshot.blocks.reserve(size_t(doc.blockCount()));
    m_hasFrames = !doc.rootFrame()->childFrames().isEmpty();
    m_block = doc.begin();
    if (m_block.isValid())
        startBlock();
}

void NoteSnapshot::Taking::startBlock()
{
    Block block{m_block.blockFormatIndex(), m_block.charFormatIndex(), {}};
    if (const QTextList *list = m_block.textList()) {
        auto it = m_objects.constFind(list);
        if (it == m_objects.cend()) {
            it = m_objects.insert(list, int(m_snapshot.lists.size()));
            m_snapshot.lists.push_back(list->formatIndex());
        }
        block.list = *it;
    }
    if (m_hasFrames) {
        if (const QTextTable *table = QTextCursor(m_block).currentTable()) {
            block.table = tableIndex(table);
            const QTextTableCell cell = table->cellAt(m_block.position());
            block.row = cell.row();
            block.column = cell.column();
        }
    }
    m_snapshot.blocks.push_back(std::move(block));
    m_fragment = m_block.begin();
}

int NoteSnapshot::Taking::tableIndex(const QTextTable *table)
{
    if (auto it = m_objects.constFind(table); it != m_objects.cend())
        return *it;
    Table shape{table->formatIndex(), table->rows(), table->columns(), {}};
    for (int r = 0; r < shape.rows; ++r) {
        for (int c = 0; c < shape.columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                shape.cells.push_back(
                    Cell{r, c, cell.rowSpan(), cell.columnSpan(), cell.tableCellFormatIndex()});
        }
    }
    // A table in a cell: its frame starts just after a position of that cell.
    if (const auto *outer = qobject_cast<const QTextTable *>(table->parentFrame())) {
        shape.parent = tableIndex(outer);
        const QTextTableCell cell = outer->cellAt(table->firstPosition() - 1);
        shape.parentRow = cell.row();
        shape.parentColumn = cell.column();
    }
    const int index = int(m_snapshot.tables.size());
    m_snapshot.tables.push_back(std::move(shape));
    m_objects.insert(table, index);
    return index;
}

bool NoteSnapshot::Taking::step(QDeadlineTimer deadline)
{
    int sinceCheck = 0;
    while (m_block.isValid()) {
        if (m_fragment.atEnd()) {
            m_block = m_block.next();
            if (m_block.isValid())
                startBlock();
            continue;
        }
        const QTextFragment fragment = m_fragment.fragment();
        ++m_fragment;
        if (fragment.isValid()) {
            const int format = fragment.charFormatIndex();
            const QTextFormat &f = m_snapshot.formats.at(format);
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                if (!m_snapshot.images.contains(name))
                    m_snapshot.images.insert(name, m_doc.resource(QTextDocument::ImageResource, QUrl(name)));
            }
            const int position = int(m_snapshot.text.size());
            m_snapshot.text += fragment.text();
            m_snapshot.blocks.back().runs.push_back(Run{position, fragment.length(), format});
        }
        // Reading the clock is dearer than a run: look now and then.
        if (++sinceCheck == 256) {
            sinceCheck = 0;
            if (deadline.hasExpired())
                return false;
        }
    }
    return true;
}

namespace {

QTextFormat withoutObject(QTextFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// Builds a document block by block, making its tables and lists afresh.
class Filling
{
public:
    Filling(const NoteSnapshot &note, QTextDocument &doc)
        : m_note(note), m_cursor(&doc), m_tables(note.tables.size()), m_cells(note.tables.size()),
          m_lists(note.lists.size())
    { }

    void run()
    {
        m_cursor.beginEditBlock();
        for (const NoteSnapshot::Block &b : m_note.blocks)
            block(b);
        m_cursor.endEditBlock();
    }

private:
    void block(const NoteSnapshot::Block &b);
    void enter(const NoteSnapshot::Block &b);
    void openTable(int index);

    const NoteSnapshot &m_note;
    QTextCursor m_cursor;
    // The cursor is in an empty block Qt made (the document's first, a
    // cell's first, the one after a table): it takes the next block's formats.
    bool m_fresh = true;
    std::vector<QTextTable *> m_tables;       // made so far, by the snapshot's index
    std::vector<std::pair<int, int>> m_cells; // the cell each open table's cursor is in
    std::vector<int> m_open;                  // the tables the cursor is in, outermost first
    std::vector<QTextList *> m_lists;
};

void Filling::block(const NoteSnapshot::Block &b)
{
    enter(b);
    const QTextBlockFormat blockFormat = withoutObject(m_note.formats.at(b.format)).toBlockFormat();
    const QTextCharFormat charFormat = m_note.formats.at(b.charFormat).toCharFormat();
    // The character format of a cell's first block, or of the block after a
    // table, belongs to the table: Qt made it with the table.
    const bool tables = charFormat.objectIndex() != -1;
    if (m_fresh) {
        m_cursor.setBlockFormat(blockFormat);
        if (!tables)
            m_cursor.setBlockCharFormat(charFormat);
        m_fresh = false;
    } else {
        m_cursor.insertBlock(blockFormat, tables ? QTextCharFormat() : charFormat);
    }
    if (b.list >= 0) {
        QTextList *&list = m_lists[size_t(b.list)];
        if (list)
            list->add(m_cursor.block());
        else
            list = m_cursor.createList(
                withoutObject(m_note.formats.at(m_note.lists[size_t(b.list)])).toListFormat());
    }
    for (const NoteSnapshot::Run &r : b.runs) {
        const QTextFormat &f = m_note.formats.at(r.format);
        if (f.isImageFormat()) {
            // Equal neighbouring pictures share one run: one object
            // character each.
            for (int i = 0; i < r.length; ++i)
                m_cursor.insertImage(f.toImageFormat());
        } else {
            m_cursor.insertText(m_note.text.mid(r.position, r.length), f.toCharFormat());
        }
    }
}

// Puts the cursor where the block goes: out of the tables it is not in,
// into the cell it is in, making any table that starts here.
void Filling::enter(const NoteSnapshot::Block &b)
{
    std::vector<int> chain; // outermost first
    for (int t = b.table; t >= 0; t = m_note.tables[size_t(t)].parent)
        chain.insert(chain.begin(), t);
    size_t same = 0;
    while (same < m_open.size() && same < chain.size() && m_open[same] == chain[same])
        ++same;
    while (m_open.size() > same) {
        m_cursor = m_tables[size_t(m_open.back())]->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_fresh = true;
        m_open.pop_back();
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        const int t = chain[i];
        if (i == m_open.size())
            openTable(t);
        const NoteSnapshot::Table *inner = i + 1 < chain.size() ? &m_note.tables[size_t(chain[i + 1])]
                                                                : nullptr;
        const std::pair<int, int> cell = inner ? std::pair(inner->parentRow, inner->parentColumn)
                                               : std::pair(b.row, b.column);
        if (m_cells[size_t(t)] != cell) {
            m_cursor = m_tables[size_t(t)]->cellAt(cell.first, cell.second).firstCursorPosition();
            m_cells[size_t(t)] = cell;
            m_fresh = true;
        }
    }
}

// A table starts after the block the cursor is in, as every table does.
void Filling::openTable(int index)
{
    const NoteSnapshot::Table &shape = m_note.tables[size_t(index)];
    QTextTable *table = m_cursor.insertTable(shape.rows, shape.columns,
                                             withoutObject(m_note.formats.at(shape.format)).toTableFormat());
    for (const NoteSnapshot::Cell &cell : shape.cells) {
        if (cell.rowSpan > 1 || cell.columnSpan > 1)
            table->mergeCells(cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        table->cellAt(cell.row, cell.column).setFormat(m_note.formats.at(cell.format).toTableCellFormat());
    }
    m_tables[size_t(index)] = table;
    m_cells[size_t(index)] = {-1, -1};
    m_open.push_back(index);
}

} // namespace

void NoteSnapshot::fill(QTextDocument &doc) const
{
    doc.setDefaultFont(defaultFont);
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    Filling(*this, doc).run();
}

bool NoteSnapshot::isEmpty() const
{
    return blocks.empty() || (blocks.size() == 1 && blocks.front().runs.empty());
}

} // namespace notes
