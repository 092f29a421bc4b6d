// The RTF reader: control words, code pages, Unicode, destinations, tables
// and lists, character and paragraph formatting, pictures.
#include "RtfTestSupport.h"

#include "notes/rtf/RtfDocumentBuilder.h"
#include "notes/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QtTest>

using rtftest::readStructure;
using rtftest::readText;

// Qt Test fixture for the RTF reader: every private slot runs as one test, and a slot ending in
// _data fills a row table that the slot of the same name without the suffix runs once per row.
class tst_RtfReader : public QObject
{
    Q_OBJECT

private slots:
    // text, codePages and unicode share one shape: raw RTF bytes in, and the whole string from
    // readText compared against the expected text.
    void text_data();
    void text();
    void codePages_data();
    void codePages();
    void unicode_data();
    void unicode();
    void charFormat_data();
    void charFormat();
    void paraFormat_data();
    void paraFormat();
    void listLabels_data();
    void listLabels();
    void tablesListsAndPages_data();
    void tablesListsAndPages();
    // These slots have no _data partner; each builds its own input and checks several things in
    // one run.
    void tableFormat();
    void hugeTableGoesOnInAnotherOne();
    void fields_data();
    void fields();
    void pictures();
    void refusesWhatIsNotRtf_data();
    void refusesWhatIsNotRtf();
    void truncatedFileGivesWhatWasRead();
    void loadedDocumentHasNoUndoHistory();
};

void tst_RtfReader::text_data()
{
    // The column names must match the QFETCH names in text(), since QFETCH looks each column up by
    // name and type.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello}") << "Hello";
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b}") << "a\nb";
    // A trailing \par leaves no empty last line, so the result is "a\nb", not "a\nb\n".
    QTest::newRow("last \\par ends the text") << QByteArray("{\\rtf1 a\\par b\\par }") << "a\nb";
    // Two \par words in a row give an empty paragraph, seen as a doubled line break.
    QTest::newRow("empty paragraphs kept") << QByteArray("{\\rtf1 a\\par\\par b\\par}") << "a\n\nb";
    // U+2028 is the Unicode line separator: a break inside one paragraph, not a new block.
    QTest::newRow("\\line is a line separator") << QByteArray("{\\rtf1 a\\line b}") << "a\u2028b";
    // CR, LF and CRLF bytes in the source are dropped outright, so the four letters join.
    QTest::newRow("line ends in the file mean nothing") << QByteArray("{\\rtf1 a\r\nb\rc\nd}") << "abcd";
    // A backslash before LF, or before CR LF, acts as \par; each form gives one break.
    QTest::newRow("backslash + line end is \\par") << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << "a\nb\nc";
    QTest::newRow("escaped specials") << QByteArray("{\\rtf1 \\\\ \\{ \\}}") << "\\ { }";
    // \b takes the first blank as its delimiter; the second blank is text, hence the leading
    // space.
    QTest::newRow("control word eats one blank") << QByteArray("{\\rtf1 \\b  x}") << " x";
    // A literal bar separates each word, so a swallowed or doubled character shows up as a shifted
    // bar; \~, \- and \_ give a no-break space, a soft hyphen and a non-breaking hyphen.
    QTest::newRow("special characters")
        << QByteArray(
               "{\\rtf1 \\tab|\\emdash|\\endash|\\bullet|\\lquote|\\rquote|\\ldblquote|\\rdblquote|\\~|\\-|\\_|\\emspace|\\enspace}")
        << "\t|\u2014|\u2013|\u2022|\u2018|\u2019|\u201C|\u201D|\u00A0|\u00AD|\u2011|\u2003|\u2002";
    // Words with numbers, a negative one included, are dropped together with their delimiting
    // blank, so only x and y remain.
    QTest::newRow("unknown words ignored") << QByteArray("{\\rtf1 \\foo\\bar12 x\\baz-3 y}") << "xy";
    // A control word of 40 letters is dropped as a whole, blank included, and none of its letters
    // spill into the text.
    QTest::newRow("overlong word ignored")
        << QByteArray("{\\rtf1 \\") + QByteArray(40, 'b') + QByteArray(" x}") << "x";
    QTest::newRow("\\page and \\sect end paragraphs")
        << QByteArray("{\\rtf1 a\\page b\\sect c}") << "a\nb\nc";
    // Only the first top-level group is the document; after its closing brace, "b}c" is discarded.
    QTest::newRow("text after the document is ignored") << QByteArray("{\\rtf1 a}b}c") << "a";
    // A second \rtf1 inside the body reads as an ordinary group whose text stays in place.
    QTest::newRow("nested \\rtf header") << QByteArray("{\\rtf1 a{\\rtf1 b}c}") << "abc";

    // Destinations.
    QTest::newRow("font table, colour table, stylesheet and info skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}{\\author A}}x}")
        << "x";
    QTest::newRow("headers and footers skipped")
        << QByteArray("{\\rtf1{\\header h}{\\footer f}{\\headerl hl}body}") << "body";
    // The link target in \fldinst never appears; the \fldrslt text stands in the body between the
    // blanks around the field.
    QTest::newRow("field result kept, instruction skipped")
        << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt the link}} now}")
        << "see the link now";
    // \fldinst is skipped even without \*, so PAGE never shows and only the result 3 does.
    QTest::newRow("field instruction without star")
        << QByteArray("{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}") << "3";
    // \* marks a destination the reader does not know, so all of it, the nested group c included,
    // is skipped up to its own closing brace.
    QTest::newRow("unknown ignorable destination skipped")
        << QByteArray("{\\rtf1 a{\\*\\foo b{c}d}e}") << "ae";
    // \* only counts as the first thing in a group; anywhere else it is dropped and the text goes
    // on.
    QTest::newRow("\\* not after { is ignored") << QByteArray("{\\rtf1 a\\*b}") << "ab";
    // The \chftn in the body becomes the number 1, while the footnote group, with its own mark and
    // its text, is left out.
    QTest::newRow("footnote skipped, mark numbered")
        << QByteArray("{\\rtf1 x{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note}y}") << "x1y";
    // \bin4 takes the next four bytes raw: two closing braces, an opening brace and a backslash.
    // They do not change the group depth, so the brace after them closes objdata.
    QTest::newRow("\\bin data skipped by length, braces and all")
        << QByteArray("{\\rtf1 a{\\*\\objdata\\bin4 }}{\\}b}") << "ab";
    // Outside any destination, the two bytes after \bin2, a closing and an opening brace, are
    // still skipped, and b lands in the body.
    QTest::newRow("\\bin in text skipped") << QByteArray("{\\rtf1 a\\bin2 }{b}") << "ab";
    // A length past the end of the data stops the read there; the "a" read before it is kept.
    QTest::newRow("\\bin longer than the file") << QByteArray("{\\rtf1 a\\bin99999 bc}") << "a";
    // A negative length skips nothing; the blank after the word is only its delimiter.
    QTest::newRow("\\bin negative") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("shape picture kept, fallback skipped")
        << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\wmetafile8 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b}")
        << "ab";
    QTest::newRow("upr and ud both read")
        << QByteArray("{\\rtf1{\\upr{\\fonttbl{\\f0 A;}}{\\*\\ud{\\fonttbl{\\f0 B;}}}}x}") << "x";
    // The first \list sits inside \listtable and the second stands alone; the level text of
    // neither may reach the body.
    QTest::newRow("list tables skipped")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u8226 ?;}}}}"
                      "{\\list{\\listlevel{\\leveltext \\'02\\'00.;}}}x}")
        << "x";

    // Tables and lists.
    QTest::newRow("list text kept") << QByteArray(
        "{\\rtf1{\\listtext 1.\\tab}Item\\par{\\*\\listtext \\uc0\\u8226 \\tab}Bullet\\par}")
                                    << "1.\tItem\n\u2022\tBullet";
}

void tst_RtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    // The whole output is compared, so one stray character from a skipped group fails the row.
    QCOMPARE(readText(rtf), text);
}

namespace {

// A document with one list (\listid1 through \ls1 and \ls2) whose levels are
// `levels`, then `body`.
QByteArray listDocument(const QByteArray &levels, const QByteArray &body)
{
    // Both overrides point at \listid1 with a count of zero, the second with an empty \lfolevel
    // group, so \ls1 and \ls2 name the same list; the font table supplies \f0 for the body.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid7" + levels
           + "{\\listname ;}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
             "{\\listoverride\\listid1\\listoverridecount0{\\lfolevel}\\ls2}}"
           + body + "}";
}

// Builds one \listlevel group: nfc goes into both \levelnfc and \levelnfcn, text and numbers each
// become a group closed by a semicolon, and every level gets the same indents, -360 first line and
// 720 left.
QByteArray level(int nfc, const QByteArray &text, const QByteArray &numbers = {}, int startAt = 1)
{
    return "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn" + QByteArray::number(nfc)
           + "\\leveljc0\\levelfollow0\\levelstartat" + QByteArray::number(startAt)
           + "{\\leveltext\\leveltemplateid5" + text + ";}{\\levelnumbers" + numbers + ";}\\fi-360\\li720}";
}

} // namespace

void tst_RtfReader::listLabels_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // decimal, bullet and nested are reused across rows; their level texts are byte-encoded as RTF
    // stores them, and the expected strings show what each becomes.
    const QByteArray decimal = level(0, "\\'02\\'00.", "\\'01");
    const QByteArray bullet = level(23, "\\'01\\u-3913 ?", {});
    // "%1.%2)" with upper-case letters at the second level.
    const QByteArray nested = level(3, "\\'04\\'00.\\'01)", "\\'01\\'03");
    // The stored "9." in \listtext is not used: counting gives 1 and 2, the unlisted "plain"
    // paragraph leaves the counter alone, and c is 3.
    QTest::newRow("numbers count per list, the stored label gives way") << listDocument(
        decimal, "{\\listtext 9.\\tab}\\pard\\ls1\\ilvl0 a\\par{\\listtext 9.\\tab}\\pard\\ls1 b\\par"
                 "\\pard plain\\par\\pard\\ls1 c\\par") << "1.\ta\n2.\tb\nplain\n3.\tc";
    // \ls2 is a second override of the same list, so b goes on at 2 instead of starting again.
    QTest::newRow("overrides of one list share its counters")
        << listDocument(decimal, "\\pard\\ls1 a\\par\\pard\\ls2 b\\par") << "1.\ta\n2.\tb";
    // Each new run at level 2 restarts its letters: b and c are A) and B), d goes on to 2. after
    // a, and e starts again at A).
    QTest::newRow("deeper levels restart, placeholders of other levels left to the list")
        << listDocument(decimal + nested,
                        "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl1 c\\par"
                        "\\pard\\ls1\\ilvl0 d\\par\\pard\\ls1\\ilvl1 e\\par")
        << "1.\ta\nA)\tb\nB)\tc\n2.\td\nA)\te";
    // The three bullet levels show •, ◦ and ▪ by depth, whatever their \leveltext holds. The
    // fourth, numbered level shows only "1.", since, as the row name says, a bullet level has no
    // number.
    QTest::newRow("bullets are the usual bullet of their level, a bullet level has no number")
        << listDocument(
               bullet + bullet + bullet + level(0, "\\'04\\'00-\\'03.", "\\'01\\'03"),
               "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl2 c\\par\\pard\\ls1\\ilvl3 d\\par")
        << "\u2022\ta\n\u25E6\tb\n\u25AA\tc\n1.\td";
    // Levels with nfc 1, 2, 4, 5, 22 and 255 are expected to label as I, i, a, 1, 1 and nothing. 5
    // and 22 fall back to decimal, and the last level's text gives no label, so f is a plain
    // paragraph.
    QTest::newRow("number styles; those a list cannot draw count in decimal, no label is no list")
        << listDocument(level(1, "\\'01\\'00", "\\'01") + level(2, "\\'01\\'01", "\\'01")
                            + level(4, "\\'01\\'02", "\\'01") + level(5, "\\'01\\'03", "\\'01")
                            + level(22, "\\'01\\'04", "\\'01") + level(255, "\\'00"),
                        "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl2 c\\par"
                        "\\pard\\ls1\\ilvl3 d\\par\\pard\\ls1\\ilvl4 e\\par\\pard\\ls1\\ilvl5 f\\par")
        << "I\ta\ni\tb\na\tc\n1\td\n1\te\nf";
    // Both levels are nfc 0 with no \levelnumbers, so they act as bullets and take the usual
    // bullet of their depth, • then ◦, not their own level text.
    QTest::newRow("a numbered level without a number is a bullet") << listDocument(
        level(0, "\\'01\\u8226 ?") + level(0, "\\'01o"), "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par")
                                                                   << "\u2022\ta\n\u25E6\tb";
    // An item with no text still gets the label 1. and still counts, so b is 2.
    QTest::newRow("empty item keeps its label and its count")
        << listDocument(decimal, "\\pard\\ls1\\par\\pard\\ls1 b\\par") << "1.\t\n2.\tb";
    // \ls5 names no override and \ilvl4 names a level list 1 does not define, so both use the
    // label stored in \listtext, "7)" and "x".
    QTest::newRow("stored label when the list is not defined") << listDocument(
        decimal, "{\\listtext 7)\\tab}\\pard\\ls5 a\\par{\\listtext x\\tab}\\pard\\ls1\\ilvl4 b\\par")
                                                               << "7)\ta\nx\tb";
    // \list, \listlevel and \leveltext outside \listtable still hide their contents; only z shows.
    QTest::newRow("list words outside a list table are no text")
        << QByteArray("{\\rtf1{\\list{\\leveltext\\'02\\'00.;}}{\\listlevel x}{\\leveltext y}z}") << "z";
    // In the visible text, line breaks come before and after the table, and the items in its two
    // cells are numbered in turn.
    QTest::newRow("labels of list items in table cells")
        << listDocument(decimal, "\\trowd\\pard\\intbl\\ls1 a\\cell\\ls1 b\\cell\\row") << "\n1.\ta\n2.\tb\n";
}

// The label is drawn by the list, not typed into the text: compared here as
// shown, label and tab before the text.
void tst_RtfReader::listLabels()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    QCOMPARE(notes::rtf::visibleText(doc), text);
    // Only the label "1.\t" is searched for, so this catches a typed-in label on rows whose first
    // item is numbered 1., not on bullet or letter labels.
    QVERIFY2(!doc.toPlainText().contains(QLatin1String("1.\t")), "a label is in the text");
}

void tst_RtfReader::tablesListsAndPages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("structure");

    // row2 is a row definition of two cells whose right edges are at 1000 and 2000 twips.
    const QByteArray decimal = level(0, "\\'02\\'00.", "\\'01");
    const QByteArray bullet = level(23, "\\'01\\u-3913 ?", {});
    const QByteArray row2 = "\\trowd\\cellx1000\\cellx2000";
    // As the rows below show, braces hold a table, | splits cells, / splits rows, ~ splits
    // paragraphs inside a cell, ^ marks a page break before a paragraph, and (label@level) marks a
    // list item.
    QTest::newRow("simple table between paragraphs")
        << QByteArray("{\\rtf1 before\\par" + row2 + "\\pard\\intbl A\\cell B\\cell\\row" + row2
                      + "\\pard\\intbl C\\cell D\\cell\\row\\pard after\\par}")
        << "before\n{A|B/C|D}\nafter";
    // Here \trowd comes in a group after the cells, just before \row, and the result is still two
    // rows of two cells.
    QTest::newRow("row definition repeated after the cells, as Word writes it")
        << QByteArray("{\\rtf1\\pard\\intbl A\\cell B\\cell{" + row2 + "\\row}\\pard\\intbl C\\cell D\\cell{"
                      + row2 + "\\row}\\pard x\\par}")
        << "{A|B/C|D}\nx";
    // With no \cellx at all, three \cell words still make three cells, the first and last of them
    // empty.
    QTest::newRow("empty cells keep their place")
        << QByteArray("{\\rtf1\\trowd\\intbl \\cell B\\cell \\cell\\row}") << "{|B|}";
    QTest::newRow("cells without \\intbl still cells")
        << QByteArray("{\\rtf1\\trowd\\cellx500\\cellx900 a\\cell b\\cell\\row}") << "{a|b}";
    // \par inside a cell splits the cell into paragraphs; it does not end the table.
    QTest::newRow("paragraphs in a cell")
        << QByteArray("{\\rtf1\\trowd\\pard\\intbl one\\par two\\cell three\\cell\\row}")
        << "{one~two|three}";
    // The first row defines one cell and the second three; the table takes three columns, so the
    // first row is padded with two empty cells, "wide||".
    QTest::newRow("merged-looking cells: rows of different widths")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\pard\\intbl wide\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row}")
        << "{wide||/a|b|c}";
    // a ends the first cell. \itap2 opens a table inside the second cell, \nestcell and \nestrow
    // close its cells and row, and \itap1 returns to the second cell, where d follows the nested
    // table.
    QTest::newRow("nested table in a cell, as Word writes it") << QByteArray(
        "{\\rtf1\\intbl a\\cell\\itap2 b\\nestcell c\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}"
        "{\\nonesttables\\par}\\itap1 d\\cell\\row}") << "{a|{b|c}~d}";
    // Cell one holds paragraph x, then a nested table whose two rows each end at \nestrow, then d;
    // y is cell two.
    QTest::newRow("nested table of two rows after a paragraph of its cell") << QByteArray(
        "{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl x\\par\\pard\\intbl\\itap2 b\\nestcell c\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap2 e\\nestcell f\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}"
        "{\\nonesttables\\par}\\pard\\intbl\\itap1 d\\cell y\\cell\\row\\pard after\\par}")
                                                                            << "{x~{b|c/e|f}~d|y}\nafter";
    // q's table sits inside the cell that holds p, and both close at their \nestrow. A plain \cell
    // then ends the outer cell, so z lands in the second outer cell.
    QTest::newRow("three deep, and the outer row goes on") << QByteArray(
        "{\\rtf1\\pard\\intbl\\itap2 p\\par\\pard\\intbl\\itap3 q\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\cell z\\cell\\row}") << "{{p~{q}}|z}";
    // No \cell or \row ever closes the outer table; the open tables are still built from what was
    // read.
    QTest::newRow("nested table ends with the document")
        << QByteArray("{\\rtf1\\intbl\\itap2 b\\nestcell c\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}}")
        << "{{b|c}}";
    // With no nested table open, \nestcell and \nestrow each just end a paragraph, giving three
    // lines.
    QTest::newRow("\\nestcell outside a nested table ends a paragraph")
        << QByteArray("{\\rtf1 a\\nestcell b\\nestrow c}") << "a\nb\nc";
    // Six levels of tables are kept. \itap7 opens no seventh, so seven, eight and back become
    // paragraphs of the sixth-level cell beside six.
    QTest::newRow("nested deeper than kept: the deepest kept cell takes the rest as paragraphs")
        << QByteArray(
               "{\\rtf1\\intbl\\itap6 six\\nestcell\\itap7 seven\\nestcell eight\\nestcell"
               "{\\*\\nesttableprops\\trowd\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap6 back\\nestcell"
               "{\\*\\nesttableprops\\trowd\\nestrow}}")
        << "{{{{{{six|seven~eight~back}}}}}}";
    // The plain paragraph between the rows ends the first table, so two tables result.
    QTest::newRow("two tables apart") << QByteArray(
        "{\\rtf1\\trowd\\pard\\intbl a\\cell\\row\\pard mid\\par\\trowd\\pard\\intbl b\\cell\\row}")
                                      << "{a}\nmid\n{b}";
    QTest::newRow("page break before the next paragraph")
        << QByteArray("{\\rtf1 one\\par\\page two\\par}") << "one\n^two";
    // Inside a paragraph, \page also ends it, and two still starts the new page.
    QTest::newRow("page break inside a paragraph ends it")
        << QByteArray("{\\rtf1 one\\page two\\par}") << "one\n^two";
    // \pagebb is a paragraph property: it holds for two, and \pard before three clears it.
    QTest::newRow("\\pagebb") << QByteArray("{\\rtf1 one\\par\\pagebb two\\par\\pard three\\par}")
                              << "one\n^two\nthree";
    // Bullets change by level, • at level 1 and ◦ at level 2, and after leaves the list once \pard
    // drops \ls.
    QTest::newRow("bulleted list with levels") << listDocument(
        bullet + bullet, "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1 c\\par\\pard after\\par")
                                               << "(\u2022@1)a\n(\u25E6@2)b\n(\u2022@1)c\nafter";
    // Each level counts on its own: a) and b) at level 2, i. and ii. at level 3, and f resumes
    // level 1 at 2.
    QTest::newRow("numbered list, letters and roman below")
        << listDocument(
               decimal + level(4, "\\'02\\'01)", "\\'01") + level(2, "\\'02\\'02.", "\\'01"),
               "{\\listtext 1.\\tab}\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl1 c\\par"
               "\\pard\\ls1\\ilvl2 d\\par\\pard\\ls1\\ilvl2 e\\par\\pard\\ls1 f\\par")
        << "(1.@1)a\n(a)@2)b\n(b)@2)c\n(i.@3)d\n(ii.@3)e\n(2.@1)f";
    QTest::newRow("upper-case letters and roman")
        << listDocument(level(3, "\\'02\\'00.", "\\'01") + level(1, "\\'03(\\'01)", "\\'02"),
                        "\\pard\\ls1 a\\par\\pard\\ls1 b\\par\\pard\\ls1\\ilvl1 c\\par")
        << "(A.@1)a\n(B.@1)b\n((I)@2)c";
    // \pnlvlblt gives bullets, and Two keeps them until \pard. \pnlvlbody with \pndec gives 1) and
    // 2), and \pnlvl2 with \pnlcltr starts letters at a.; every stored \pntext label, "b."
    // included, is replaced.
    QTest::newRow("old-style \\pn lists: bullets, then numbers; the stored label gives way")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}One\\par"
               "{\\pntext\\f1\\'b7\\tab}Two\\par\\pard plain\\par"
               "{\\pntext 1)\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta )}}x\\par"
               "{\\pntext 2)\\tab}y\\par\\pard{\\pntext b.}{\\*\\pn\\pnlvl2\\pnlcltr{\\pntxta .}}z\\par}")
        << "(\u2022@1)One\n(\u2022@1)Two\nplain\n(1)@1)x\n(2)@1)y\n(a.@2)z";
    QTest::newRow("\\pnlvlcont: no label, no list")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlcont}a\\par}") << "a";
    // The counter runs through the table cells and on after the table, so c is 3.
    QTest::newRow("list items in a table and after it")
        << listDocument(decimal, "\\trowd\\pard\\intbl\\ls1 a\\cell\\ls1 b\\cell\\row\\pard\\ls1 c\\par")
        << "{(1.@1)a|(2.@1)b}\n(3.@1)c";
}

void tst_RtfReader::tablesListsAndPages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, structure);
    QCOMPARE(readStructure(rtf), structure);
}

// Every row holds all of a table's columns, so a few bytes could make a row
// of many cells: past a bound the rows go on in a new table, all text kept.
void tst_RtfReader::hugeTableGoesOnInAnotherOne()
{
    // The first row has 63 \cell words, which sets the column count at 63.
    QByteArray rtf("{\\rtf1\\trowd\\pard\\intbl ");
    for (int c = 0; c < 63; ++c)
        rtf += "\\cell";
    rtf += "\\row";
    // Rows 1 to 399 each hold one numbered cell, yet each row still takes all 63 columns of the
    // table it is in.
    for (int r = 1; r < 400; ++r)
        rtf += "\\intbl " + QByteArray::number(r) + "\\cell\\row";
    rtf += "}";
    QTextDocument doc;
    // Going past the bound must not fail the read; ok stays true.
    QVERIFY(notes::rtf::readRtfDocument(rtf, doc).ok);
    int tables = 0;
    int cells = 0;
    // Only direct children of the root frame are counted, so the second table must follow the
    // first at top level, not sit inside it.
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            ++tables;
            cells += table->rows() * table->columns();
            // Every table, not just the first, must keep rows × columns within MaxCells.
            QVERIFY(table->rows() * table->columns() <= notes::rtf::RtfDocumentBuilder::MaxCells);
        }
    }
    QCOMPARE(tables, 2);
    // 317 rows of 63 cells fit; the other 83 rows, with one cell each, make
    // a table of one column.
    QCOMPARE(cells, 317 * 63 + 83);
    const QString text = doc.toPlainText();
    // 1 is among the first table's numbered rows and 399 is the last row of the second table, so
    // both checks show text kept on each side of the split.
    QVERIFY(text.contains(QStringLiteral("\n1\n")));
    QVERIFY(text.contains(QStringLiteral("\n399\n")));
}

// Column widths come from \cellx, borders from the cells' border words, and
// the text of a cell keeps its formatting.
void tst_RtfReader::tableFormat()
{
    QTextDocument doc;
    // \clbrdrt\brdrs gives the first cell a top border and \clcbpat1 shades the second with colour
    // 1 (255, 204, 0); each \cellx closes the cell properties written before it.
    QVERIFY(notes::rtf::readRtfDocument(QByteArray("{\\rtf1{\\colortbl;\\red255\\green204\\blue0;}"
                                                   "\\trowd\\clbrdrt\\brdrs\\cellx1500\\clcbpat1\\cellx4500"
                                                   "\\pard\\intbl\\qc{\\b bold}\\cell x\\cell\\row}"),
                                        doc)
                .ok);
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 1);
    QCOMPARE(table->columns(), 2);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    // \cellx gives right edges, so 1500 and 4500 mean widths of 1500 and 3000 twips, which become
    // 100 and 200 at the 15 twips per unit these checks use.
    QCOMPARE(widths[0], QTextLength(QTextLength::FixedLength, 100));
    QCOMPARE(widths[1], QTextLength(QTextLength::FixedLength, 200));
    // One cell border word is enough for the table as a whole to get a border width above zero.
    QVERIFY(table->format().border() > 0);
    const QTextBlock cell = table->cellAt(0, 0).firstCursorPosition().block();
    QCOMPARE(cell.text(), QStringLiteral("bold"));
    QCOMPARE(cell.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(cell.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    // Shading belongs only to the cell it was declared for; the first cell has no background
    // property at all.
    QVERIFY(!table->cellAt(0, 0).format().hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(table->cellAt(0, 1).format().background().color(), QColor(255, 204, 0));
    // Widths, borders and shading go back out and come in again.
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    // The written RTF must contain the exact run \cellx1500\clcbpat1\clbrdrt and also \cellx4500;
    // it is then read into a second document.
    QVERIFY2(rtf.contains("\\cellx1500\\clcbpat1\\clbrdrt") && rtf.contains("\\cellx4500"), rtf.constData());
    QTextDocument again;
    QVERIFY(notes::rtf::readRtfDocument(rtf, again).ok);
    QTextTable *back = nullptr;
    for (QTextFrame *frame : again.rootFrame()->childFrames())
        back = back ? back : qobject_cast<QTextTable *>(frame);
    QVERIFY(back);
    // The read-back widths must equal the first read's exactly.
    QCOMPARE(back->format().columnWidthConstraints(), widths);
    QVERIFY(back->format().border() > 0);
    QCOMPARE(back->cellAt(0, 1).format().background().color(), QColor(255, 204, 0));
}

void tst_RtfReader::fields_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // \fldrslt shows as written, and the PAGE instruction adds nothing of its own.
    QTest::newRow("stored result shown, instruction hidden")
        << QByteArray("{\\rtf1 a {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} b}") << "a 7 b";
    // A stored result wins over the date picture, so the date is not computed again.
    QTest::newRow("stored date kept as it was")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst DATE \\\\@ \"d MMMM yyyy\"}{\\fldrslt 1 May 1999}}}")
        << "1 May 1999";
    // Neither field has a result, so each is computed from options.now: "MMM d, yy" gives Mar 5,
    // 24 and dd/MM/yyyy gives 05/03/2024. The lower-case keyword and the grouped TIME with two
    // blanks must be read too.
    QTest::newRow("date without result evaluated with its picture") << QByteArray(
        "{\\rtf1{\\field{\\*\\fldinst {TIME  \\\\@ \"MMM d, yy\"}}}|{\\field{\\*\\fldinst date \\\\@ dd/MM/yyyy}}}")
                                                                    << "Mar 5, 24|05/03/2024";
    // 'at' in quotes is literal. At 14:07, h gives 2 and HH gives 14; TIME with no picture gives
    // 2:07 PM.
    QTest::newRow("time pictures") << QByteArray(
        "{\\rtf1{\\field{\\*\\fldinst TIME \\\\@ \"h:mm AM/PM 'at' HH\"}}|{\\field{\\*\\fldinst TIME}}}")
                                   << "2:07 PM at 14|2:07 PM";
    // A field with no result and no date or time keyword yields no text, so a and b meet.
    QTest::newRow("other fields without result show nothing")
        << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst NUMPAGES}}b}") << "ab";
    // The DATE field nested in the instruction is skipped along with the instruction; only x
    // shows.
    QTest::newRow("nested field inside an instruction")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst {IF }{\\field{\\*\\fldinst DATE}} = 1}{\\fldrslt x}}}")
        << "x";
    // The first footnote has a \chftn mark in the body and shows 1; the second has none and still
    // gets 2 at its place.
    QTest::newRow("footnote marks: given, and added where missing")
        << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote{\\super\\chftn} one}b{\\footnote\\ftnalt two}c}")
        << "a1b2c";
}

void tst_RtfReader::fields()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    notes::rtf::RtfReadOptions options;
    // A fixed clock, 5 March 2024 at 14:07:30, makes the date and time rows give the same text on
    // every run.
    options.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30));
    QVERIFY(notes::rtf::readRtfDocument(rtf, doc, options).ok);
    QCOMPARE(rtftest::blockText(doc), text);
}

void tst_RtfReader::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // With no code page word, 1252 applies: the escapes are expected to give é, € and curly
    // quotes.
    QTest::newRow("1252 by default") << QByteArray("{\\rtf1 caf\\'e9 \\'80 \\'93x\\'94}") << "café € “x”";
    // A byte with no character in 1252 is expected to become U+0081, the code point with the
    // byte's own value.
    QTest::newRow("1252 undefined byte") << QByteArray("{\\rtf1 \\'81}") << "\u0081";
    QTest::newRow("upper-case hex") << QByteArray("{\\rtf1 \\'E9}") << "é";
    // \'zz is no valid escape, so no byte is produced and the two letters stay as text.
    QTest::newRow("bad hex is no byte") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
    // A byte above 127 written raw, not as \', is decoded in the current code page too.
    QTest::newRow("raw high bytes in 1252") << QByteArray("{\\rtf1 caf\xe9}") << "café";
    QTest::newRow("\\ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c6}") << "Ж";
    QTest::newRow("\\ansicpg932 double-byte") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << "あ";
    // The trail byte can be a plain letter, here e, and still pairs with the escaped lead byte.
    QTest::newRow("932 trail byte written as text")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83e}") << "テ";
    // A lead byte with nothing after it before the group ends gives U+FFFD; the x after the final
    // brace is dropped as text after the document.
    QTest::newRow("932 lone lead byte") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82}x") << "\uFFFD";
    // Switching from \f1 to \f0 changes the code page mid-paragraph, so the last escape reads
    // under font 0's charset.
    QTest::newRow("\\fcharset134 is 936") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset134 SimSun;}}\\f1 \\'b2\\'e2\\'ca\\'d4\\f0 \\'e9}")
                                          << "测试é";
    QTest::newRow("\\fcharset128 is 932")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset128 MS Mincho;}}{\\f2 \\'82\\'a0}}") << "あ";
    QTest::newRow("\\fcharset129 is 949")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset129 Gulim;}}\\f0 \\'c7\\'d1}") << "한";
    QTest::newRow("\\fcharset136 is 950")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4}") << "中";
    QTest::newRow("\\fcharset238 is 1250")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Calibri;}}\\f0 \\'e8}") << "č";
    // \cpg in a font entry wins over its \fcharset.
    QTest::newRow("\\cpg overrides the charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 X;}}\\f0 \\'c6}") << "Ж";
    // No \f word appears in the body, so \deff1 picks font 1, and its charset decides how \'c6
    // reads.
    QTest::newRow("default font's code page")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset204 X;}}\\'c6}") << "Ж";
    QTest::newRow("font names decoded in their charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'a0;}}x}") << "x";
    // The closing brace ends \f1's code page, so the second \'c6 reads under the default and gives
    // Æ, not Ж.
    QTest::newRow("group restores the code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}{\\f1 \\'c6}\\'c6}") << "ЖÆ";
    QTest::newRow("\\mac") << QByteArray("{\\rtf1\\mac \\'8e}") << "é";
    QTest::newRow("\\pc") << QByteArray("{\\rtf1\\pc \\'f1}") << "±";
    QTest::newRow("\\ansicpg65001") << QByteArray("{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9}") << "é";
    QTest::newRow("unknown code page falls back to 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << "é";
    QTest::newRow("symbol font bullet")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 \\'b7}") << "\u2022";
    // Letters in this Symbol font map to the private-use range: a, code 0x61, becomes 0xF000 +
    // 0x61 = U+F061.
    QTest::newRow("symbol font letters")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fnil Symbol;}}\\f1 a}") << "\uF061";
}

void tst_RtfReader::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(readText(rtf), text);
}

void tst_RtfReader::unicode_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("\\u with one fallback") << QByteArray("{\\rtf1 \\u8364?x}") << "€x";
    QTest::newRow("\\uc0: no fallback") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << "€x";
    // Two escaped bytes count as the two fallback characters.
    QTest::newRow("\\uc2 skips two bytes") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80x}") << "€x";
    QTest::newRow("\\uc2 skips two letters") << QByteArray("{\\rtf1\\uc2\\u8364 abc}") << "€c";
    QTest::newRow("fallback may be a control word") << QByteArray("{\\rtf1 \\u8364\\'80x}") << "€x";
    QTest::newRow("fallback stops at a group end") << QByteArray("{\\rtf1\\uc3{\\u8364 a}bc}") << "€bc";
    QTest::newRow("\\uc is kept per group") << QByteArray("{\\rtf1{\\uc0}\\u8364?}") << "€";
    // Negative values add 65536: -3913 gives 61623, which is U+F0B7.
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3913?}") << "\uF0B7";
    // -10179 and -9047 give U+D83D and U+DCA9, a surrogate pair that joins into U+1F4A9.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-9047?}") << "💩";
    // -10240 gives U+D800, a high surrogate with no low one after it, so it becomes U+FFFD.
    QTest::newRow("lone high surrogate") << QByteArray("{\\rtf1 \\u-10240?x}") << "\uFFFDx";
    QTest::newRow("lone low surrogate") << QByteArray("{\\rtf1 \\u-9216?x}") << "\uFFFDx";
    // A low surrogate before a high one does not pair, so each is replaced.
    QTest::newRow("reversed pair") << QByteArray("{\\rtf1 \\u-9216?\\u-10240?x}") << "\uFFFD\uFFFDx";
    QTest::newRow("huge \\u") << QByteArray("{\\rtf1 \\u99999999?x}") << "\uFFFDx";
    // Values above 65535 are taken directly as code points: 128169 is U+1F4A9.
    QTest::newRow("\\u as a code point") << QByteArray("{\\rtf1 \\u128169?}") << "💩";
    QTest::newRow("\\u48 0 (fallback is the digit)") << QByteArray("{\\rtf1 \\u48 0}") << "0";
    QTest::newRow("\\uc with huge value") << QByteArray("{\\rtf1\\uc99999999 \\u65 bcd}") << "A";
}

void tst_RtfReader::unicode()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(readText(rtf), text);
}

namespace {

// A QTextCursor reports the format of the character just before it, so placing it at position + 1
// gives the format of the character at position.
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    // QTextCursor needs a non-const document; this cursor only reads.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

} // namespace

void tst_RtfReader::charFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("property"); // what to look at for the letter X
    QTest::addColumn<QVariant>("value");

    // head makes font 0 Arial and font 1 Times New Roman; in the colour table, entry 0 is the
    // empty auto slot, 1 is red and 2 is blue.
    const QByteArray head("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}");
    QTest::newRow("bold") << head + "\\b X}"
                          << "bold" << QVariant(true);
    QTest::newRow("bold off") << head + "\\b\\b0 X}"
                              << "bold" << QVariant(false);
    // Bold set inside a group ends at its closing brace, so the X after it is not bold.
    QTest::newRow("bold ends with its group") << head + "{\\b a}X}"
                                              << "bold" << QVariant(false);
    QTest::newRow("italic") << head + "\\i X}"
                            << "italic" << QVariant(true);
    QTest::newRow("underline") << head + "\\ul X}"
                               << "underline" << QVariant(true);
    QTest::newRow("double underline") << head + "\\uldb X}"
                                      << "underline" << QVariant(true);
    QTest::newRow("\\ulnone") << head + "\\ul\\ulnone X}"
                              << "underline" << QVariant(false);
    QTest::newRow("\\ul0") << head + "\\ul\\ul0 X}"
                           << "underline" << QVariant(false);
    QTest::newRow("strike") << head + "\\strike X}"
                            << "strike" << QVariant(true);
    // \fs counts half-points, so 30 gives 15.
    QTest::newRow("size") << head + "\\fs30 X}"
                          << "size" << QVariant(15.0);
    QTest::newRow("default size 12") << head + "X}"
                                     << "size" << QVariant(12.0);
    // 999999 half-points is clamped, and the expected result is 1638.
    QTest::newRow("huge size clamped") << head + "\\fs999999 X}"
                                       << "size" << QVariant(1638.0);
    QTest::newRow("default font") << head + "X}"
                                  << "family" << QVariant(QStringLiteral("Arial"));
    QTest::newRow("font") << head + "\\f1 X}"
                          << "family" << QVariant(QStringLiteral("Times New Roman"));
    QTest::newRow("font entry without ;")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial}}X}") << "family" << QVariant(QStringLiteral("Arial"));
    // Font entries without their own groups, separated only by semicolons, are read in turn, and
    // \fswiss is not part of the name.
    QTest::newRow("flat font table") << QByteArray(
        "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Courier;}\\f1 X}")
                                     << "family" << QVariant(QStringLiteral("Courier"));
    QTest::newRow("font name with alternative skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0203}Cambria{\\*\\falt Times};}}X}") << "family"
        << QVariant(QStringLiteral("Cambria"));
    QTest::newRow("colour") << head + "\\cf1 X}"
                            << "color" << QVariant(QColor(Qt::red));
    // \cf0 picks the automatic colour, which shows as no foreground brush at all.
    QTest::newRow("auto colour") << head + "\\cf1\\cf0 X}"
                                 << "color" << QVariant();
    // An index past the table also leaves the foreground unset, and reading still succeeds.
    QTest::newRow("colour out of table") << head + "\\cf77 X}"
                                         << "color" << QVariant();
    QTest::newRow("highlight") << head + "\\highlight2 X}"
                               << "background" << QVariant(QColor(Qt::blue));
    // \plain must clear every character property set before it; the "plain" branch below checks
    // each default.
    QTest::newRow("\\plain resets") << head + "\\b\\i\\ul\\strike\\cf1\\fs40\\f1\\plain X}"
                                    << "plain" << QVariant(true);
}

void tst_RtfReader::charFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QTextDocument doc;
    QVERIFY(notes::rtf::readRtfDocument(rtf, doc).ok);
    // The character under test is marked with X in every row; its position decides which format is
    // read.
    const int x = int(doc.toPlainText().indexOf(QLatin1Char('X')));
    QVERIFY(x >= 0);
    const QTextCharFormat f = formatAt(doc, x);
    // The property column picks which part of the format to compare, and an unknown name fails the
    // row. For colours, a missing brush compares as an empty QVariant, which is how the auto and
    // out-of-table rows expect "no colour".
    if (property == QLatin1String("bold"))
        QCOMPARE(f.fontWeight() == QFont::Bold, value.toBool());
    else if (property == QLatin1String("italic"))
        QCOMPARE(f.fontItalic(), value.toBool());
    else if (property == QLatin1String("underline"))
        QCOMPARE(f.fontUnderline(), value.toBool());
    else if (property == QLatin1String("strike"))
        QCOMPARE(f.fontStrikeOut(), value.toBool());
    else if (property == QLatin1String("size"))
        QCOMPARE(f.fontPointSize(), value.toDouble());
    else if (property == QLatin1String("family"))
        QCOMPARE(f.property(QTextFormat::FontFamilies).toStringList().value(0), value.toString());
    else if (property == QLatin1String("color"))
        QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush) ? QVariant(f.foreground().color()) : QVariant(),
                 value);
    else if (property == QLatin1String("background"))
        QCOMPARE(f.hasProperty(QTextFormat::BackgroundBrush) ? QVariant(f.background().color()) : QVariant(),
                 value);
    else if (property == QLatin1String("plain")) {
        // After \plain: normal weight, no italic, underline or strike, no colour, 12 points and
        // the default font 0, Arial.
        QCOMPARE(f.fontWeight(), int(QFont::Normal));
        QVERIFY(!f.fontItalic() && !f.fontUnderline() && !f.fontStrikeOut());
        QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(f.fontPointSize(), 12.0);
        QCOMPARE(f.property(QTextFormat::FontFamilies).toStringList().value(0), QStringLiteral("Arial"));
    } else
        QFAIL("unknown property");
}

void tst_RtfReader::paraFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("first");

    const int left = int(Qt::AlignLeft);
    QTest::newRow("default") << QByteArray("{\\rtf1 X\\par}") << left << 0.0 << 0.0 << 0.0;
    QTest::newRow("centred") << QByteArray("{\\rtf1\\qc X\\par}") << int(Qt::AlignHCenter) << 0.0 << 0.0
                             << 0.0;
    QTest::newRow("right") << QByteArray("{\\rtf1\\qr X\\par}") << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0;
    QTest::newRow("justified") << QByteArray("{\\rtf1\\qj X\\par}") << int(Qt::AlignJustify) << 0.0 << 0.0
                               << 0.0;
    // Indents are expected in twips divided by 15: 720 gives 48, 1440 gives 96 and -360 gives -24.
    QTest::newRow("indents in twips")
        << QByteArray("{\\rtf1\\li720\\ri1440\\fi-360 X\\par}") << left << 48.0 << 96.0 << -24.0;
    QTest::newRow("\\pard resets") << QByteArray("{\\rtf1\\qc\\li720\\pard X\\par}") << left << 0.0 << 0.0
                                   << 0.0;
    // Properties met before \par apply to the paragraph that \par ends, even when they come after
    // its text.
    QTest::newRow("format at \\par counts")
        << QByteArray("{\\rtf1 a\\par X\\qr\\par}") << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0;
    // The last paragraph has no \par, yet its \qc still applies.
    QTest::newRow("last paragraph without \\par")
        << QByteArray("{\\rtf1 a\\par\\qc X}") << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0;
    // 2147483647 twips is clamped; the expected 2112 is 31680 twips at the same scale of 15.
    QTest::newRow("huge indent clamped")
        << QByteArray("{\\rtf1\\li2147483647 X\\par}") << left << 2112.0 << 0.0 << 0.0;
}

void tst_RtfReader::paraFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, alignment);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, first);
    QTextDocument doc;
    QVERIFY(notes::rtf::readRtfDocument(rtf, doc).ok);
    // findBlock at X's position gives the paragraph under test, and the alignment is masked to its
    // horizontal bits.
    const QTextBlock block = doc.findBlock(int(doc.toPlainText().indexOf(QLatin1Char('X'))));
    const QTextBlockFormat f = block.blockFormat();
    QCOMPARE(int(f.alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(f.leftMargin(), left);
    QCOMPARE(f.rightMargin(), right);
    QCOMPARE(f.textIndent(), first);
}

void tst_RtfReader::pictures()
{
    // A small PNG made on the fly gives real image bytes for both the hex form and the \bin form.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));

    // Five pictures: the PNG in hex with goal sizes, the same PNG scaled by \picscalex without
    // goals, a \wmetafile8, a JPEG of two hex bytes, and the PNG raw after \bin with its byte
    // count.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich3\\picwgoal900\\pichgoal450\n" + png.toHex()
                           + "}b{\\pict\\pngblip\\picscalex50 " + png.toHex()
                           + "}{\\pict\\wmetafile8 0102}c{\\pict\\jpegblip ffd8}{\\pict\\pngblip\\bin"
                           + QByteArray::number(png.size()) + " " + png + "}}";
    QTextDocument doc;
    QVERIFY(notes::rtf::readRtfDocument(rtf, doc).ok);
    // Only four object characters appear, because the metafile adds none; so c is at 4, the JPEG
    // at 5 and the raw PNG at 6.
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\uFFFCb\uFFFCc\uFFFC\uFFFC"));

    const QTextImageFormat first = formatAt(doc, 1).toImageFormat();
    QVERIFY(first.isValid());
    // Goal sizes are in twips: 900 and 450 over 15 give 60 and 30.
    QCOMPARE(first.width(), 60.0);
    QCOMPARE(first.height(), 30.0);
    // The image resource stored under the format's name holds the decoded hex, equal byte for byte
    // to the saved PNG.
    QCOMPARE(doc.resource(QTextDocument::ImageResource, QUrl(first.name())).toByteArray(), png);

    const QTextImageFormat second = formatAt(doc, 3).toImageFormat();
    QVERIFY(!second.hasProperty(QTextFormat::ImageWidth)); // no goal size: the picture's own

    const QTextImageFormat jpeg = formatAt(doc, 5).toImageFormat();
    // The two hex pairs are stored as the two bytes they spell, even though they are not a whole
    // JPEG.
    QCOMPARE(doc.resource(QTextDocument::ImageResource, QUrl(jpeg.name())).toByteArray(),
             QByteArray("\xff\xd8"));
    const QTextImageFormat binary = formatAt(doc, 6).toImageFormat();
    // The blank after the \bin count is not part of the data, so the stored bytes equal png
    // exactly.
    QCOMPARE(doc.resource(QTextDocument::ImageResource, QUrl(binary.name())).toByteArray(), png);
}

void tst_RtfReader::refusesWhatIsNotRtf_data()
{
    QTest::addColumn<QByteArray>("data");
    // offset is where the problem is reported: 0 when there is no opening brace, and 1, just after
    // the brace, when \rtf does not follow it.
    QTest::addColumn<qint64>("offset");
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("plain text") << QByteArray("hello") << qint64(0);
    QTest::newRow("brace only") << QByteArray("{") << qint64(1);
    QTest::newRow("other word first") << QByteArray("{\\pard x}") << qint64(1);
}

void tst_RtfReader::refusesWhatIsNotRtf()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, offset);
    QTextDocument doc;
    const auto result = notes::rtf::readRtfDocument(data, doc);
    // A refused input gives ok false, a non-empty message and the offset of the problem.
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.errorOffset, offset);
}

void tst_RtfReader::truncatedFileGivesWhatWasRead()
{
    QTextDocument doc;
    // The input stops inside an open bold group, with neither group closed.
    const auto result = notes::rtf::readRtfDocument(QByteArray("{\\rtf1 abc\\par{\\b def"), doc);
    // A cut-off file still counts as read, and truncated flags the missing end.
    QVERIFY(result.ok);
    QVERIFY(result.truncated);
    QCOMPARE(doc.toPlainText(), QStringLiteral("abc\ndef"));
    // Position 5 is the e in "abc\ndef", so the unclosed group's bold is kept on the text that was
    // read.
    QVERIFY(formatAt(doc, 5).fontWeight() == QFont::Bold);

    // The same document is read again, and a complete input clears the flag.
    const auto whole = notes::rtf::readRtfDocument(QByteArray("{\\rtf1 abc}"), doc);
    QVERIFY(!whole.truncated);
}

void tst_RtfReader::loadedDocumentHasNoUndoHistory()
{
    QTextDocument doc;
    // The input has both text and a format change, so a load recorded as edits would leave undo
    // steps behind.
    QVERIFY(notes::rtf::readRtfDocument(QByteArray("{\\rtf1 a\\b b\\par c}"), doc).ok);
    // Undo stays enabled for later edits, yet the load itself is not undoable and the document
    // counts as unmodified.
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(!doc.isUndoAvailable());
    QVERIFY(!doc.isModified());
}

// QTEST_MAIN builds a main that runs every private slot; the .moc include supplies the meta-object
// code for a QObject class defined in a .cpp file.
QTEST_MAIN(tst_RtfReader)
#include "tst_RtfReader.moc"
