// The RTF reader's table of control words: every row can be found again,
// and the words that set a value keep it within its range, or take their
// default without a parameter, wherever they stand.
#include "notes/rtf/RtfKeywords.h"
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfSink.h"

#include <QtTest>

using namespace notes::rtf;

namespace {

// What the reader made of a small document: its first run of text, the
// format its first paragraph started with, its text and its first picture.
class FirstSink : public RtfSink
{
public:
    // Keeps the format of the first run that makes all non-empty. Empty runs before it leave all
    // empty, so a later run's format overwrites them.
    void text(const QString &t, const RtfCharFormat &format) override
    {
        if (all.isEmpty())
            chars = format;
        all += t;
    }
    // Only the first paragraph's starting format is kept; started stops later paragraphs from
    // replacing it.
    void startParagraph(const RtfParaFormat &format) override
    {
        if (!started)
            para = format;
        started = true;
    }
    // Paragraph ends and the finish call carry nothing these checks read.
    void endParagraph(const RtfParaFormat &) override { }
    // The first picture is kept and later ones are ignored; hasPicture lets a check tell "no
    // picture" apart from a default RtfPicture.
    void picture(const RtfPicture &p) override
    {
        if (!hasPicture)
            pict = p;
        hasPicture = true;
    }
    void finish(const RtfParaFormat &) override { }

    // If no text arrives these stay default-constructed, and the checks then compare against
    // defaults.
    RtfCharFormat chars;
    RtfParaFormat para;
    RtfPicture pict;
    QString all;
    bool started = false;
    bool hasPicture = false;
};

} // namespace

// Checks the keyword table directly, then feeds small documents through RtfReader into FirstSink
// to read back clamped values.
class tst_RtfKeywords : public QObject
{
    Q_OBJECT

private slots:
    void everyRowIsFound();
    void unknownWordsAreNotFound_data();
    void unknownWordsAreNotFound();
    void valuesKeepTheirRange_data();
    void valuesKeepTheirRange();
};

// Every row is found by its name, in each destination it acts in, and a row
// that sets a value knows what it sets.
void tst_RtfKeywords::everyRowIsFound()
{
    // More than 200 rows are required, so an empty or shortened table cannot pass the loop without
    // checking anything.
    const auto table = keywordTable();
    QVERIFY(table.size() > 200);
    for (const Keyword &row : table) {
        // findKeyword must return a row with the same name, though not always this row, since
        // several rows may share a name.
        const Keyword *first = findKeyword(row.name);
        QVERIFY2(first && first->name == row.name, row.name.data());
        // Toggle, Value and Flag rows must carry a set pointer, and every other kind must have
        // none.
        const bool sets = row.kind == KeywordKind::Toggle || row.kind == KeywordKind::Value
                          || row.kind == KeywordKind::Flag;
        QVERIFY2(sets == (row.set != nullptr), row.name.data());
        // A destination row must be the very row that lookup by name returns.
        if (row.kind == KeywordKind::Destination) {
            QCOMPARE(first, &row);
            continue;
        }
        // The row answers for each destination it acts in.
        for (std::uint8_t bit = 1; bit < InAll; bit <<= 1)
            if (row.scopes & bit)
                QVERIFY2(keywordIn(first, KeywordScope(bit)) == &row, row.name.data());
    }
}

// Each name below must not be found.
void tst_RtfKeywords::unknownWordsAreNotFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty (a word longer than the tokenizer takes)") << "";
    QTest::newRow("no word") << "aaa";
    // 32 letters that match no row.
    QTest::newRow("the longest name the tokenizer takes") << QString(32, QLatin1Char('z'));
    QTest::newRow("prefix of a known word") << "pic";
    QTest::newRow("known word plus a letter") << "bx";
    QTest::newRow("case matters") << "B";
}

// The size is passed explicitly, so the lookup never relies on a terminator in the QByteArray.
void tst_RtfKeywords::unknownWordsAreNotFound()
{
    QFETCH(QString, name);
    const QByteArray latin1 = name.toLatin1();
    QCOMPARE(findKeyword(std::string_view(latin1.constData(), size_t(latin1.size()))), nullptr);
}

// what names a key of the map built in valuesKeepTheirRange, and expected is the value that key
// must hold. -1 means "none": no colour, no background, or no picture.
void tst_RtfKeywords::valuesKeepTheirRange_data()
{
    // After "{\rtf1" and, unless it has its own, a colour table of red and blue.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");

    // Character formatting.
    QTest::newRow("\\fs0 is the smallest size") << QByteArray("\\fs0 X") << "halfPoints" << QVariant(1);
    QTest::newRow("\\fs below 0") << QByteArray("\\fs-8 X") << "halfPoints" << QVariant(1);
    QTest::newRow("\\fs above the largest") << QByteArray("\\fs99999 X") << "halfPoints" << QVariant(3276);
    QTest::newRow("\\fs without a parameter is 12 pt")
        << QByteArray("\\fs40\\fs X") << "halfPoints" << QVariant(24);
    QTest::newRow("\\b0 turns bold off") << QByteArray("\\b\\b0 X") << "bold" << QVariant(false);
    QTest::newRow("\\b5 turns bold on") << QByteArray("\\b5 X") << "bold" << QVariant(true);
    QTest::newRow("\\uldb0 turns underline off")
        << QByteArray("\\ul\\uldb0 X") << "underline" << QVariant(false);
    QTest::newRow("\\ulnone1 still turns it off")
        << QByteArray("\\ul\\ulnone1 X") << "underline" << QVariant(false);
    QTest::newRow("\\strike-1 turns strike on") << QByteArray("\\strike-1 X") << "strike" << QVariant(true);
    // Entry 0 of the default colour table is empty, entry 1 red and entry 2 blue. So \cf2 gives
    // 0x0000ff and \highlight1 gives 0xff0000.
    QTest::newRow("\\cf names a colour") << QByteArray("\\cf2 X") << "color" << QVariant(0x0000ff);
    QTest::newRow("\\cf without a parameter: none") << QByteArray("\\cf1\\cf X") << "color" << QVariant(-1);
    QTest::newRow("\\cf below 0 is the auto entry") << QByteArray("\\cf-2 X") << "color" << QVariant(-1);
    QTest::newRow("\\cf beyond the table: none") << QByteArray("\\cf9 X") << "color" << QVariant(-1);
    QTest::newRow("\\highlight names a background")
        << QByteArray("\\highlight1 X") << "background" << QVariant(0xff0000);
    QTest::newRow("\\cb below 0 is none") << QByteArray("\\cb1\\cb-1 X") << "background" << QVariant(-1);
    QTest::newRow("\\plain undoes them all")
        << QByteArray("\\b\\fs50\\cf1\\plain X") << "halfPoints" << QVariant(24);
    QTest::newRow("\\uc below 0 skips nothing") << QByteArray("\\uc-1\\u65 bc") << "text" << QVariant("Abc");
    QTest::newRow("\\uc without a parameter skips nothing")
        << QByteArray("\\uc\\u65 bc") << "text" << QVariant("Abc");
    QTest::newRow("\\uc in the font table holds there")
        << QByteArray("{\\fonttbl{\\f3\\uc2\\u65 xyB;}}\\f3 X") << "family" << QVariant("AB");

    // Paragraphs.
    QTest::newRow("\\li above 22 inches") << QByteArray("\\li99999 X") << "leftIndent" << QVariant(31680);
    QTest::newRow("\\li below -22 inches") << QByteArray("\\li-99999 X") << "leftIndent" << QVariant(-31680);
    QTest::newRow("\\ri below") << QByteArray("\\ri-40000 X") << "rightIndent" << QVariant(-31680);
    QTest::newRow("\\fi above") << QByteArray("\\fi40000 X") << "firstIndent" << QVariant(31680);
    QTest::newRow("\\li without a parameter is 0")
        << QByteArray("\\li300\\li X") << "leftIndent" << QVariant(0);
    QTest::newRow("\\qc1 centres all the same")
        << QByteArray("\\qc1 X") << "alignment" << QVariant(int(RtfParaFormat::Center));
    QTest::newRow("\\pagebb0 no break")
        << QByteArray("\\pagebb\\pagebb0 X") << "pageBreakBefore" << QVariant(false);
    // Depths beyond the cap stop at MaxTableDepth + 1.
    QTest::newRow("\\itap beyond the deepest table")
        << QByteArray("\\intbl\\itap99 X") << "tableDepth" << QVariant(RtfParaFormat::MaxTableDepth + 1);
    QTest::newRow("\\itap below 0 is no table depth")
        << QByteArray("\\itap-3 X") << "tableDepth" << QVariant(0);

    // Old-style list paragraphs.
    QTest::newRow("\\pnlvl beyond nine levels")
        << QByteArray("{\\pn\\pnlvl99\\pndec}X") << "listLevel" << QVariant(8);
    QTest::newRow("\\pnlvl0 is the first level")
        << QByteArray("{\\pn\\pnlvl0\\pndec}X") << "listLevel" << QVariant(0);
    QTest::newRow("\\pnlvl numbers in decimal")
        << QByteArray("{\\pn\\pnlvl3}X") << "listStyle" << QVariant(int(RtfParaFormat::Decimal));
    QTest::newRow("\\pnstart below 0")
        << QByteArray("{\\pn\\pnlvlbody\\pnstart-3}X") << "listStart" << QVariant(0);
    QTest::newRow("\\pnstart above") << QByteArray("{\\pn\\pnlvlbody\\pnstart99999}X") << "listStart"
                                     << QVariant(32767);

    // Lists of the list table.
    const QByteArray list =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc4\\levelstartat%1{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
        "\\ls1 X";
    QTest::newRow("\\levelstartat above")
        << QByteArray(list).replace("%1", "99999") << "listStart" << QVariant(32767);
    QTest::newRow("\\levelstartat below 0")
        << QByteArray(list).replace("%1", "-4") << "listStart" << QVariant(0);
    QTest::newRow("\\levelnfc of the level")
        << QByteArray(list).replace("%1", "2") << "listStyle" << QVariant(int(RtfParaFormat::LowerAlpha));
    // Only the final \ls1 is replaced, so the tables still define list 7 but the paragraph names
    // no override.
    QTest::newRow("\\ls below 0 is no list") << QByteArray(list).replace("\\ls1 X", "\\ls-1 X") << "listStyle"
                                             << QVariant(int(RtfParaFormat::NoList));

    // Colour table and pictures.
    QTest::newRow("\\red above 255") << QByteArray("{\\colortbl;\\red999\\green-4\\blue7;}\\cf1 X") << "color"
                                     << QVariant(0xff0007);
    const QByteArray png = "89504e470d0a1a0a";
    // The goal width caps at 31680 × 4 = 126720 twips. \picscalex0 is raised to 1%, which gives 10
    // of 1000. \picscaley5000 is capped at 1000%, which gives 100 of 10.
    QTest::newRow("\\picwgoal above") << "{\\pict\\pngblip\\picwgoal99999999 " + png + "}"
                                      << "pictWidth" << QVariant(31680 * 4);
    QTest::newRow("\\picscalex0 is 1%") << "{\\pict\\pngblip\\picwgoal1000\\picscalex0 " + png + "}"
                                        << "pictWidth" << QVariant(10);
    QTest::newRow("\\picscaley above 1000%") << "{\\pict\\pngblip\\pichgoal10\\picscaley5000 " + png + "}"
                                             << "pictHeight" << QVariant(100);
    // The parameter after \jpegblip is ignored; the kind is still JPEG.
    QTest::newRow("\\jpegblip1 is a JPEG all the same") << "{\\pict\\jpegblip1 " + png + "}"
                                                        << "pictKind" << QVariant(int(RtfPicture::Jpeg));
}

void tst_RtfKeywords::valuesKeepTheirRange()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);

    FirstSink sink;
    // A two-colour table is added unless the body brings its own, so \cf and \highlight indices
    // refer to known colours.
    const QByteArray colors = body.contains("\\colortbl")
                                  ? ""
                                  : "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    const QByteArray rtf = "{\\rtf1" + colors + body + "}";
    QVERIFY(RtfReader::read(rtf, sink).ok);

    const RtfCharFormat &c = sink.chars;
    const RtfParaFormat &p = sink.para;
    // Every value is computed and only one is looked up. Colours are masked to 24 bits, and -1
    // stands for an unset colour or for no picture.
    const QHash<QString, QVariant> got = {
        {"halfPoints", c.halfPoints},
        {"bold", c.bold},
        {"underline", c.underline},
        {"strike", c.strike},
        {"color", c.hasColor ? int(c.color & 0xffffff) : -1},
        {"background", c.hasBackground ? int(c.background & 0xffffff) : -1},
        {"family", c.family},
        {"text", sink.all},
        {"leftIndent", p.leftIndent},
        {"rightIndent", p.rightIndent},
        {"firstIndent", p.firstIndent},
        {"alignment", int(p.alignment)},
        {"pageBreakBefore", p.pageBreakBefore},
        {"tableDepth", p.tableDepth},
        {"listLevel", int(p.listLevel)},
        {"listStyle", int(p.listStyle)},
        {"listStart", p.listStart},
        {"pictWidth", sink.hasPicture ? sink.pict.widthTwips : -1},
        {"pictHeight", sink.hasPicture ? sink.pict.heightTwips : -1},
        {"pictKind", sink.hasPicture ? int(sink.pict.kind) : -1},
    };
    // Catches a misspelt what before value() would quietly return an invalid QVariant.
    QVERIFY2(got.contains(what), qPrintable(what));
    QCOMPARE(got.value(what), expected);
}

// The reader and sink need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(tst_RtfKeywords)
#include "tst_RtfKeywords.moc"
