// The RTF writer: the document's shape, escapes, formatting as differences,
// and a property test: random documents come back unchanged through the
// reader.
#include "RtfTestSupport.h"

#include "notes/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QtTest>

#include <random>

namespace {

// Builds a one-paragraph document holding the text in a single run with the given format and
// returns the writer's bytes, so the escapes rows can look at how that one run is written.
QByteArray writeText(const QString &text, const QTextCharFormat &format = {})
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(text, format);
    return notes::rtf::RtfWriter::write(doc);
}

// The body after the header, without the closing paragraph mark.
QByteArray body(const QByteArray &rtf)
{
    // The body starts at the first byte after this header, which shape() shows ends the header.
    // lastIndexOf finds the final "\r\n\\par", so its length leaves out the closing paragraph mark
    // and the trailing "}". For example, " Plain text.\r\n\\par\r\n}\r\n" after the header gives "
    // Plain text.".
    const QByteArray head("\\deflang2057\\pard\\plain\\uc1");
    const qsizetype start = rtf.indexOf(head) + head.size();
    return rtf.mid(start, rtf.lastIndexOf("\r\n\\par") - start);
}

// A device that refuses to write, like a full disk.
class FailingDevice : public QIODevice
{
public:
    // Opened in the constructor so the writer's output reaches writeData; a closed device would
    // fail with a different error string.
    FailingDevice() { open(QIODevice::WriteOnly); }
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        // The writer is expected to pass this exact string back through its error parameter.
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

// What a reader sees of a character: its text and formatting with every
// default filled in from the document.
struct CharRecord
{
    // Index of the paragraph the character sits in, counted from 0 in document order.
    int block;
    // One UTF-16 code unit, so an astral character gives two records, one per surrogate half.
    QString text;
    QString family;
    // Font size times two, rounded: RTF's \fs unit, so 10.5 pt is 21.
    int halfPoints;
    bool bold, italic, underline, strike;
    // Colour names such as "#ff0000", left empty when the format does not set the brush.
    QString color, background;
    // Set only for image characters: the resource bytes and the explicit size, with -1 where no
    // width or height is set.
    QByteArray picture;
    double width, height;
    // Defaulted equality compares every field, including the doubles exactly.
    friend bool operator==(const CharRecord &, const CharRecord &) = default;
};

// Makes one record readable in a failure message; the text is shown as a four-digit hex code unit,
// 0 when empty.
QString describe(const CharRecord &r)
{
    // The two-argument arg call fills %9 and %10 together with foreground and background.
    return QStringLiteral("block %1 U+%2 %3/%4 b%5 i%6 u%7 s%8 fg%9 bg%10 pic%11 %12x%13")
        .arg(r.block)
        .arg(r.text.isEmpty() ? 0 : r.text.at(0).unicode(), 4, 16, QLatin1Char('0'))
        .arg(r.family)
        .arg(r.halfPoints)
        .arg(r.bold)
        .arg(r.italic)
        .arg(r.underline)
        .arg(r.strike)
        .arg(r.color, r.background)
        .arg(r.picture.size())
        .arg(r.width)
        .arg(r.height);
}

struct BlockRecord
{
    // Horizontal alignment only, with unset read as AlignLeft so that it compares equal to an
    // explicit left.
    int alignment;
    double left, right, first;
    friend bool operator==(const BlockRecord &, const BlockRecord &) = default;
};

// Flattens a document into one record per block and one per code unit, with every unset property
// resolved from the document's defaults. A format that leaves a property unset and one that sets
// its default value then compare equal. Records are per character rather than per fragment, so a
// reader that splits or merges runs differently still matches.
void record(const QTextDocument &doc, QList<CharRecord> &chars, QList<BlockRecord> &blocks)
{
    const QFont def = doc.defaultFont();
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++n) {
        const QTextBlockFormat bf = b.blockFormat();
        // Vertical bits are masked off; for example, AlignHCenter | AlignVCenter keeps only
        // AlignHCenter.
        int align = int(bf.alignment() & Qt::AlignHorizontal_Mask);
        if (align == 0)
            align = Qt::AlignLeft;
        blocks.append({align, bf.leftMargin(), bf.rightMargin(), bf.textIndent()});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            const QString text = fr.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                CharRecord r{};
                r.block = n;
                r.text = text.at(i);
                if (f.isImageFormat()) {
                    const QTextImageFormat img = f.toImageFormat();
                    // Bytes are looked up by the image's name, so a reader that renames resources
                    // still matches as long as the bytes are equal.
                    r.picture = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).toByteArray();
                    r.width = img.hasProperty(QTextFormat::ImageWidth) ? img.width() : -1;
                    r.height = img.hasProperty(QTextFormat::ImageHeight) ? img.height() : -1;
                    chars.append(r);
                    // Image records keep their font fields zero or empty, so only the picture data
                    // and size are compared.
                    continue;
                }
                const QStringList fams = f.property(QTextFormat::FontFamilies).toStringList();
                r.family = fams.isEmpty() ? def.family() : fams.first();
                // For example, an unset size with a 9 pt default gives 18, and 10.5 pt gives 21.
                r.halfPoints = int(std::lround(
                    (f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF()) * 2));
                // Any weight up to Medium counts as not bold, so Normal and unset weights compare
                // equal.
                r.bold = f.fontWeight() > QFont::Medium;
                r.italic = f.fontItalic();
                r.underline = f.fontUnderline();
                r.strike = f.fontStrikeOut();
                // The colour is recorded only when the property is present, so an explicit black
                // differs from no colour at all.
                if (f.hasProperty(QTextFormat::ForegroundBrush))
                    r.color = f.foreground().color().name();
                if (f.hasProperty(QTextFormat::BackgroundBrush))
                    r.background = f.background().color().name();
                chars.append(r);
            }
        }
    }
}

// Random text from every plane: ASCII with RTF's specials, Latin-1 and the
// C1 range (what the cipher produces), the rest of the BMP, astral
// characters, tabs and line separators. Characters a QTextDocument cannot
// hold inside a paragraph (paragraph breaks, lone surrogates, the object
// replacement character) are left out.
QString randomText(std::mt19937 &rng)
{
    // Length 0 to 12, so empty runs occur. kind picks a class: 0 to 2 printable ASCII (3 in 10), 3
    // RTF specials, 4 Latin-1 and C1, 5 controls, 6 to 7 other BMP (2 in 10), and 8 to 9 astral
    // through the default branch (2 in 10).
    std::uniform_int_distribution<int> length(0, 12), kind(0, 9);
    QString s;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        char32_t c = 0;
        switch (kind(rng)) {
        case 0:
        case 1:
        case 2:
            c = std::uniform_int_distribution<int>(0x20, 0x7E)(rng);
            break;
        case 3:
            c = std::array<char32_t, 6>{
                '\\', '{', '}', ';', '?', ' '}[std::uniform_int_distribution<int>(0, 5)(rng)];
            break;
        case 4:
            c = std::uniform_int_distribution<int>(0x80, 0xFF)(rng);
            break;
        case 5:
            c = std::array<char32_t, 4>{'\t', 0x2028, 0x01,
                                        0x1F}[std::uniform_int_distribution<int>(0, 3)(rng)];
            break;
        case 6:
        case 7:
            // Redraws until the value is not a surrogate, U+2029, U+FFFC, or QTextDocument's
            // internal frame markers U+FDD0 and U+FDD1.
            do {
                c = std::uniform_int_distribution<int>(0x100, 0xFFFD)(rng);
            } while ((c >= 0xD800 && c <= 0xDFFF) || c == 0x2029 || c == 0xFFFC || c == 0xFDD0
                     || c == 0xFDD1);
            break;
        default:
            c = std::uniform_int_distribution<int>(0x10000, 0x10FFFF)(rng);
            break;
        }
        s += QString::fromUcs4(&c, 1);
    }
    return s;
}

QTextCharFormat randomFormat(std::mt19937 &rng)
{
    // Names with ';', braces and a backslash test escaping in the font table, where each entry
    // ends with ';'. The last two names are non-ASCII.
    static const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                         QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Odd;{Name}\\"),
                                         QStringLiteral("Ünïcode Φont")};
    auto coin = [&rng] { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; };
    auto rgb = [&rng] {
        // 24 random bits; fromRgb with a QRgb ignores the alpha byte, so the colour is opaque.
        return QColor::fromRgb(QRgb(std::uniform_int_distribution<quint32>(0, 0xFFFFFF)(rng)));
    };
    QTextCharFormat f;
    if (coin())
        f.setFontFamilies({families[std::uniform_int_distribution<int>(0, int(families.size()) - 1)(rng)]});
    if (coin())
        f.setFontPointSize(std::uniform_int_distribution<int>(2, 400)(rng) / 2.0);
    if (coin())
        f.setFontWeight(QFont::Bold);
    if (coin())
        f.setFontItalic(true);
    if (coin())
        f.setFontUnderline(true);
    if (coin())
        f.setFontStrikeOut(true);
    if (coin())
        f.setForeground(rgb());
    // Two coins, so a background is set on only one run in four.
    if (coin() && coin())
        f.setBackground(rgb());
    return f;
}

// Encodes a solid image of 1 to 8 pixels per side in the given format. These bytes become the
// resource that must come back unchanged.
QByteArray encodedImage(std::mt19937 &rng, const char *format)
{
    QImage image(std::uniform_int_distribution<int>(1, 8)(rng), std::uniform_int_distribution<int>(1, 8)(rng),
                 QImage::Format_RGB32);
    image.fill(QColor::fromRgb(QRgb(rng() & 0xFFFFFF)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Fills a fresh document with 1 to 6 paragraphs, each with a random alignment, margins and
// first-line indent and up to six runs. About one run in ten is an image and the rest are random
// text in a random format.
void fillRandomDocument(QTextDocument &doc, std::mt19937 &rng)
{
    QTextCursor cursor(&doc);
    const int blocks = std::uniform_int_distribution<int>(1, 6)(rng);
    int pictures = 0;
    for (int b = 0; b < blocks; ++b) {
        // A new document already has one empty block, so only the later paragraphs need
        // insertBlock.
        if (b > 0)
            cursor.insertBlock();
        QTextBlockFormat bf;
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        bf.setAlignment(aligns[std::uniform_int_distribution<int>(0, 3)(rng)]);
        bf.setLeftMargin(std::uniform_int_distribution<int>(0, 200)(rng));
        bf.setRightMargin(std::uniform_int_distribution<int>(0, 200)(rng));
        // Negative values give hanging indents. Whole pixels map exactly to twips at 15 per pixel,
        // as paragraphs() shows with 48 to \li720.
        bf.setTextIndent(std::uniform_int_distribution<int>(-50, 100)(rng));
        cursor.setBlockFormat(bf);
        const int runs = std::uniform_int_distribution<int>(0, 6)(rng);
        for (int r = 0; r < runs; ++r) {
            if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
                const bool jpeg = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
                // Numbered per document so that each image has its own resource name.
                const QString name = QStringLiteral("pic%1").arg(++pictures);
                doc.addResource(QTextDocument::ImageResource, QUrl(name),
                                encodedImage(rng, jpeg ? "JPG" : "PNG"));
                QTextImageFormat img;
                img.setName(name);
                // Only half the images get an explicit size; the others are recorded as -1 on both
                // sides.
                if (std::uniform_int_distribution<int>(0, 1)(rng)) {
                    img.setWidth(std::uniform_int_distribution<int>(1, 400)(rng));
                    img.setHeight(std::uniform_int_distribution<int>(1, 400)(rng));
                }
                cursor.insertImage(img);
                continue;
            }
            // Empty text inserts nothing, so some runs leave no trace.
            cursor.insertText(randomText(rng), randomFormat(rng));
        }
    }
}

} // namespace

class tst_RtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void shape();
    void escapes_data();
    void escapes();
    void formattingAsDifferences();
    void complexScriptFormatting();
    void paragraphs();
    void pictures();
    void failingDeviceReportsItsReason();
    void structures_data();
    void structures();
    void nestedTables_data();
    void nestedTables();
    void listStartKept_data();
    void listStartKept();
    void roundTripProperty_data();
    void roundTripProperty();
};

// Two runs: default text and red Arial. Together they fix the exact header, font table, colour
// table and ending.
void tst_RtfWriter::shape()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontFamilies({QStringLiteral("Arial")});
    c.insertText(QStringLiteral("Hello "));
    c.insertText(QStringLiteral("red"), red);
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);

    // The name of font f0 comes from the document's default font, so the check stops at its
    // trailing ';'.
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset0 "),
             rtf);
    // The colour table opens with an empty entry before red; the Arial run uses font f1.
    QVERIFY2(rtf.contains(";}{\\f1\\fnil\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                          "\\deflang2057\\pard\\plain\\uc1"),
             rtf);
    QVERIFY2(rtf.endsWith("\r\n\\par\r\n}\r\n"), rtf);
    QCOMPARE(rtftest::readText(rtf), QStringLiteral("Hello red"));
    // Writing the same document twice gives the same bytes.
    QCOMPARE(notes::rtf::RtfWriter::write(doc), rtf);
}

void tst_RtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    // Each expected value is the tail of the body. The leading space ends the preceding control
    // word so the text is not read as part of it.
    QTest::newRow("ascii") << "Plain text." << QByteArray(" Plain text.");
    QTest::newRow("specials") << "a{b}c\\" << QByteArray(" a\\{b\\}c\\\\");
    // Characters that 1252 holds go out as its byte in lowercase hex: é is e9, € is 80, and the
    // curly quotes are 93 and 94.
    QTest::newRow("1252 above 127") << "é€“”" << QByteArray("\\'e9\\'80\\'93\\'94");
    QTest::newRow("no-break space") << "\u00A0" << QByteArray("\\'a0");
    // Ω is U+03A9, which is 937, and ж is U+0436, which is 1078, each followed by the '?'
    // fallback.
    QTest::newRow("outside 1252") << "Ωж" << QByteArray("\\u937?\\u1078?");
    QTest::newRow("above 32767 is negative") << "\uF0B7" << QByteArray("\\u-3913?");
    // U+1D11E is the pair D834 DD1E, whose values 55348 and 56606 become −10188 and −8930.
    QTest::newRow("astral as a surrogate pair") << "𝄞" << QByteArray("\\u-10188?\\u-8930?");
    QTest::newRow("1252's undefined codes") << "\u0081\u008D" << QByteArray("\\u129?\\u141?");
    QTest::newRow("C0 control") << "\u0001" << QByteArray("\\u1?");
    QTest::newRow("tab") << "a\tb" << QByteArray(" a\\tab b");
    QTest::newRow("line separator") << "a\u2028b" << QByteArray(" a\\line b");
    // The space after \tab is needed, or the digit would be read as the control word's number.
    QTest::newRow("word then digit") << "\t1" << QByteArray("\\tab 1");
}

void tst_RtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    const QByteArray written = writeText(text);
    // endsWith allows for format words written before the text; the reader must then give back the
    // same string.
    QVERIFY2(body(written).endsWith(rtf), written);
    QCOMPARE(rtftest::readText(written), text);
}

void tst_RtfWriter::formattingAsDifferences()
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat boldItalic = bold;
    boldItalic.setFontItalic(true);
    QTextCharFormat big;
    big.setFontPointSize(14);
    big.setFontUnderline(true);
    big.setFontStrikeOut(true);
    c.insertText(QStringLiteral("a"), {});
    c.insertText(QStringLiteral("b"), bold);
    c.insertText(QStringLiteral("c"), boldItalic);
    c.insertText(QStringLiteral("d"), {});
    c.insertText(QStringLiteral("e"), big);
    c.insertText(QStringLiteral("f"), {});
    QCOMPARE(body(notes::rtf::RtfWriter::write(doc)),
             QByteArray("\\fs20 a\\b b\\i c\\b0\\i0 d\\fs28\\ul\\strike e\\fs20\\ulnone\\strike0 f"));
}

// Word and LibreOffice size and embolden Hebrew, Arabic, Indic and Thai text
// by \afs, \ab and \ai; other text does not need them.
void tst_RtfWriter::complexScriptFormatting()
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor c(&doc);
    QTextCharFormat big;
    big.setFontPointSize(14);
    big.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("a"), big);
    c.insertText(QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), big);
    c.insertText(QStringLiteral("b"), {});
    c.insertText(QStringLiteral("\u0e44\u0e17\u0e22"), {});
    c.insertText(QStringLiteral("\u0645"), {}); // same formatting: nothing more to say
    c.insertText(QStringLiteral(" 1"), big);
    QCOMPARE(body(notes::rtf::RtfWriter::write(doc)),
             QByteArray("\\fs28\\b\\rtlch\\afs28\\ab\\ltrch a\\u1513?\\u1500?\\u1493?\\u1501?"
                        "\\fs20\\b0\\rtlch\\afs20\\ab0\\ltrch b\\u3652?\\u3607?\\u3618?\\u1605?"
                        "\\fs28\\b\\rtlch\\afs28\\ab\\ltrch  1"));
    // Latin text alone: no associated words.
    QTextDocument latin;
    QTextCursor(&latin).insertText(QStringLiteral("x"), big);
    QVERIFY(!notes::rtf::RtfWriter::write(latin).contains("\\rtlch"));
}

// The first paragraph uses the default format and needs no \pard. "two" gets \qc\li720\fi-360,
// because 48 and −24 pixels are 720 and −360 twips. "three" has the same format and writes only
// \par. The last, empty paragraph resets with a bare \pard, and the reader returns its break as a
// trailing newline.
void tst_RtfWriter::paragraphs()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("one"));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(48);
    centred.setTextIndent(-24);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("two"));
    c.insertBlock(centred);
    c.insertText(QStringLiteral("three"));
    c.insertBlock(QTextBlockFormat());
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    QVERIFY2(rtf.contains(
                 " one\r\n\\par\\pard\\qc\\li720\\fi-360 two\r\n\\par three\r\n\\par\\pard\r\n\\par\r\n}"),
             rtf);
    QCOMPARE(rtftest::readText(rtf), QStringLiteral("one\ntwo\nthree\n"));
}

// Five images: "a" twice, the JPEG "b", "c" stored as a QImage rather than bytes, and one whose
// resource does not exist. Three pngblip groups mean the two "a" images plus "c" encoded as PNG.
// The missing one is not written, so four U+FFFC come back. The 20×10 size is 300×150 twips.
void tst_RtfWriter::pictures()
{
    std::mt19937 rng(7);
    QTextDocument doc;
    const QByteArray png = encodedImage(rng, "PNG");
    const QByteArray jpeg = encodedImage(rng, "JPG");
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("a")), png);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("b")), jpeg);
    QImage dropped(5, 4, QImage::Format_ARGB32);
    dropped.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("c")), dropped);
    QTextCursor c(&doc);
    QTextImageFormat a;
    a.setName(QStringLiteral("a"));
    a.setWidth(20);
    a.setHeight(10);
    c.insertImage(a);
    c.insertImage(a); // neighbours with one format share a fragment
    QTextImageFormat b;
    b.setName(QStringLiteral("b"));
    c.insertImage(b);
    QTextImageFormat cf;
    cf.setName(QStringLiteral("c"));
    c.insertImage(cf);
    QTextImageFormat missing;
    missing.setName(QStringLiteral("nowhere"));
    c.insertImage(missing);

    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    QCOMPARE(rtf.count("{\\pict\\pngblip"), 3);
    QCOMPARE(rtf.count("{\\pict\\jpegblip"), 1);
    QVERIFY(rtf.contains("\\picwgoal300\\pichgoal150"));

    QTextDocument back;
    QVERIFY(notes::rtf::readRtfDocument(rtf, back).ok);
    QCOMPARE(back.toPlainText(), QStringLiteral("\uFFFC\uFFFC\uFFFC\uFFFC"));
    QTextCursor r(&back);
    // charFormat reports the character before the cursor, so position 4 gives the fourth object,
    // the one made from the QImage, which must still be 5×4.
    r.setPosition(4);
    const QTextImageFormat last = r.charFormat().toImageFormat();
    QImage image;
    QVERIFY(image.loadFromData(back.resource(QTextDocument::ImageResource, QUrl(last.name())).toByteArray()));
    QCOMPARE(image.size(), QSize(5, 4));
}

void tst_RtfWriter::failingDeviceReportsItsReason()
{
    QTextDocument doc;
    // A thousand characters make sure the writer has output to send to the device.
    doc.setPlainText(QString(1000, QLatin1Char('x')));
    FailingDevice device;
    QString error;
    QVERIFY(!notes::rtf::RtfWriter::write(doc, device, &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));
}

void tst_RtfWriter::structures_data()
{
    QTest::addColumn<QString>("structure");
    // The words are found one after another in the output, so order is checked as well as
    // presence.
    QTest::addColumn<QByteArrayList>("words"); // each must be in the file, in this order

    const QByteArrayList table{"\\trowd", "\\cellx", "\\intbl", "\\cell", "\\row"};
    // The first row's definition has three \cellx, its cells end with \cell and the row with \row.
    // The last row ends at i, and \pard then leaves the table before "after".
    QTest::newRow("3x3 table between paragraphs")
        << "before\n{a|b|c/d|e|f/g|h|i}\nafter"
        << QByteArrayList{"before",  "\\trowd", "\\cellx", "\\cellx", "\\cellx",
                          "\\intbl", "a\\cell", "b\\cell", "c\\cell", "\\row",
                          "\\trowd", "i\\cell", "\\row",   "\\pard",  "after"};
    QTest::newRow("table first and last") << "{x|y}" << table;
    QTest::newRow("empty cells and paragraphs in a cell") << "{one~two||/|three|}" << table;
    QTest::newRow("two tables") << "{a}\nmid\n{b}" << table;
    QTest::newRow("page break") << "one\n^two\nthree"
                                << QByteArrayList{"one", "\\par", "\\page", "two", "\\par", "three"};
    // Code 23 is RTF's bullet number format. The second level is written with \ls2 and \ilvl1, and
    // the return to level one with \ls1.
    QTest::newRow("bulleted list with levels")
        << "(\u2022@1)a\n(\u25E6@2)b\n(\u2022@1)c\nafter"
        << QByteArrayList{"\\listtable", "\\levelnfc23", "\\listoverridetable",
                          "\\ls1",       "\\ilvl0",      "{\\listtext",
                          "a",           "\\ls2",        "\\ilvl1",
                          "b",           "\\ls1",        "c",
                          "\\pard",      "after"};
    QTest::newRow("numbered list") << "(1.@1)one\n(2.@1)two"
                                   << QByteArrayList{"\\levelnfc0", "{\\leveltext\\'02\\'00.;}",
                                                     "\\ls1",       "1.\\tab}",
                                                     "one",         "2.\\tab}",
                                                     "two"};
    QTest::newRow("letters and roman at deeper levels")
        << "(1.@1)a\n(a)@2)b\n(b)@2)c\n(i.@3)d\n(ii.@3)e\n(2.@1)f"
        << QByteArrayList{"\\levelnfc4", "\\levelnfc2", "a)\\tab}", "ii.\\tab}"};
    QTest::newRow("upper-case letters and roman")
        << "(A.@1)a\n(B.@1)b\n((I)@2)c" << QByteArrayList{"\\levelnfc3", "\\levelnfc1", "(I)\\tab}"};
    QTest::newRow("list items in a table")
        << "{(1.@1)a|(2.@1)b}\n(3.@1)c" << QByteArrayList{"\\trowd", "\\intbl\\ls1", "\\row", "\\ls1", "c"};
    QTest::newRow("everything at once")
        << "title\n{a|b|c/d|e|f/g|h|i}\n(\u2022@1)x\n(\u2022@1)y\n(1.@1)p\n(2.@1)q\n^next page"
        << QByteArrayList{"\\trowd", "\\row", "\\ls1", "\\ls2", "\\page", "next page"};
}

// A document with tables, lists and page breaks is written in the form the
// common readers take and comes back the same through our reader.
void tst_RtfWriter::structures()
{
    // Each row builds its document from the structure text, writes it, and checks the words in
    // order. It then reads the file back and writes again.
    QFETCH(QString, structure);
    QFETCH(QByteArrayList, words);
    QTextDocument doc;
    rtftest::buildStructure(doc, structure);
    QCOMPARE(rtftest::structure(doc), structure); // the fixture itself
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    qsizetype from = 0;
    for (const QByteArray &word : words) {
        const qsizetype at = rtf.indexOf(word, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1 missing after %2 in %3")
                                         .arg(QString::fromLatin1(word))
                                         .arg(from)
                                         .arg(QString::fromLatin1(rtf))));
        // The next search starts after this match, so a word found only earlier in the file fails.
        from = at + word.size();
    }
    QCOMPARE(rtftest::readStructure(rtf), structure);
    // A second round changes nothing more: no paragraph creeps in around a table.
    QTextDocument again;
    notes::rtf::readRtfDocument(rtf, again);
    // A second write must give the same bytes, so repeated saves stay stable.
    QCOMPARE(notes::rtf::RtfWriter::write(again), rtf);
}

void tst_RtfWriter::nestedTables_data()
{
    QTest::addColumn<QByteArray>("rtf"); // read to make the document
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QByteArrayList>("words"); // each must be in the written file, in this order

    // The closing group of each nested row, as it appears after \nestcell in the input.
    const QByteArray nestRow =
        "{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par}";
    QTest::newRow("table in a cell") << QByteArray(
        "{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl x\\par\\pard\\intbl\\itap2 b\\nestcell c\\nestcell"
        + nestRow + "\\pard\\intbl\\itap2 e\\nestcell f\\nestcell" + nestRow
        + "\\pard\\intbl\\itap1 d\\cell y\\cell\\row\\pard after\\par}")
                                     << "{x~{b|c/e|f}~d|y}\nafter"
                                     << QByteArrayList{
                                            "\\trowd",     "x\\par",        "\\itap2",
                                            "b\\nestcell", "c\\nestcell",   "{\\*\\nesttableprops",
                                            "\\trowd",     "\\cellx",       "\\nestrow}{\\nonesttables\\par}",
                                            "\\itap2",     "e\\nestcell",   "f\\nestcell",
                                            "\\nestrow}",  "\\pard\\intbl", "d\\cell",
                                            "y\\cell",     "\\row",         "after"};
    QTest::newRow("three deep") << QByteArray(
        "{\\rtf1\\pard\\intbl\\itap2 p\\par\\pard\\intbl\\itap3 q\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\cell z\\cell\\row}")
                                << "{{p~{q}}|z}"
                                << QByteArrayList{"\\itap2",    "p\\par",  "\\itap3",    "q\\nestcell",
                                                  "\\nestrow}", "\\itap2", "\\nestcell", "\\nestrow}",
                                                  "\\cell",     "z\\cell", "\\row"};
    // A single cell at \itap6 must be kept six tables deep. On output the later words show the
    // nesting closing outward through \itap5 and \itap4 to the outer \row.
    QTest::newRow("as deep as kept")
        << QByteArray("{\\rtf1\\intbl\\itap6 six\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}}")
        << "{{{{{{six}}}}}}" << QByteArrayList{"\\itap6", "six\\nestcell", "\\itap5", "\\itap4", "\\row"};
}

// A table in a table's cell goes out as Word writes one and comes back the
// same through our reader, round after round.
void tst_RtfWriter::nestedTables()
{
    // The document comes from reading Word-style RTF, since this fixture is built from a file
    // rather than a structure string.
    QFETCH(QByteArray, rtf);
    QFETCH(QString, structure);
    QFETCH(QByteArrayList, words);
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    QCOMPARE(rtftest::structure(doc), structure); // the fixture itself
    const QByteArray written = notes::rtf::RtfWriter::write(doc);
    qsizetype from = 0;
    for (const QByteArray &word : words) {
        const qsizetype at = written.indexOf(word, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1 missing after %2 in %3")
                                         .arg(QString::fromLatin1(word))
                                         .arg(from)
                                         .arg(QString::fromLatin1(written))));
        from = at + word.size();
    }
    QCOMPARE(rtftest::readStructure(written), structure);
    QTextDocument again;
    notes::rtf::readRtfDocument(written, again);
    // Writing the reread document must reproduce the first output byte for byte.
    QCOMPARE(notes::rtf::RtfWriter::write(again), written);
}

void tst_RtfWriter::listStartKept_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("start");

    // Builds a two-level list whose second level starts at startAt. Both paragraphs carry ilvl, so
    // with \ilvl1 the first block's list is that second level.
    auto listDocument = [](const QByteArray &startAt, const QByteArray &ilvl) {
        return "{\\rtf1{\\*\\listtable{\\list\\listtemplateid7{\\listlevel\\levelnfc0\\levelstartat1"
               "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc4\\levelstartat"
               + startAt
               + "{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}}\\listid1}}"
                 "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1"
               + ilvl + " a\\par\\pard\\ls1" + ilvl + " b\\par}";
    };
    // The second level's start is 5 while the first level starts at 1, so the value read comes
    // from the level the paragraphs use.
    QTest::newRow("list table, second level from 5") << listDocument("5", "\\ilvl1") << 5;
    QTest::newRow("list table, from 1") << listDocument("1", "\\ilvl1") << 1;
    // A start of 0 must also be kept.
    QTest::newRow("list table, from 0") << listDocument("0", "\\ilvl1") << 0;
    QTest::newRow("old-style \\pn from 3")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta .}}x\\par}") << 3;
}

// Lists are drawn from 1 (QTextListFormat has no start in this Qt), but a
// file's start number is kept and saved again.
void tst_RtfWriter::listStartKept()
{
    // The start is read from the file, written as \levelstartat, and must survive a second read.
    QFETCH(QByteArray, rtf);
    QFETCH(int, start);
    // Returns −1 when the first block is not in a list, and 1 when the list has no stored start,
    // since lists are drawn from 1.
    auto startOf = [](const QTextDocument &doc) {
        const QTextList *list = doc.begin().textList();
        if (!list)
            return -1;
        return list->format().hasProperty(notes::rtf::ListStartProperty)
                   ? list->format().intProperty(notes::rtf::ListStartProperty)
                   : 1;
    };
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    QCOMPARE(startOf(doc), start);
    const QByteArray written = notes::rtf::RtfWriter::write(doc);
    // The "{" after the number stops a start of 1 from matching \levelstartat10 or similar.
    QVERIFY2(written.contains("\\levelstartat" + QByteArray::number(start) + "{"), written.constData());
    QTextDocument back;
    notes::rtf::readRtfDocument(written, back);
    QCOMPARE(startOf(back), start);
}

void tst_RtfWriter::roundTripProperty_data()
{
    QTest::addColumn<unsigned>("seed");
    // Three hundred fixed seeds give reproducible rows named by their seed.
    for (unsigned seed = 1; seed <= 300; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_RtfWriter::roundTripProperty()
{
    QFETCH(unsigned, seed);
    // Seeding mt19937 makes each row build the same document on every run.
    std::mt19937 rng(seed);
    QTextDocument doc;
    fillRandomDocument(doc, rng);
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    QTextDocument back;
    const auto result = notes::rtf::readRtfDocument(rtf, back);
    // The reader must succeed and must not cut the document short.
    QVERIFY(result.ok);
    QVERIFY(!result.truncated);

    QList<CharRecord> chars, backChars;
    QList<BlockRecord> blocks, backBlocks;
    record(doc, chars, blocks);
    record(back, backChars, backBlocks);
    // Plain text is compared first, then block count and block formats, then each character's
    // record. A failure names the block index or shows both records.
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    QCOMPARE(backBlocks.size(), blocks.size());
    for (qsizetype i = 0; i < blocks.size(); ++i)
        QVERIFY2(backBlocks[i] == blocks[i], qPrintable(QStringLiteral("block %1").arg(i)));
    QCOMPARE(backChars.size(), chars.size());
    for (qsizetype i = 0; i < chars.size(); ++i)
        QVERIFY2(backChars[i] == chars[i],
                 qPrintable(describe(chars[i]) + QStringLiteral(" came back as ") + describe(backChars[i])));
}

QTEST_MAIN(tst_RtfWriter)
#include "tst_RtfWriter.moc"
