/*
 * Prints a note the way File > Print does, through QtPrinter writing a PDF into a temporary
 * directory, then reads the file back with PdfText. The tests check the printed file itself: line
 * order, fonts and sizes, page breaks, and line wrapping. PdfPrinting bundles the doubles with a
 * Platform whose printer is the PDF one, and init makes a new bundle for each test so each writes
 * its own file. print() queues an OK for the confirmation, runs the command, and reports whether
 * the PDF could be read.
 */
#include "doubles/FakeNoteView.h"
#include "doubles/PdfText.h"
#include "doubles/PlatformDoubles.h"
#include "doubles/TestMain.h"
#include "platform/qt/QtPrinter.h"
#include "print/PrintCommands.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

// The printed note as a reader of the PDF sees it: PrintNote through the Qt
// printer writing a PDF, read back with poppler.
class TestPrintedPdf : public QObject
{
    Q_OBJECT

    // The doubles, but a printer that writes a PDF, and a note to print.
    struct PdfPrinting
    {
        PlatformDoubles d;
        QTemporaryDir dir;
        // Members are initialised in declaration order, so dir exists before file takes its path,
        // and file before printer.
        QString file = dir.filePath(QStringLiteral("note.pdf"));
        QtPrinter printer{file};
        // Every service is a double except the printer.
        Platform platform{d.boxes, d.dialogs, d.settings,      d.clipboard, d.clock,           d.screen,
                          d.shell, printer,   d.windowManager, d.registry,  d.platform.program};
        FakeNoteView note{d.dialogs};
    };
    std::unique_ptr<PdfPrinting> t;
    PdfText pdf;

    // 15 mm as inches times 72 points, about 42.5 points.
    static constexpr double kTop = 15 / 25.4 * 72; // the page margin in points
    static inline const QString kHeader = QStringLiteral("Harrowby Scrivlet: Untitled - Scrivlet Gold");
    static inline const QString kRule = QStringLiteral("_______________________________");

    // Prints the note as File > Print does and reads the PDF.
    bool print(const QString &note, const QString &caption = QString())
    {
        // An empty caption leaves the note's default title in place.
        if (!caption.isEmpty())
            t->note.title = caption;
        t->note.box.setText(note);
        t->d.boxes.answer(mb::OK);
        print::printFromMenu(t->platform, t->note);
        if (!pdf.read(t->file)) {
            qWarning() << pdf.error();
            return false;
        }
        return true;
    }

    static QStringList numberedLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Line %1 of the note").arg(i, 3, 10, QLatin1Char('0'));
        return lines;
    }

private slots:
    void initTestCase() { SKIP_WITHOUT_POPPLER(); }
    void init() { t = std::make_unique<PdfPrinting>(); }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->d.boxes);
        t.reset();
    }

    void lineSequence_data();
    void lineSequence();
    void headerBoldBodyRegularFooterSmall();
    void longNoteBreaksPagesAndNumbersOnce();
    void longLineWrapsAndKeepsEveryCharacter();
};

void TestPrintedPdf::lineSequence_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    const QString footer = QStringLiteral("Page Number: 1");
    const QString date = QStringLiteral("12/12/2026");
    // Blank lines are kept as empty strings, so each row spells out the whole page, blanks
    // included.
    QTest::newRow("empty note") << QString() << QString()
                                << QStringList{"", "", kHeader, "", "", "", kRule, footer, date};
    QTest::newRow("two lines") << QStringLiteral("First line\r\nSecond line") << QString()
                               << QStringList{"", "",    kHeader, "",  "First line", "Second line",
                                              "", kRule, footer,  date};
    QTest::newRow("blank line inside")
        << QStringLiteral("Above\r\n\r\nBelow") << QString()
        << QStringList{"", "", kHeader, "", "Above", "", "Below", "", kRule, footer, date};
    QTest::newRow("caption as printing starts")
        << QStringLiteral("x") << QStringLiteral("There's life Jim..")
        << QStringList{"", "", "Harrowby Scrivlet: There's life Jim..", "", "x", "", kRule, footer, date};
}

void TestPrintedPdf::lineSequence()
{
    QFETCH(QString, note);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    QVERIFY(print(note, caption));
    QCOMPARE(pdf.pages, 1);
    QCOMPARE(pdf.withBlankLines(1, kTop), expected);
}

void TestPrintedPdf::headerBoldBodyRegularFooterSmall()
{
    // The body repeats the header, so the two differ only in their font.
    QVERIFY(print(kHeader));
    const QList<PdfText::Line> lines = pdf.linesOnPage(1);
    // Five non-blank lines: header, body, rule, page number and date.
    QCOMPARE(lines.size(), 5);
    const PdfText::Line &header = lines[0], &body = lines[1], &footer = lines[3];
    QCOMPARE(body.text, header.text);
    QCOMPARE(footer.text, QStringLiteral("Page Number: 1"));

    // Each word is as wide as the face at that size and weight makes it.
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    // Measures a word in the default font on a high-resolution PDF printer, then converts device
    // units to points by multiplying by 72 over the resolution.
    auto widthOf = [&](const QString &word, double points, bool bold) {
        QFont font;
        font.setPointSizeF(points);
        font.setBold(bold);
        return QFontMetricsF(font, &device).horizontalAdvance(word) * 72 / device.resolution();
    };
    // a and b are treated as equal when a is within 2% of b.
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.02 * b; };
    const double headerWidth = header.words[0].width(), bodyWidth = body.words[0].width();
    QVERIFY2(near(headerWidth, widthOf(QStringLiteral("Harrowby"), 14, true)),
             qPrintable(QString::number(headerWidth)));
    QVERIFY2(near(bodyWidth, widthOf(QStringLiteral("Harrowby"), 14, false)),
             qPrintable(QString::number(bodyWidth)));
    QVERIFY(!near(headerWidth, bodyWidth));
    QVERIFY(near(footer.words[0].width(), widthOf(QStringLiteral("Page"), 9, false)));
    // The footer's box height must relate to the body's as 9 points to 14.
    QVERIFY(near(footer.box.height() / body.box.height(), 9.0 / 14));
    QVERIFY(near(header.box.height(), body.box.height()));

    // One face, in bold and regular.
    const QStringList fonts = PdfText::fonts(t->file);
    // The PDF must embed exactly two fonts: one face, and its "-Bold" variant.
    QCOMPARE(fonts.size(), 2);
    const QStringList bold = fonts.filter(QStringLiteral("Bold"));
    QCOMPARE(bold.size(), 1);
    const QString regular = fonts[fonts[0] == bold[0] ? 1 : 0];
    QCOMPARE(bold[0], regular + QStringLiteral("-Bold"));
}

void TestPrintedPdf::longNoteBreaksPagesAndNumbersOnce()
{
    // 150 lines are enough to need at least three pages.
    const QStringList note = numberedLines(150);
    QVERIFY(print(note.join(QStringLiteral("\r\n"))));
    QVERIFY(pdf.pages >= 3);

    QStringList body;
    QList<int> footerPages;
    for (const PdfText::Line &l : pdf.lines) {
        if (l.text.startsWith(QLatin1String("Line ")))
            body << l.text;
        else if (l.text.startsWith(QLatin1String("Page Number: ")))
            footerPages << l.page;
    }
    QCOMPARE(body, note);
    // Only one footer appears in the whole document, on the last page.
    QCOMPARE(footerPages, QList<int>{pdf.pages});
    const QStringList last = pdf.withBlankLines(pdf.pages, kTop);
    // The last page ends with a blank line, the rule, that page's number and the date.
    QCOMPARE(last.mid(last.size() - 4),
             (QStringList{"", kRule, QStringLiteral("Page Number: %1").arg(pdf.pages), "12/12/2026"}));
    // The header only on the first page; later pages start at the top with
    // the text that did not fit.
    QCOMPARE(pdf.linesOnPage(1)[0].text, kHeader);
    // From page 2 on, the first line is a body line that did not fit on the page before.
    for (int page = 2; page <= pdf.pages; ++page) {
        const QStringList lines = pdf.withBlankLines(page, kTop);
        QVERIFY2(lines[0].startsWith(QLatin1String("Line ")), qPrintable(lines[0]));
        QVERIFY(!lines.contains(kHeader));
    }
}

void TestPrintedPdf::longLineWrapsAndKeepsEveryCharacter()
{
    // Words of every length up to a dozen letters, one word far wider than
    // the page, then more words.
    QStringList words;
    // Word i is i % 12 + 1 copies of a letter cycling through the alphabet, followed by i, e.g. i
    // = 13 gives "nn13".
    for (int i = 0; i < 400; ++i)
        words << QString(1 + i % 12, QChar(u'a' + i % 26)) + QString::number(i);
    // 503 characters, too wide for any line, inserted at word 200.
    const QString giant = QString(500, u'W') + QStringLiteral("end");
    words.insert(200, giant);
    const QString note = words.join(QLatin1Char(' '));
    QVERIFY(print(note));

    QStringList bodyLines;
    for (const PdfText::Line &l : pdf.lines) {
        // Skips the header and the rule, and stops at the first footer, so only body lines are
        // collected.
        if (l.text == kHeader || l.text.startsWith(kRule))
            continue;
        if (l.text.startsWith(QLatin1String("Page Number: ")))
            break;
        bodyLines << l.text;
        // The right edge may reach the page width minus the margin, with half a point to spare.
        QVERIFY2(l.box.right() <= pdf.pageSize.width() - kTop + 0.5, qPrintable(l.text));
    }
    QVERIFY(bodyLines.size() > 20);
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // With whitespace removed, the printed lines equal the note, so wrapping neither lost nor
    // added a character.
    QCOMPARE(bodyLines.join(QString()).remove(blanks), QString(note).remove(blanks));
    // Only the word wider than the page is broken.
    for (const QString &line : bodyLines)
        for (const QString &word : line.split(QLatin1Char(' ')))
            QVERIFY2(words.contains(word) || giant.contains(word), qPrintable(word));
}

SCRIVLET_TEST_MAIN(TestPrintedPdf)
#include "tst_printedpdf.moc"
