#include "notes/rtf/RtfWriter.h"

#include "notes/CodePage.h"
#include "notes/rtf/RtfFormat.h"
#include "notes/rtf/RtfStructure.h"
#include "platform/TextListLabel.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <string>
#include <vector>

namespace notes::rtf {

namespace {

// The character formatting the writer cares about, with every default
// resolved, so that two runs compare by what a reader would see.
struct RunProps
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;      // colour table index, 0: automatic
    int background = 0; // colour table index, 0: none
};

// Size, bold and italic of complex-script text (Hebrew, Arabic, Indic, Thai...):
// Word and LibreOffice take them from the associated words \afs, \ab and \ai
// given under \rtlch, not from \fs, \b and \i.
struct ComplexProps
{
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const ComplexProps &, const ComplexProps &) = default;
};

bool hasComplexScript(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (QChar::script(text.at(i).unicode())) {
        case QChar::Script_Hebrew:
        case QChar::Script_Arabic:
        case QChar::Script_Syriac:
        case QChar::Script_Thaana:
        case QChar::Script_Nko:
        case QChar::Script_Devanagari:
        case QChar::Script_Bengali:
        case QChar::Script_Gurmukhi:
        case QChar::Script_Gujarati:
        case QChar::Script_Oriya:
        case QChar::Script_Tamil:
        case QChar::Script_Telugu:
        case QChar::Script_Kannada:
        case QChar::Script_Malayalam:
        case QChar::Script_Sinhala:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Tibetan:
        case QChar::Script_Myanmar:
        case QChar::Script_Khmer:
            return true;
        default:
            break;
        }
    }
    return false;
}

struct ParaProps
{
    RtfParaFormat::Alignment alignment = RtfParaFormat::Left;
    int left = 0, right = 0, first = 0; // twips
    bool inTable = false;
    int itap = 0; // the depth of a nested table's cell, 0 in the outermost table
    int ls = 0;   // list override, 0: none
    int ilvl = 0;

    friend bool operator==(const ParaProps &, const ParaProps &) = default;
};

int toTwips(qreal pixels)
{
    const double t = std::round(pixels * TwipsPerPixel);
    return int(std::clamp(t, -31680.0 * 4, 31680.0 * 4));
}

ParaProps paraProps(const QTextBlockFormat &f)
{
    ParaProps p;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        p.alignment = RtfParaFormat::Center;
    else if (a & Qt::AlignJustify)
        p.alignment = RtfParaFormat::Justify;
    else if (a & Qt::AlignRight)
        p.alignment = RtfParaFormat::Right;
    p.left = toTwips(f.leftMargin());
    p.right = toTwips(f.rightMargin());
    p.first = toTwips(f.textIndent());
    return p;
}

QString familyOf(const QTextCharFormat &f, const QString &fallback)
{
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString family = f.property(QTextFormat::FontFamily).toString();
    return family.isEmpty() ? fallback : family;
}

struct Picture
{
    QByteArray data;
    bool jpeg = false;
    QSize pixels;
};

// The bytes of an image held in the document, as PNG or JPEG.
bool pictureOf(const QTextDocument &doc, const QTextImageFormat &f, Picture &out)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage image;
    if (v.userType() == QMetaType::QByteArray) {
        // Bytes go out as they are, even when no image reader understands
        // them: a picture that came in from a file leaves the same way.
        out.data = v.toByteArray();
        out.jpeg = out.data.startsWith("\xff\xd8") || f.name().endsWith(QLatin1String(".jpg"));
        QBuffer buffer(&out.data);
        buffer.open(QIODevice::ReadOnly);
        out.pixels = QImageReader(&buffer).size();
        return !out.data.isEmpty();
    } else if (v.userType() == QMetaType::QImage) {
        image = v.value<QImage>();
    } else if (v.userType() == QMetaType::QPixmap) {
        image = v.value<QPixmap>().toImage();
    }
    if (image.isNull())
        return false;
    QBuffer png(&out.data);
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        return false;
    out.jpeg = false;
    out.pixels = image.size();
    return true;
}

class Writer
{
public:
    explicit Writer(const QTextDocument &doc) : m_doc(doc) { }

    QByteArray run();

private:
    void collect();
    int fontIndex(const QString &family);
    int colorIndex(QRgb rgb);
    RunProps propsOf(const QTextCharFormat &f);

    void word(const char *w);
    void word(const char *w, int param);
    void literal(char c);
    void writeProps(const RunProps &p);
    void writeComplexProps(const RunProps &p);
    void writePara(const ParaProps &p);
    void writeText(const QString &text);
    void writePicture(const QTextImageFormat &f);
    void writeEscapedName(const QString &name);
    void writeLists();
    void writeFrame(QTextFrame::iterator it);
    void writeTable(QTextTable *table, int depth);
    void writeRowDefinition(QTextTable *table, int row, const std::vector<int> &right);
    void writeBlock(const QTextBlock &block, int depth);
    void writeCell(const QTextTableCell &cell, int row, int depth);
    void collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock> &out);

    const QTextDocument &m_doc;
    std::string m_out;
    bool m_needSpace = false;
    ComplexProps m_complex; // what \afs, \ab and \ai last said
    bool m_complexSeen = false;

    QString m_defaultFamily;
    int m_defaultHalfPoints = 24;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;

    RunProps m_run;
    ParaProps m_para;
    std::vector<const QTextList *> m_lists; // in order of their first item; \lsN is index + 1
    QHash<const QTextList *, int> m_listIndex;
};

int Writer::fontIndex(const QString &family)
{
    auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    const int index = int(m_fonts.size());
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    return index;
}

int Writer::colorIndex(QRgb rgb)
{
    rgb = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.cend())
        return *it;
    m_colors.push_back(rgb);
    const int index = int(m_colors.size()); // entry 0 is "automatic"
    m_colorIndex.insert(rgb, index);
    return index;
}

RunProps Writer::propsOf(const QTextCharFormat &f)
{
    RunProps p;
    p.font = fontIndex(familyOf(f, m_defaultFamily));
    p.halfPoints = f.hasProperty(QTextFormat::FontPointSize)
                       ? std::clamp(int(std::lround(f.fontPointSize() * 2)), 1, 3276)
                       : m_defaultHalfPoints;
    p.bold = f.fontWeight() > QFont::Medium;
    p.italic = f.fontItalic();
    p.underline = f.fontUnderline();
    p.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p.color = colorIndex(f.foreground().color().rgb());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p.background = colorIndex(f.background().color().rgb());
    return p;
}

void Writer::collect()
{
    const QFont font = m_doc.defaultFont();
    m_defaultFamily = font.family();
    if (font.pointSizeF() > 0)
        m_defaultHalfPoints = std::clamp(int(std::lround(font.pointSizeF() * 2)), 1, 3276);
    fontIndex(m_defaultFamily); // font 0, what \plain gives
    // Shaded table cells, for the colour table.
    std::vector<QTextFrame *> frames{m_doc.rootFrame()};
    while (!frames.empty()) {
        QTextFrame *frame = frames.back();
        frames.pop_back();
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextCharFormat f = table->cellAt(r, c).format();
                    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                        colorIndex(f.background().color().rgb());
                }
        }
        const QList<QTextFrame *> children = frame->childFrames();
        frames.insert(frames.end(), children.begin(), children.end());
    }
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList(); list && !m_listIndex.contains(list)) {
            m_listIndex.insert(list, int(m_lists.size()));
            m_lists.push_back(list);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !fragment.charFormat().isImageFormat())
                propsOf(fragment.charFormat());
        }
    }
}

void Writer::word(const char *w)
{
    m_out += '\\';
    m_out += w;
    m_needSpace = true;
}

void Writer::word(const char *w, int param)
{
    m_out += '\\';
    m_out += w;
    m_out += std::to_string(param);
    m_needSpace = true;
}

void Writer::literal(char c)
{
    if (m_needSpace) {
        m_out += ' ';
        m_needSpace = false;
    }
    m_out += c;
}

void Writer::writeProps(const RunProps &p)
{
    const RunProps &o = m_run;
    if (p.font != o.font)
        word("f", p.font);
    if (p.halfPoints != o.halfPoints)
        word("fs", p.halfPoints);
    if (p.bold != o.bold)
        p.bold ? word("b") : word("b", 0);
    if (p.italic != o.italic)
        p.italic ? word("i") : word("i", 0);
    if (p.underline != o.underline)
        p.underline ? word("ul") : word("ulnone");
    if (p.strike != o.strike)
        p.strike ? word("strike") : word("strike", 0);
    if (p.color != o.color)
        word("cf", p.color);
    if (p.background != o.background)
        word("highlight", p.background);
    m_run = p;
}

// Only once complex-script text has come, so other notes do not carry the
// words.
void Writer::writeComplexProps(const RunProps &p)
{
    const ComplexProps c{p.halfPoints, p.bold, p.italic};
    if (c == m_complex)
        return;
    word("rtlch");
    if (c.halfPoints != m_complex.halfPoints)
        word("afs", c.halfPoints);
    if (c.bold != m_complex.bold)
        c.bold ? word("ab") : word("ab", 0);
    if (c.italic != m_complex.italic)
        c.italic ? word("ai") : word("ai", 0);
    word("ltrch");
    m_complex = c;
}

void Writer::writePara(const ParaProps &p)
{
    if (p == m_para)
        return;
    word("pard");
    switch (p.alignment) {
    case RtfParaFormat::Left:
        break;
    case RtfParaFormat::Center:
        word("qc");
        break;
    case RtfParaFormat::Right:
        word("qr");
        break;
    case RtfParaFormat::Justify:
        word("qj");
        break;
    }
    if (p.left)
        word("li", p.left);
    if (p.right)
        word("ri", p.right);
    if (p.first)
        word("fi", p.first);
    if (p.inTable)
        word("intbl");
    if (p.itap)
        word("itap", p.itap);
    if (p.ls) {
        word("ls", p.ls);
        word("ilvl", p.ilvl);
    }
    m_para = p;
}

void Writer::writeText(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x80) {
            if (c == '\\' || c == '{' || c == '}') {
                m_out += '\\';
                m_out += char(c);
                m_needSpace = false;
            } else {
                literal(char(c));
            }
            continue;
        }
        if (c == '\t') {
            word("tab");
            continue;
        }
        if (c == QChar::LineSeparator) {
            word("line");
            continue;
        }
        const int b = c >= 0x80 ? CodePage::toWindows1252(c) : -1;
        if (b >= 0) {
            m_out += "\\'";
            m_out += hex[b >> 4];
            m_out += hex[b & 15];
        } else {
            // RTF numbers are signed 16-bit: code units above 32767 are
            // written as negative numbers.
            m_out += "\\u";
            m_out += std::to_string(int(static_cast<int16_t>(c)));
            m_out += '?';
        }
        m_needSpace = false;
    }
}

void Writer::writePicture(const QTextImageFormat &f)
{
    Picture picture;
    if (!pictureOf(m_doc, f, picture))
        return;
    m_out += "{\\pict";
    word(picture.jpeg ? "jpegblip" : "pngblip");
    if (picture.pixels.isValid()) {
        word("picw", picture.pixels.width());
        word("pich", picture.pixels.height());
    }
    if (f.hasProperty(QTextFormat::ImageWidth))
        word("picwgoal", toTwips(f.width()));
    if (f.hasProperty(QTextFormat::ImageHeight))
        word("pichgoal", toTwips(f.height()));
    m_out += "\r\n";
    static const char hex[] = "0123456789abcdef";
    const QByteArray &data = picture.data;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        m_out += hex[b >> 4];
        m_out += hex[b & 15];
        if (i % 64 == 63)
            m_out += "\r\n";
    }
    m_out += '}';
    m_needSpace = false;
}

void Writer::writeEscapedName(const QString &name)
{
    // Font names go through the same escapes as text; ";" ends a name, so it
    // is written as a hex byte.
    for (const QChar c : name) {
        if (c == QLatin1Char(';')) {
            m_out += "\\'3b";
            m_needSpace = false;
        } else {
            writeText(QString(c));
        }
    }
}

// One \list per QTextList: QTextDocument keeps each level of a nested list
// as a list of its own, so the \list defines nine levels alike and the
// paragraphs name theirs with \ilvl.
void Writer::writeLists()
{
    if (m_lists.empty())
        return;
    m_out += "{\\*\\listtable";
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat format = m_lists[i]->format();
        const RtfParaFormat::ListStyle style = listStyleOf(format);
        m_out += "\r\n{\\list\\listtemplateid" + std::to_string(i + 1) + "\\listsimple0";
        for (int level = 0; level < 9; ++level) {
            int nfc = 0;
            switch (style) {
            case RtfParaFormat::Bullet:
            case RtfParaFormat::NoList:
                nfc = 23;
                break;
            case RtfParaFormat::Decimal:
                nfc = 0;
                break;
            case RtfParaFormat::UpperRoman:
                nfc = 1;
                break;
            case RtfParaFormat::LowerRoman:
                nfc = 2;
                break;
            case RtfParaFormat::UpperAlpha:
                nfc = 3;
                break;
            case RtfParaFormat::LowerAlpha:
                nfc = 4;
                break;
            }
            m_out += "{\\listlevel\\levelnfc" + std::to_string(nfc) + "\\levelnfcn" + std::to_string(nfc)
                     + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat"
                     + std::to_string(level == std::clamp(format.indent() - 1, 0, 8)
                                              && format.hasProperty(ListStartProperty)
                                          ? std::clamp(format.intProperty(ListStartProperty), 0, 32767)
                                          : 1)
                     + "{\\leveltext";
            m_needSpace = false;
            if (nfc == 23) {
                const QString mark = textListLabel(m_lists[i]->item(0));
                m_out += "\\'01";
                writeText(mark.isEmpty() ? QStringLiteral("\u2022") : mark);
                m_out += ";}{\\levelnumbers;}";
            } else {
                const QString prefix = format.numberPrefix();
                const QString suffix = format.numberSuffix();
                const qsizetype length = std::min<qsizetype>(prefix.size() + 1 + suffix.size(), 255);
                static const char hex[] = "0123456789abcdef";
                m_out += "\\'";
                m_out += hex[length >> 4];
                m_out += hex[length & 15];
                writeText(prefix);
                m_out += "\\'0";
                m_out += char('0' + level);
                m_needSpace = false;
                writeText(suffix);
                const qsizetype at = prefix.size() + 1;
                m_out += ";}{\\levelnumbers\\'";
                m_out += hex[(at >> 4) & 15];
                m_out += hex[at & 15];
                m_out += ";}";
            }
            m_out += "\\fi-360\\li" + std::to_string(720 * (level + 1)) + "}";
        }
        m_out += "\\listid" + std::to_string(i + 1) + "}";
    }
    m_out += "}\r\n{\\*\\listoverridetable";
    for (size_t i = 0; i < m_lists.size(); ++i)
        m_out += "{\\listoverride\\listid" + std::to_string(i + 1) + "\\listoverridecount0\\ls"
                 + std::to_string(i + 1) + "}";
    m_out += "}";
    m_needSpace = false;
}

void Writer::writeBlock(const QTextBlock &block, int depth)
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    ParaProps props = paraProps(blockFormat);
    props.inTable = depth > 0;
    props.itap = depth > 1 ? depth : 0;
    const QTextList *list = block.textList();
    if (list) {
        props.ls = m_listIndex.value(list) + 1;
        props.ilvl = std::clamp(list->format().indent() - 1, 0, 8);
    }
    writePara(props);
    // After the paragraph's own words: LibreOffice gives a \page the
    // paragraph formatting in force, list and all.
    if (depth == 0 && (blockFormat.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        && block != m_doc.begin())
        word("page");
    if (list) {
        // The label as text, for readers that do not know lists.
        m_out += "{\\listtext\\pard\\plain";
        m_needSpace = true;
        writeText(textListLabel(block));
        m_out += "\\tab}";
        m_needSpace = false; // the group's \plain ends with it
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Equal neighbouring images share one fragment.
            for (int i = 0; i < fragment.length(); ++i)
                writePicture(format.toImageFormat());
            continue;
        }
        const RunProps runProps = propsOf(format);
        writeProps(runProps);
        const QString text = fragment.text();
        // From the first complex-script run on, every run keeps them in
        // step: blanks, digits and emoji after such text take its script.
        m_complexSeen = m_complexSeen || hasComplexScript(text);
        if (m_complexSeen)
            writeComplexProps(runProps);
        writeText(text);
    }
}

void Writer::writeFrame(QTextFrame::iterator it)
{
    for (; !it.atEnd(); ++it) {
        if (QTextTable *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            writeTable(table, 1);
        } else if (QTextFrame *frame = it.currentFrame()) {
            writeFrame(frame->begin());
        } else if (it.currentBlock().isValid()) {
            writeBlock(it.currentBlock(), 0);
            m_out += "\r\n\\par";
            m_needSpace = true;
        }
    }
}

// The blocks of a frame in order; a table in it gives its cells' blocks,
// row by row, so that no text is lost.
void Writer::collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock> &out)
{
    for (; !it.atEnd(); ++it) {
        if (QTextTable *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() == r && cell.column() == c)
                        collectBlocks(cell.begin(), out);
                }
        } else if (QTextFrame *frame = it.currentFrame()) {
            collectBlocks(frame->begin(), out);
        } else if (it.currentBlock().isValid()) {
            out.push_back(it.currentBlock());
        }
    }
}

// A cell's paragraphs, the last one ended by \cell (\nestcell in a nested
// table), and the tables nested in it. A cell that a cell above spans into
// is empty here. Tables nested deeper than readers keep give their cells'
// paragraphs instead.
void Writer::writeCell(const QTextTableCell &cell, int row, int depth)
{
    const char *end = depth > 1 ? "nestcell" : "cell";
    bool ended = false;
    if (cell.row() == row) {
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd();) {
            QTextFrame::iterator next = it;
            ++next;
            QTextTable *table = qobject_cast<QTextTable *>(it.currentFrame());
            if (table && depth < RtfParaFormat::MaxTableDepth) {
                writeTable(table, depth + 1);
            } else if (QTextFrame *frame = it.currentFrame()) {
                std::vector<QTextBlock> blocks;
                collectBlocks(frame->begin(), blocks);
                for (const QTextBlock &block : blocks) {
                    writeBlock(block, depth);
                    word("par");
                }
            } else if (it.currentBlock().isValid()) {
                ended = next.atEnd();
                writeBlock(it.currentBlock(), depth);
                word(ended ? end : "par");
            }
            it = next;
        }
    }
    if (!ended) {
        ParaProps props;
        props.inTable = true;
        props.itap = depth > 1 ? depth : 0;
        writePara(props);
        word(end);
    }
}

// A row's \trowd and its cells' \cellx, with their merges, shading and borders.
void Writer::writeRowDefinition(QTextTable *table, int r, const std::vector<int> &right)
{
    const int columns = table->columns();
    const bool borders = table->format().border() > 0;
    m_out += "\r\n\\trowd\\trgaph108\\trleft0";
    m_needSpace = true;
    for (int c = 0; c < columns;) {
        const QTextTableCell cell = table->cellAt(r, c);
        const int span = std::max(cell.column() + cell.columnSpan() - c, 1);
        if (cell.rowSpan() > 1)
            word(cell.row() == r ? "clvmgf" : "clvmrg");
        if (const QTextCharFormat f = cell.format();
            f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            word("clcbpat", colorIndex(f.background().color().rgb()));
        if (borders) {
            m_out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                     "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        }
        c = std::min(c + span, columns);
        word("cellx", right[size_t(c - 1)]);
    }
}

// A table as rows of \trowd ... \cell ... \row. Column widths come from
// the table's constraints (fixed or per cent of a 6.25-inch line), cells
// spanning columns end at their last column, and a cell spanning rows opens
// with \clvmgf and goes on below with \clvmrg. A table in a cell (`depth`
// above 1) is written as Word writes one: its paragraphs marked \itapN,
// cells ended by \nestcell, and each row's definition after its cells in
// {\*\nesttableprops ... \nestrow}, followed by an empty paragraph for
// readers that know no nested tables.
void Writer::writeTable(QTextTable *table, int depth)
{
    const int columns = table->columns();
    const QTextTableFormat format = table->format();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    constexpr int LineTwips = 9000;
    std::vector<int> right(static_cast<size_t>(columns));
    int edge = 0;
    for (int c = 0; c < columns; ++c) {
        int width = LineTwips / std::max(columns, 1);
        if (c < constraints.size()) {
            const QTextLength &l = constraints[c];
            if (l.type() == QTextLength::FixedLength && l.rawValue() > 0)
                width = toTwips(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength && l.rawValue() > 0)
                width = int(LineTwips * std::min(l.rawValue(), 100.0) / 100);
        }
        edge += std::max(width, 1);
        right[size_t(c)] = edge;
    }
    for (int r = 0; r < table->rows(); ++r) {
        if (depth == 1) {
            writeRowDefinition(table, r, right);
            m_out += "\r\n"; // which ends the last control word
            m_needSpace = false;
        }
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = table->cellAt(r, c);
            writeCell(cell, r, depth);
            c = std::min(c + std::max(cell.column() + cell.columnSpan() - c, 1), columns);
        }
        if (depth == 1) {
            word("row");
        } else {
            m_out += "\r\n{\\*\\nesttableprops";
            writeRowDefinition(table, r, right);
            word("nestrow");
            m_out += "}{\\nonesttables\\par}";
            m_needSpace = false;
            // LibreOffice refuses a file whose next nested row does not
            // restate its paragraph's table words.
            m_para.itap = -1;
        }
    }
}

QByteArray Writer::run()
{
    collect();
    m_out.reserve(size_t(m_doc.characterCount()) + 1024);
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0";
        m_needSpace = true;
        writeEscapedName(m_fonts[i]);
        m_out += ";}";
        m_needSpace = false;
    }
    m_out += "}\r\n{\\colortbl ;";
    for (QRgb rgb : m_colors)
        m_out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) + "\\blue"
                 + std::to_string(qBlue(rgb)) + ';';
    m_out += "}";
    writeLists();
    m_out += "\r\n\\deflang2057\\pard\\plain\\uc1";
    m_needSpace = true;

    writeFrame(m_doc.rootFrame()->begin());
    m_out += "\r\n}\r\n";
    return QByteArray(m_out.data(), qsizetype(m_out.size()));
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &doc)
{
    return Writer(doc).run();
}

bool RtfWriter::write(const QTextDocument &doc, QIODevice &device, QString *error)
{
    const QByteArray data = write(doc);
    // A short write is not yet a failure: the next write tells why it stopped.
    qsizetype done = 0;
    while (done < data.size()) {
        const qint64 n = device.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        done += qsizetype(n);
    }
    return true;
}

} // namespace notes::rtf
