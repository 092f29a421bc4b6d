// A note saved by Scrivlet Gold opens in LibreOffice with its text and its
// formatting: LibreOffice converts the saved RTF to HTML, and the HTML must
// show every run as the note had it, and a second note's table, lists and page
// break.
#include "notes/NoteFile.h"

#include "RtfTestSupport.h"

#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// One stretch of the note's text in a single character format. formatOf turns it into a
// QTextCharFormat for building the note, and the formatting test checks LibreOffice's reading
// against these same fields.
struct Run
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;   // invalid: no colour of its own
    int points = 0; // 0: the note's own size
};

// Bit flags, combined with | so that one run can carry several styles at once. run() tests each
// bit on its own.
enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

// Builds a Run from a flag combination. For example, Bold | Italic is 3, which gives bold and
// italic true and underline false. The defaults give a plain run with no colour of its own at the
// note's size.
Run run(const QString &text, int style = Plain, const QColor &color = QColor(), int points = 0)
{
    return {text, bool(style & Bold), bool(style & Italic), bool(style & Underline), color, points};
}

} // namespace

// Registers Run with Qt's meta-type system, so formatting_data can put it in a QTest column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(Run)

namespace {

// Point size of the note's default font. Runs with points 0 are built at this size, and the
// formatting test expects them back at this size.
constexpr int NotePoints = 11;

// Every run's text is unique in the note, so it can be found again.
QList<QList<Run>> noteParagraphs()
{
    // The colours are given by exact RGB components, so the formatting test can compare
    // LibreOffice's colour with ==. The first paragraph has each style alone, then all combined;
    // the second mixes scripts with formats. Each call builds the list anew, so the builder and
    // every test see the same runs.
    const QColor green(0x1f, 0x7a, 0x3c);
    const QColor purple(0xa0, 0x20, 0x8c);
    return {
        {
            run(QStringLiteral("Plain opening words, ")),
            run(QStringLiteral("bold words"), Bold),
            run(QStringLiteral(", then ")),
            run(QStringLiteral("italic words"), Italic),
            run(QStringLiteral(", ")),
            run(QStringLiteral("underlined words"), Underline),
            run(QStringLiteral(", ")),
            run(QStringLiteral("green words"), Plain, green),
            run(QStringLiteral(", ")),
            run(QStringLiteral("big words"), Plain, QColor(), 20),
            run(QStringLiteral(" and ")),
            run(QStringLiteral("small words"), Plain, QColor(), 8),
            run(QStringLiteral(". ")),
            run(QStringLiteral("All of them at once"), Bold | Italic | Underline, purple, 16),
            run(QStringLiteral(".")),
        },
        {
            run(QStringLiteral("Windows-1252: caf\u00e9 \u201cquoted\u201d \u2013 5 \u20ac; ")),
            run(QStringLiteral("\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u043c\u0438\u0440"), Bold),
            run(QStringLiteral(" \u4f60\u597d\u4e16\u754c \u3053\u3093\u306b\u3061\u306f "), Italic),
            run(QStringLiteral("\U0001F600 \U00010348 "), Underline),
            run(QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0639\u0627\u0644\u0645"), Bold, green, 14),
            run(QStringLiteral(" - the end."), Italic),
        },
    };
}

// Every run gets an explicit weight, italic, underline and size, so a plain run is written as
// normal weight at 11 points instead of inheriting. A foreground is set only for a valid colour,
// which leaves other runs without a ForegroundBrush property.
QTextCharFormat formatOf(const Run &run)
{
    QTextCharFormat f;
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    if (run.color.isValid())
        f.setForeground(run.color);
    f.setFontPointSize(run.points ? run.points : NotePoints);
    return f;
}

// Fills an empty document with noteParagraphs, one block per paragraph. The default font is set
// before any text is inserted.
void buildNote(QTextDocument &doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), NotePoints));
    QTextCursor cursor(&doc);
    bool first = true;
    for (const QList<Run> &paragraph : noteParagraphs()) {
        // The cursor starts in the document's existing first block, so a new block is inserted
        // only before the second and later paragraphs. Inserting one before the first paragraph
        // would leave an empty leading paragraph.
        if (!first)
            cursor.insertBlock();
        first = false;
        // Each run is inserted with its own complete format, so neighbouring runs do not pass
        // formats on to each other.
        for (const Run &run : paragraph)
            cursor.insertText(run.text, formatOf(run));
    }
}

// The second note: a 3x3 table, a bulleted and a numbered list, a page break.
const QString StructuredNote = QStringLiteral("Opening words\n"
                                              "{r1c1|r1c2|r1c3/r2c1|r2c2|r2c3/r3c1|r3c2|r3c3}\n"
                                              "Between the table and the lists\n"
                                              "(\u2022@1)first bullet\n(\u2022@1)second bullet\n"
                                              "(1.@1)first number\n(2.@1)second number\n(3.@1)third number\n"
                                              "^On the next page");

// The third note: a table with a table of two rows in its first cell, between
// paragraphs of that cell, read from the form Word writes.
const QByteArray NestedNote =
    "{\\rtf1\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer one\\par"
    "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell"
    "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl\\itap2 in3\\nestcell in4\\nestcell"
    "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl\\itap1 below\\cell outer two\\cell\\row\\pard after\\par}";

// Collapses each stretch of whitespace into one space and trims both ends, so spacing and line
// wrapping in LibreOffice's output do not affect comparisons. For example, "  a\n b " becomes "a
// b".
QString folded(const QString &text)
{
    return text.simplified();
}

} // namespace

// initTestCase converts all three notes once and keeps LibreOffice's HTML. Each test slot then
// only inspects these stored results. A QSKIP in initTestCase skips every slot.
class tst_LibreOfficeInterop : public QObject
{
    Q_OBJECT

    QString m_soffice;
    // Holds the three RTF files, the HTML output, LibreOffice's profile and the HOME it is given.
    // It is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QTextDocument m_html; // LibreOffice's reading of the saved note
    // Raw HTML of the first note. It is parsed into m_html, and the formatting test quotes it in
    // failure messages when it is short enough.
    QString m_htmlSource;
    QString m_structuredSource; // its reading of the note with a table and lists
    QString m_nestedSource;     // its reading of the note with a nested table

private slots:
    void initTestCase()
    {
        // Looks soffice up on PATH. Without it, the whole test case is skipped rather than failed.
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            QSKIP(
                "LibreOffice (soffice) is not installed; scripts/install-deps.sh installs libreoffice-writer-nogui");
        QVERIFY(m_dir.isValid());

        // First note: the formatted runs, saved through the application's own RTF writer, as a
        // user's save would be.
        QTextDocument note;
        buildNote(note);
        const QString rtfPath = m_dir.filePath(QStringLiteral("note.rtf"));
        QString error;
        QVERIFY2(notes::saveNoteFile(rtfPath, note, &error), qPrintable(error));
        // Second note, built from the test support's compact description in StructuredNote and
        // saved the same way.
        QTextDocument structured;
        rtftest::buildStructure(structured, StructuredNote);
        const QString structuredPath = m_dir.filePath(QStringLiteral("structured.rtf"));
        QVERIFY2(notes::saveNoteFile(structuredPath, structured, &error), qPrintable(error));
        // The third note is read from the Word-style RTF, and its structure is checked before it
        // is saved. A mismatch here points at the reader, not at LibreOffice. The expected string
        // puts "outer one", the two-by-two nested table and "below" in the first outer cell.
        QTextDocument nested;
        QVERIFY(notes::rtf::readRtfDocument(NestedNote, nested).ok);
        QCOMPARE(rtftest::structure(nested),
                 QStringLiteral("{outer one~{in1|in2/in3|in4}~below|outer two}\nafter"));
        const QString nestedPath = m_dir.filePath(QStringLiteral("nested.rtf"));
        QVERIFY2(notes::saveNoteFile(nestedPath, nested, &error), qPrintable(error));

        // A profile and home of its own: LibreOffice then runs as root, next
        // to another instance, and without touching the user's settings.
        QProcess soffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points into the temporary directory, so nothing soffice writes under the home
        // folder lands in the real one.
        env.insert(QStringLiteral("HOME"), m_dir.path());
        soffice.setProcessEnvironment(env);
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        // One soffice run converts all three files. With --convert-to html, each output is named
        // after its input in --outdir, which gives note.html, structured.html and nested.html. The
        // UserInstallation URL places the profile inside the temporary directory.
        soffice.start(
            m_soffice,
            {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("html"), QStringLiteral("--outdir"), m_dir.path(), rtfPath, structuredPath,
             nestedPath});
        QVERIFY2(soffice.waitForStarted(), qPrintable(soffice.errorString()));
        // Waits up to 180 000 ms. On timeout the process is killed and waited for before the test
        // fails, so no soffice process outlives the test.
        if (!soffice.waitForFinished(180'000)) {
            soffice.kill();
            soffice.waitForFinished();
            QFAIL("LibreOffice did not finish the conversion within 180 s");
        }
        // stdout and stderr arrive together because of MergedChannels. They are shown if soffice
        // crashed or exited with a nonzero code.
        const QByteArray output = soffice.readAll();
        QVERIFY2(soffice.exitStatus() == QProcess::NormalExit && soffice.exitCode() == 0, output.constData());

        // Each HTML file is checked separately after a successful exit, and soffice's output is
        // shown if one is missing.
        QFile html(m_dir.filePath(QStringLiteral("note.html")));
        QVERIFY2(html.open(QIODevice::ReadOnly),
                 qPrintable(QStringLiteral("no HTML from LibreOffice: ") + QString::fromLocal8Bit(output)));
        m_htmlSource = QString::fromUtf8(html.readAll());
        // Parsing the HTML with QTextDocument gives blocks and character formats that text() and
        // formatting() compare with the runs.
        m_html.setHtml(m_htmlSource);
        QFile structuredHtml(m_dir.filePath(QStringLiteral("structured.html")));
        QVERIFY2(structuredHtml.open(QIODevice::ReadOnly), output.constData());
        m_structuredSource = QString::fromUtf8(structuredHtml.readAll());
        QFile nestedHtml(m_dir.filePath(QStringLiteral("nested.html")));
        QVERIFY2(nestedHtml.open(QIODevice::ReadOnly), output.constData());
        m_nestedSource = QString::fromUtf8(nestedHtml.readAll());
    }

    // The nested table is a table within the outer table's first cell, its
    // cells in order, between that cell's paragraphs.
    void nestedTable()
    {
        const QString html = m_nestedSource;
        // The whole HTML goes into failure messages only when it is under 30 000 characters;
        // longer output is replaced by "(long)".
        const QByteArray where = html.size() < 30000 ? html.toUtf8() : QByteArray("(long)");
        // Strips every tag and folds the whitespace, leaving only the visible text of a fragment.
        auto textOf = [](QString fragment) {
            fragment.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            return fragment.simplified();
        };
        // Opening and closing tags of tables and cells in order, shown as
        // the structure of our test support: "{" "}" for a table, "|" between cells.
        QString shape;
        // The pattern has three alternatives: a table, tr or td tag with its slash and name
        // captured, any other tag, or a stretch of text in group 3. Text is recorded only while
        // depth > 0, that is, inside some table.
        const QRegularExpression tag(QStringLiteral("<(/?)(table|tr|td)\\b[^>]*>|<[^>]*>|([^<]+)"));
        int depth = 0;
        // Matching starts at <body, so the contents of the head are never read as text.
        for (auto m = tag.globalMatch(html.mid(html.indexOf(QStringLiteral("<body")))); m.hasNext();) {
            const QRegularExpressionMatch t = m.next();
            if (!t.captured(3).isEmpty()) {
                const QString text = textOf(t.captured(3));
                if (depth > 0 && !text.isEmpty())
                    shape += QLatin1Char('[') + text + QLatin1Char(']');
                continue;
            }
            // Every other tag matches the second alternative, which leaves groups 1 and 2 empty.
            if (t.captured(2).isEmpty())
                continue; // a tag of no table
            const bool closing = !t.captured(1).isEmpty();
            const QString name = t.captured(2);
            // Opening tr and td tags add nothing. Only closing tags mark separators, so every row
            // ends in "|/" after its last cell.
            if (name == QLatin1String("table")) {
                depth += closing ? -1 : 1;
                shape += closing ? QLatin1Char('}') : QLatin1Char('{');
            } else if (name == QLatin1String("tr") && closing) {
                shape += QLatin1Char('/');
            } else if (name == QLatin1String("td") && closing) {
                shape += QLatin1Char('|');
            }
        }
        // Traced: "[outer one]" is followed by the inner table's two rows, each "[x]|[y]|/". Then
        // "[below]" is followed by "|", which ends the first outer cell. Then "[outer two]|/"
        // completes the only outer row before "}".
        QCOMPARE(shape, QStringLiteral("{[outer one]{[in1]|[in2]|/[in3]|[in4]|/}[below]|[outer two]|/}"));
        // The paragraph after the table must still be present in the converted text.
        QVERIFY2(textOf(html).contains(QStringLiteral("after")), where.constData());
    }

    // The table is a table, its cells in order; the lists are an unordered
    // and an ordered list; the last paragraph starts a page.
    void tableListsAndPageBreak()
    {
        const QString html = m_structuredSource;
        const QByteArray where = html.size() < 30000 ? html.toUtf8() : QByteArray("(long)");
        auto textOf = [](QString fragment) {
            fragment.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            return fragment.simplified();
        };
        // Non-greedy, with the dot matching newlines. This takes the first table, from its opening
        // tag to the first </table>.
        const QRegularExpression table(QStringLiteral("<table[^>]*>(.*?)</table>"),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch t = table.match(html);
        QVERIFY2(t.hasMatch(), where.constData());
        QStringList rows;
        const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                     QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                      QRegularExpression::DotMatchesEverythingOption);
        // Rows are joined with "/" and cells with "|", which is the same notation as
        // StructuredNote's table.
        for (auto r = row.globalMatch(t.captured(1)); r.hasNext();) {
            QStringList cells;
            for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
                cells << textOf(c.next().captured(1));
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows.join(QLatin1Char('/')), QStringLiteral("r1c1|r1c2|r1c3/r2c1|r2c2|r2c3/r3c1|r3c2|r3c3"));

        const QRegularExpression ul(QStringLiteral("<ul[^>]*>(.*?)</ul>"),
                                    QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression ol(QStringLiteral("<ol[^>]*>(.*?)</ol>"),
                                    QRegularExpression::DotMatchesEverythingOption);
        // An item runs up to the next <li or the end of the list's content, found by lookahead.
        // Items are therefore split whether or not </li> tags are written.
        const QRegularExpression li(QStringLiteral("<li[^>]*>(.*?)(?=<li|$)"),
                                    QRegularExpression::DotMatchesEverythingOption);
        // Collects the items of every list of the given kind, in document order, each one stripped
        // and folded.
        auto items = [&](const QRegularExpression &list) {
            QStringList out;
            for (auto l = list.globalMatch(html); l.hasNext();)
                for (auto i = li.globalMatch(l.next().captured(1)); i.hasNext();)
                    out << textOf(i.next().captured(1));
            return out;
        };
        // On a mismatch, the message shows the items found, joined by "|", followed by the whole
        // HTML.
        QVERIFY2(items(ul) == (QStringList{QStringLiteral("first bullet"), QStringLiteral("second bullet")}),
                 qPrintable(items(ul).join(QLatin1Char('|')) + QLatin1Char('\n') + html));
        QVERIFY2(items(ol)
                     == (QStringList{QStringLiteral("first number"), QStringLiteral("second number"),
                                     QStringLiteral("third number")}),
                 qPrintable(items(ol).join(QLatin1Char('|')) + QLatin1Char('\n') + html));
        // No label typed into the text as well as drawn.
        QVERIFY2(!textOf(html).contains(QStringLiteral("1. first number")), where.constData());

        // A paragraph that starts a new page carries page-break-before: always inside its tag. The
        // first such paragraph must hold exactly the note's last line.
        const QRegularExpression pageBreak(
            QStringLiteral("<p[^>]*page-break-before:\\s*always[^>]*>(.*?)</p>"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch b = pageBreak.match(html);
        QVERIFY2(b.hasMatch(), where.constData());
        QCOMPARE(textOf(b.captured(1)), QStringLiteral("On the next page"));
    }

    // The expected paragraphs are each paragraph's runs joined together. Blocks holding only
    // whitespace are dropped from LibreOffice's side, and both sides are folded, so only the text
    // and its order count.
    void text()
    {
        QStringList paragraphs;
        for (const QList<Run> &paragraph : noteParagraphs()) {
            QString text;
            for (const Run &run : paragraph)
                text += run.text;
            paragraphs << text;
        }
        // LibreOffice's paragraphs are the note's, in order, and nothing else.
        QStringList theirs;
        for (QTextBlock b = m_html.begin(); b.isValid(); b = b.next()) {
            if (!folded(b.text()).isEmpty())
                theirs << folded(b.text());
        }
        for (QString &p : paragraphs)
            p = folded(p);
        QCOMPARE(theirs, paragraphs);
    }

    void formatting_data()
    {
        // One row per run whose folded text is longer than one character; each row is named after
        // the run's text. For example, ", " folds to "," and is left out, while " and " folds to
        // "and" and is kept.
        QTest::addColumn<Run>("run");
        for (const QList<Run> &paragraph : noteParagraphs()) {
            for (const Run &run : paragraph) {
                if (folded(run.text).size() > 1)
                    QTest::newRow(qPrintable(run.text)) << run;
            }
        }
    }

    // Every piece of LibreOffice's text that belongs to the run has the run's
    // formatting.
    void formatting()
    {
        QFETCH(Run, run);
        const QString all = m_html.toPlainText();
        // Finds where the run's text first occurs in the plain text of LibreOffice's reading. The
        // run is then checked over the range [at, end).
        const qsizetype at = all.indexOf(run.text);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" is not in LibreOffice's reading").arg(run.text)));
        const qsizetype end = at + run.text.size();
        int pieces = 0;
        // Walks every block that overlaps the run's range and, in each block, every fragment.
        for (QTextBlock b = m_html.findBlock(int(at)); b.isValid() && b.position() < end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // The overlap of fragment and run is the piece to check. For a fragment at 10 of
                // length 20 and a run from 15 to 25, the piece is 15 to 25. Empty overlaps and
                // pieces of only whitespace are skipped.
                const qsizetype from = std::max<qsizetype>(fragment.position(), at);
                const qsizetype to = std::min<qsizetype>(fragment.position() + fragment.length(), end);
                if (from >= to || folded(all.mid(from, to - from)).isEmpty())
                    continue;
                ++pieces;
                const QTextCharFormat f = fragment.charFormat();
                const QByteArray where = QStringLiteral("\"%1\" in %2")
                                             .arg(all.mid(from, to - from),
                                                  m_htmlSource.size() < 20000 ? m_htmlSource : QString())
                                             .toUtf8();
                // Weight is compared against a threshold of DemiBold, so any weight from DemiBold
                // up counts as bold and any lighter weight as not bold.
                QVERIFY2((f.fontWeight() >= QFont::DemiBold) == run.bold, where.constData());
                QVERIFY2(f.fontItalic() == run.italic, where.constData());
                QVERIFY2(f.fontUnderline() == run.underline, where.constData());
                // For a run without its own colour, the piece passes when LibreOffice sets no
                // foreground or sets black.
                if (run.color.isValid())
                    QVERIFY2(f.foreground().color() == run.color, where.constData());
                else
                    QVERIFY2(!f.hasProperty(QTextFormat::ForegroundBrush)
                                 || f.foreground().color() == Qt::black,
                             where.constData());
                // Sizes are compared exactly with the run's points, or with NotePoints when the
                // run has none.
                QVERIFY2(f.fontPointSize() == (run.points ? run.points : NotePoints), where.constData());
            }
        }
        // At least one piece must have been checked; otherwise the loops could pass without
        // testing anything.
        QVERIFY(pieces > 0);
    }
};

QTEST_MAIN(tst_LibreOfficeInterop)
#include "tst_LibreOfficeInterop.moc"
