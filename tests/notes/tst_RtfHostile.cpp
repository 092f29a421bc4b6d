// Hostile and broken RTF: the reader must finish, stay within bounds and give
// what it could read. Replays the pathological files under tests/notes/hostile
// (named for what they broke or could break) and every crash input the fuzzer
// found (tests/fuzz/crashes), so the sanitizer build runs them all.
#include "RtfTestSupport.h"

#include "notes/rtf/RtfWriter.h"

#include <QDir>
#include <QtTest>

#include <random>

namespace {

// Passes if the reader refuses the data and gives a non-empty error. Otherwise it checks two
// things. The document may hold at most one character more than the file has bytes; the extra one
// is the closing paragraph separator that characterCount always counts. The document must also
// survive a round trip: it is written back out with RtfWriter, read again, and compared through
// the shared test helpers.
void checkReads(const QByteArray &data)
{
    QTextDocument doc;
    // Every caller, from kept files and in-memory tables to random bytes, comes through here, so
    // one result type decides refusal against success.
    const auto result = notes::rtf::readRtfDocument(data, doc);
    // A refusal is allowed, but only with an explanation. An empty error string fails the row even
    // though nothing crashed.
    if (!result.ok) {
        QVERIFY(!result.error.isEmpty());
        return;
    }
    // Nothing a file holds makes the document larger than the file.
    QVERIFY(doc.characterCount() <= data.size() + 1);
    // Whatever was read can be written and comes back the same.
    const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
    // Compares the text read back from the written RTF with the document's own block text. A
    // mismatch means the writer cannot express something the reader built.
    QCOMPARE(rtftest::readText(rtf), rtftest::blockText(doc));
}

} // namespace

// Data-driven slots. Kept files and random bytes only need to be read without failure.
// whatSurvives and deepTableNesting also pin down exactly what text is left.
class tst_RtfHostile : public QObject
{
    Q_OBJECT

private slots:
    // One row per file in both directories, sorted by name and named after the file, so a failure
    // names the input to replay. A directory that does not exist yields no rows rather than an
    // error.
    void keptFiles_data()
    {
        QTest::addColumn<QString>("path");
        // SCRIVLET_SOURCE_DIR is a compile-time string; each relative directory is appended to it
        // at run time.
        for (const char *dir : {"/tests/notes/hostile", "/tests/fuzz/crashes"}) {
            const QDir d(QStringLiteral(SCRIVLET_SOURCE_DIR) + QLatin1String(dir));
            for (const QString &name : d.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(name)) << d.filePath(name);
        }
    }

    // A file that cannot be opened fails the row before any reading is tried.
    void keptFiles()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        checkReads(file.readAll());
    }

    // Expected plain text for chosen files of the hostile directory. U+FFFC stands for a picture,
    // and U+FFFD for a character that could not be decoded.
    void whatSurvives_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("deep groups skipped whole") << "deep-nesting-closed-then-text.rtf"
                                                   << "a after";
        QTest::newRow("\\bin counted inside skipped groups") << "bin-inside-too-deep-groups.rtf"
                                                             << "ab";
        QTest::newRow("text after the closing brace") << "close-braces-100k.rtf"
                                                      << "a";
        QTest::newRow("truncated in a group") << "deep-nesting-100k-open-braces.rtf"
                                              << "a";
        QTest::newRow("\\bin beyond the end") << "huge-bin-length.rtf"
                                              << "a";
        QTest::newRow("fallback ends at a group") << "uc-skips-past-group-end.rtf"
                                                  << "€abc€d";
        QTest::newRow("truncated in \\'") << "truncated-in-hex-escape.rtf"
                                          << "ae";
        QTest::newRow("lone backslash") << "lone-backslash-at-end.rtf"
                                        << "a";
        QTest::newRow("truncated picture dropped") << "truncated-in-picture.rtf"
                                                   << "a";
        // Exactly one U+FFFC is expected: the outer picture gives one object and the inner one
        // adds none.
        QTest::newRow("picture in a picture") << "nested-pictures.rtf"
                                              << "\uFFFCx";
        QTest::newRow("endless digits") << "endless-digits.rtf"
                                        << "x";
        QTest::newRow("overlong word") << "overlong-control-word.rtf"
                                       << "x";
        // Besides the U+FFFD replacements, a properly paired surrogate must still decode to
        // U+10000.
        QTest::newRow("lone surrogates") << "lone-surrogates-everywhere.rtf"
                                         << "\uFFFD\U00010000\uFFFD\n\uFFFD";
        QTest::newRow("lead byte at the end") << "dbcs-lead-byte-at-end.rtf"
                                              << "\uFFFD";
        QTest::newRow("lead byte before \\par") << "dbcs-lead-byte-before-par.rtf"
                                                << "\uFFFD\n\uFFFD x";
        // NUL bytes are kept as U+0000 characters in the text; they do not end it.
        QTest::newRow("NUL bytes") << "nul-bytes.rtf"
                                   << QStringLiteral("a") + QChar(0) + "b" + QChar(0) + "c" + QChar(0) + "d";
        // A 2x2 table: the paragraph \nestcell ends starts its second row.
        QTest::newRow("cells without a table make one, text kept") << "cell-without-table.rtf"
                                                                   << "\n\n\n\nx\n\n";
    }

    // Reads only from the hostile directory, never from the crashes directory, and compares the
    // text exactly. There is no round-trip check here; keptFiles covers the same files for that.
    void whatSurvives()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFile file(QStringLiteral(SCRIVLET_SOURCE_DIR "/tests/notes/hostile/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(rtftest::readText(file.readAll()), text);
    }

    // Three documents built in memory. Each one nests far deeper than, or names a depth far
    // beyond, the deepest table that is kept. The cell count lets the test find every cell's text
    // in order.
    void deepTableNesting_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("cells"); // cells named c1, c2... in document order

        // Cell i opens at \itap i, so cell 3000 is 3000 tables deep. The 3000 \nestrow groups
        // after that close them one level at a time.
        QByteArray ascending("{\\rtf1 ");
        for (int i = 1; i <= 3000; ++i)
            ascending += "\\pard\\intbl\\itap" + QByteArray::number(i) + " c" + QByteArray::number(i)
                         + "\\nestcell";
        for (int i = 0; i < 3000; ++i)
            ascending += "{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}";
        QTest::newRow("each cell one deeper, 3000 deep") << ascending + "}" << 3000;

        QByteArray seesaw("{\\rtf1 ");
        // i runs 1, 3, ..., 999, which is 500 rounds. Each round gives a cell at depth 6 and then
        // one at depth 1, for cells c1 to c1000 and a single closing \row.
        for (int i = 1; i <= 1000; i += 2)
            seesaw += "\\pard\\intbl\\itap6 c" + QByteArray::number(i) + "\\nestcell\\pard\\intbl c"
                      + QByteArray::number(i + 1) + "\\cell";
        QTest::newRow("in and out of the deepest table, 500 times") << seesaw + "\\row}" << 1000;

        // The first \itap parameter overflows any 32-bit integer and the second is negative. Only
        // two cells are expected.
        QTest::newRow("\\itap beyond any integer")
            << QByteArray("{\\rtf1\\intbl\\itap99999999999 c1\\nestcell\\nestrow\\itap-5 c2\\cell\\row}")
            << 2;
    }

    // Nested tables stop at a fixed depth: what is nested deeper stays in the
    // deepest cell kept, every text in its place.
    void deepTableNesting()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, cells);
        // Runs the general checks first; the document is then read again so that its frames can be
        // inspected.
        checkReads(rtf);
        QTextDocument doc;
        QVERIFY(notes::rtf::readRtfDocument(rtf, doc).ok);
        int deepest = 0;
        // For each block, tables are counted by walking the frame ancestors from the block's own
        // frame up to the root frame. The greatest count over all blocks must be exactly
        // MaxTableDepth: every row nests deep enough to reach the cap and none goes beyond it.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            int depth = 0;
            for (QTextFrame *f = doc.frameAt(b.position()); f && f != doc.rootFrame(); f = f->parentFrame())
                depth += qobject_cast<QTextTable *>(f) ? 1 : 0;
            deepest = std::max(deepest, depth);
        }
        QCOMPARE(deepest, int(notes::rtf::RtfParaFormat::MaxTableDepth));
        const QString text = doc.toPlainText();
        // Each cN must appear after the previous one, so clamping must not reorder text. The \b
        // word boundaries stop c1 from matching inside c10. from moves past each match, so c2 is
        // searched only after c1.
        qsizetype from = 0;
        for (int i = 1; i <= cells; ++i) {
            const QString name = QStringLiteral("c%1").arg(i);
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)), from);
            QVERIFY2(at >= 0, qPrintable(name));
            from = at + name.size();
        }
    }

    // 200 fixed seeds make every row replayable from its name. std::uniform_int_distribution is
    // left to each standard library, though, so the same seed can give other bytes elsewhere.
    void randomBytes_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 200; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    // Random input over an alphabet rich in RTF's own bytes, so that control
    // words, hex escapes, groups and \bin turn up often.
    void randomBytes()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        // Fragments include groups left open, such as the list table opener, and raw bytes above
        // 127. This lets code-page, list and table paths see unbalanced input.
        static const char *pieces[] = {"{",
                                       "}",
                                       "\\",
                                       "\\'",
                                       "\\u",
                                       "\\uc",
                                       "\\bin",
                                       "\\par",
                                       "\\pict",
                                       "\\pngblip",
                                       "\\fonttbl",
                                       "\\f",
                                       "\\fcharset128",
                                       "\\ansicpg932",
                                       "\\*",
                                       "\\cell",
                                       "\\row",
                                       "-",
                                       "0",
                                       "9",
                                       "12",
                                       "65535",
                                       " ",
                                       ";",
                                       "a",
                                       "\x82",
                                       "\xff",
                                       "\r\n",
                                       "\\fldrslt",
                                       "\\colortbl",
                                       "\\red",
                                       "\\trowd",
                                       "\\cellx",
                                       "\\intbl",
                                       "\\itap",
                                       "\\nestcell",
                                       "\\nestrow",
                                       "\\page",
                                       "\\pard",
                                       "\\ls",
                                       "\\ilvl",
                                       "{\\*\\listtable{\\list{\\listlevel",
                                       "\\levelnfc",
                                       "{\\leveltext\\'02\\'00.;}",
                                       "\\listid",
                                       "{\\*\\listoverridetable",
                                       "\\listoverride",
                                       "{\\*\\pn",
                                       "\\pnlvlblt",
                                       "\\pnlvl",
                                       "{\\pntxta",
                                       "{\\listtext"};
        // Starts with the header so the input is taken as RTF. No closing brace is ever added, so
        // most inputs end inside open groups.
        QByteArray data("{\\rtf1 ");
        // Between 0 and 400 pieces inclusive; with n = 0 the data is the header alone.
        const int n = std::uniform_int_distribution<int>(0, 400)(rng);
        for (int i = 0; i < n; ++i) {
            // One draw in five adds a single random byte, any of 256 including NUL and braces. The
            // other four add a whole fragment.
            if (std::uniform_int_distribution<int>(0, 4)(rng) == 0)
                data += char(rng() & 0xFF);
            else
                data += pieces[std::uniform_int_distribution<int>(0, int(std::size(pieces)) - 1)(rng)];
        }
        checkReads(data);
    }
};

QTEST_MAIN(tst_RtfHostile)
#include "tst_RtfHostile.moc"
