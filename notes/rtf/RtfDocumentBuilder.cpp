#include "notes/rtf/RtfDocumentBuilder.h"

#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfStructure.h"

#include <QIODevice>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace notes::rtf {

namespace {
constexpr int FamilyHashProperty = QTextFormat::UserProperty + 0x5246;
}

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &doc)
    : m_doc(doc), m_cursor(&doc), m_undoWasEnabled(doc.isUndoRedoEnabled())
{
    // A loaded note starts with an empty undo history; keeping none while
    // building also saves the time and memory of recording every run.
    m_doc.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    m_cursor.movePosition(QTextCursor::End);
}

RtfDocumentBuilder::~RtfDocumentBuilder()
{
    if (!m_finished)
        finish(m_blockFormat);
}

QTextCharFormat RtfDocumentBuilder::charFormat(const RtfCharFormat &f)
{
    QTextCharFormat q;
    if (!f.family.isEmpty()) {
        q.setFontFamilies(QStringList(f.family));
        // QTextDocument hashes a string list by its type name only, so formats
        // that differ in nothing but the font all share one hash bucket and a
        // file with thousands of fonts takes quadratic time to load. The same
        // name as a plain string property spreads them out.
        q.setProperty(FamilyHashProperty, f.family);
    }
    q.setFontPointSize(f.halfPoints / 2.0);
    if (f.bold)
        q.setFontWeight(QFont::Bold);
    if (f.italic)
        q.setFontItalic(true);
    if (f.underline)
        q.setFontUnderline(true);
    if (f.strike)
        q.setFontStrikeOut(true);
    if (f.hasColor)
        q.setForeground(QColor::fromRgb(f.color));
    if (f.hasBackground)
        q.setBackground(QColor::fromRgb(f.background));
    return q;
}

QTextBlockFormat RtfDocumentBuilder::blockFormat(const RtfParaFormat &f)
{
    QTextBlockFormat q;
    switch (f.alignment) {
    case RtfParaFormat::Left:
        break;
    case RtfParaFormat::Center:
        q.setAlignment(Qt::AlignHCenter);
        break;
    case RtfParaFormat::Right:
        q.setAlignment(Qt::AlignRight);
        break;
    case RtfParaFormat::Justify:
        q.setAlignment(Qt::AlignJustify);
        break;
    }
    if (f.leftIndent)
        q.setLeftMargin(f.leftIndent / TwipsPerPixel);
    if (f.rightIndent)
        q.setRightMargin(f.rightIndent / TwipsPerPixel);
    if (f.firstIndent)
        q.setTextIndent(f.firstIndent / TwipsPerPixel);
    if (f.pageBreakBefore)
        q.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return q;
}

void RtfDocumentBuilder::openBlock()
{
    if (m_blockPending) {
        m_blockPending = false;
        m_cursor.insertBlock();
    }
    m_blockHasContent = true;
}

void RtfDocumentBuilder::setBlockFormat(const RtfParaFormat &format)
{
    // A new block inherits its predecessor's format, so only changes cost.
    if (format == m_blockFormat && m_formatKnown)
        return;
    m_blockFormat = format;
    m_formatKnown = true;
    QTextBlockFormat q = blockFormat(format);
    q.setObjectIndex(m_cursor.blockFormat().objectIndex()); // its list, which joinList chose
    m_cursor.setBlockFormat(q);
}

namespace {

// The depth of the table a paragraph belongs to, 0 for none.
int depthOf(const RtfParaFormat &format)
{
    if (!format.inTable)
        return 0;
    return std::clamp(format.tableDepth, 1, int(RtfParaFormat::MaxTableDepth));
}

} // namespace

void RtfDocumentBuilder::startParagraph(const RtfParaFormat &format)
{
    enterDepth(depthOf(format));
    openBlock();
    joinList(format);
}

// Puts the cursor in a cell of a table `depth` deep: leaves the tables
// nested deeper, or opens new ones down to that depth, each in the current
// cell of the one around it.
void RtfDocumentBuilder::enterDepth(int depth)
{
    while (int(m_tables.size()) > depth)
        leaveTable();
    if (depth == 0)
        return;
    if (!m_tables.empty())
        enterCell();
    while (int(m_tables.size()) < depth)
        openTable();
}

// A new table, one cell large, where the next paragraph would go; the
// cursor in its cell.
void RtfDocumentBuilder::openTable()
{
    // The table takes the place of the paragraph that would come next.
    m_blockPending = false;
    QTextTableFormat tf;
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    OpenTable t;
    t.table = m_cursor.insertTable(1, 1, tf);
    t.inCell = true;
    m_tables.push_back(t);
    m_cursor = t.table->cellAt(0, 0).firstCursorPosition();
    m_formatKnown = false;
}

// Puts the cursor where a paragraph of the innermost table goes: the next
// cell after a \cell, the first cell of a new row after a \row, or the same
// cell.
void RtfDocumentBuilder::enterCell()
{
    OpenTable *t = &m_tables.back();
    if (t->rowEnded && (t->table->rows() + 1) * t->table->columns() > MaxCells) {
        // Every row holds all of the table's columns: a hostile file could
        // make a few bytes a row of many cells. Beyond this size the rows
        // go on in a table of their own.
        leaveTable();
        openTable();
        return;
    }
    if (t->rowEnded) {
        t->table->appendRows(1);
        ++t->row;
        t->column = 0;
    } else if (t->cellEnded) {
        if (t->column + 1 < MaxColumns) {
            ++t->column;
            if (t->column >= t->table->columns())
                t->table->appendColumns(1);
        } else {
            m_blockPending = true; // cells beyond the last column join it as paragraphs
        }
    } else {
        return; // another paragraph of the same cell
    }
    const bool joinLast = m_blockPending;
    t->rowEnded = t->cellEnded = false;
    t->inCell = true;
    if (joinLast) {
        m_cursor = t->table->cellAt(t->row, t->column).lastCursorPosition();
        return;
    }
    m_cursor = t->table->cellAt(t->row, t->column).firstCursorPosition();
    m_blockPending = false;
    m_formatKnown = false;
}

void RtfDocumentBuilder::leaveTable()
{
    m_cursor.setPosition(m_tables.back().table->lastPosition() + 1);
    m_tables.pop_back();
    m_blockPending = false; // the block after the table is there and empty
    m_formatKnown = false;
}

void RtfDocumentBuilder::joinList(const RtfParaFormat &format)
{
    QTextList *current = m_cursor.currentList();
    QTextList *wanted = nullptr;
    if (format.list != 0 && format.listStyle != RtfParaFormat::NoList) {
        // An item ends the lists of the levels below it: their numbers
        // start again under it.
        m_lists.erase(m_lists.upper_bound({format.list, format.listLevel}),
                      m_lists.lower_bound({format.list + 1, 0}));
        QTextList *&list = m_lists[{format.list, format.listLevel}];
        if (!list) {
            list = m_cursor.createList(listFormat(format));
            m_formatKnown = false;
            return;
        }
        wanted = list;
    }
    if (current == wanted)
        return;
    if (current)
        current->remove(m_cursor.block());
    if (wanted)
        wanted->add(m_cursor.block());
    m_formatKnown = false;
}

void RtfDocumentBuilder::endCell(const RtfParaFormat &format)
{
    const int depth = depthOf(format);
    if (depth == 0 || int(m_tables.size()) < depth || !m_tables[size_t(depth - 1)].inCell) {
        endParagraph(format);
        return;
    }
    while (int(m_tables.size()) > depth)
        leaveTable(); // a cell that ends with a table nested in it ends after it
    openBlock();
    setBlockFormat(format);
    m_tables.back().cellEnded = true;
    m_blockPending = false;
    m_blockHasContent = false;
}

void RtfDocumentBuilder::endRow(const RtfRowFormat &row)
{
    const int depth = std::clamp(row.depth, 1, int(RtfParaFormat::MaxTableDepth));
    if (int(m_tables.size()) < depth)
        return;
    while (int(m_tables.size()) > depth)
        leaveTable();
    OpenTable &t = m_tables.back();
    QTextTable *table = t.table;
    t.rowEnded = true;
    t.cellEnded = false;
    for (int i = 0; i < int(row.cellBackground.size()) && i < table->columns(); ++i) {
        if (!row.cellBackground[size_t(i)])
            continue;
        QTextTableCell cell = table->cellAt(t.row, i);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBackground(QColor::fromRgb(row.cellBackground[size_t(i)]));
        cell.setFormat(cf);
    }
    const int columns = table->columns();
    if (columns > t.widthsSet && int(row.cellRight.size()) >= std::max(columns, t.widthsSet + 1)) {
        // Column widths from the cells' right edges, once a row describes
        // as many columns as the table has (its cells made them).
        t.widthsSet = columns;
        QTextTableFormat tf = table->format();
        QList<QTextLength> widths;
        int left = 0;
        for (int i = 0; i < columns; ++i) {
            const int width = row.cellRight[size_t(i)] - left;
            left = row.cellRight[size_t(i)];
            widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, width / TwipsPerPixel)
                                    : QTextLength());
        }
        tf.setColumnWidthConstraints(widths);
        if (row.borders) {
            tf.setBorder(1);
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        }
        table->setFormat(tf);
    }
}

void RtfDocumentBuilder::text(const QString &text, const RtfCharFormat &format)
{
    openBlock();
    auto it = m_formats.constFind(format);
    if (it == m_formats.cend()) {
        if (m_formats.size() > 1024)
            m_formats.clear(); // hostile files may hold endless distinct formats
        it = m_formats.insert(format, charFormat(format));
    }
    m_cursor.insertText(text, *it);
}

void RtfDocumentBuilder::endParagraph(const RtfParaFormat &format)
{
    openBlock();
    setBlockFormat(format);
    m_blockPending = true;
    m_blockHasContent = false;
}

void RtfDocumentBuilder::picture(const RtfPicture &picture)
{
    openBlock();
    const QUrl name(QStringLiteral("rtfpicture:%1.%2")
                        .arg(++m_pictures)
                        .arg(picture.kind == RtfPicture::Png ? QLatin1String("png") : QLatin1String("jpg")));
    m_doc.addResource(QTextDocument::ImageResource, name, picture.data);
    QTextImageFormat image;
    image.setName(name.toString());
    if (picture.widthTwips > 0)
        image.setWidth(picture.widthTwips / TwipsPerPixel);
    if (picture.heightTwips > 0)
        image.setHeight(picture.heightTwips / TwipsPerPixel);
    m_cursor.insertImage(image);
}

void RtfDocumentBuilder::finish(const RtfParaFormat &format)
{
    if (m_finished)
        return;
    m_finished = true;
    // Text after the last \par makes a paragraph of its own; an empty one
    // there is just the end of the file.
    if (m_blockHasContent)
        setBlockFormat(format);
    m_cursor.endEditBlock();
    m_doc.setUndoRedoEnabled(m_undoWasEnabled);
    m_doc.setModified(false);
}

RtfReadResult readRtfDocument(QByteArrayView data, QTextDocument &doc, const RtfReadOptions &options)
{
    RtfDocumentBuilder builder(doc);
    return RtfReader::read(data, builder, options);
}

RtfReadResult readRtfDocument(QIODevice &device, QTextDocument &doc, const RtfReadOptions &options)
{
    // read() rather than readAll(): only read() tells a failure from the end.
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const qint64 n = device.read(chunk, sizeof chunk);
        if (n < 0) {
            RtfReadResult result;
            result.error = device.errorString();
            result.errorOffset = data.size();
            return result;
        }
        if (n == 0 && (device.atEnd() || !device.waitForReadyRead(-1)))
            break;
        data.append(chunk, n);
    }
    return readRtfDocument(QByteArrayView(data), doc, options);
}

} // namespace notes::rtf
