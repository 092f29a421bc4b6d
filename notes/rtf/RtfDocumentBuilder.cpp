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

void RtfDocumentBuilder::startParagraph(const RtfParaFormat &format)
{
    if (format.inTable)
        enterCell();
    else if (m_table)
        leaveTable();
    openBlock();
    joinList(format);
}

// Puts the cursor where a table paragraph goes: a new table, the next cell
// after a \cell, the first cell of a new row after a \row, or the same cell.
void RtfDocumentBuilder::enterCell()
{
    if (m_table && m_rowEnded && (m_table->rows() + 1) * m_table->columns() > MaxCells) {
        // Every row holds all of the table's columns: a hostile file could
        // make a few bytes a row of many cells. Beyond this size the rows
        // go on in a table of their own.
        leaveTable();
    }
    if (!m_table) {
        // The table takes the place of the paragraph that would come next.
        m_blockPending = false;
        m_widthsSet = 0;
        QTextTableFormat tf;
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setBorderCollapse(true);
        tf.setBorder(0);
        m_table = m_cursor.insertTable(1, 1, tf);
        m_row = m_column = 0;
    } else if (m_rowEnded) {
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
    } else if (m_cellEnded) {
        if (m_column + 1 < MaxColumns) {
            ++m_column;
            if (m_column >= m_table->columns())
                m_table->appendColumns(1);
        } else {
            m_blockPending = true; // cells beyond the last column join it as paragraphs
        }
    } else {
        return; // another paragraph of the same cell
    }
    const bool joinLast = m_blockPending;
    m_rowEnded = m_cellEnded = false;
    m_inCell = true;
    if (joinLast) {
        m_cursor = m_table->cellAt(m_row, m_column).lastCursorPosition();
        return;
    }
    m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
    m_blockPending = false;
    m_formatKnown = false;
}

void RtfDocumentBuilder::leaveTable()
{
    m_cursor.setPosition(m_table->lastPosition() + 1);
    m_table = nullptr;
    m_inCell = m_cellEnded = m_rowEnded = false;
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
    if (!m_table || !m_inCell) {
        endParagraph(format);
        return;
    }
    openBlock();
    setBlockFormat(format);
    m_cellEnded = true;
    m_blockPending = false;
    m_blockHasContent = false;
}

void RtfDocumentBuilder::endRow(const RtfRowFormat &row)
{
    if (!m_table)
        return;
    m_rowEnded = true;
    m_cellEnded = false;
    for (int i = 0; i < int(row.cellBackground.size()) && i < m_table->columns(); ++i) {
        if (!row.cellBackground[size_t(i)])
            continue;
        QTextTableCell cell = m_table->cellAt(m_row, i);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBackground(QColor::fromRgb(row.cellBackground[size_t(i)]));
        cell.setFormat(cf);
    }
    const int columns = m_table->columns();
    if (columns > m_widthsSet && int(row.cellRight.size()) >= std::max(columns, m_widthsSet + 1)) {
        // Column widths from the cells' right edges, once a row describes
        // as many columns as the table has (its cells made them).
        m_widthsSet = columns;
        QTextTableFormat tf = m_table->format();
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
        m_table->setFormat(tf);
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
