/*
 * Tests the crash recovery copy and the snapshot it is written from. A NoteSnapshot taken from a
 * document is filled into a new one, and RtfWriter must write the same RTF for both. Taking the
 * snapshot in slices through NoteSnapshot::Taking must equal taking it whole. writeRecoveryCopy
 * stores a title, a path and a time with the note; readRecoveryInfo reads back only these, and
 * readRecoveryCopy reads them together with the document. Files that are not such copies are
 * refused by both readers.
 */
#include "doubles/TestMain.h"
#include "notes/NoteSnapshot.h"
#include "notes/RecoveryCopy.h"
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfWriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

// The recovery copy's file and the snapshot it is written from: what a
// crash leaves behind must read back as the note was.
class TestRecoveryCopy : public QObject
{
    Q_OBJECT

private slots:
    void snapshotWritesAsTheDocument_data();
    void snapshotWritesAsTheDocument();
    void snapshotInSlicesEqualsWhole();
    void copyRoundTrip_data();
    void copyRoundTrip();
    void notACopy_data();
    void notACopy();
};

namespace {

using Build = std::function<void(QTextDocument &)>;

// Registers one 6x4 image under the given name as a document resource, then appends count image
// characters at the end of the document. All of these characters refer to that one resource.
void pictures(QTextDocument &doc, int count, const QString &name)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QTextImageFormat f;
    f.setName(name);
    for (int i = 0; i < count; ++i)
        c.insertImage(f);
}

// Bold and italic runs, a centred indented paragraph, a line break inside a
// paragraph, text beyond Latin-1, two identical pictures side by side and
// one more, and an empty last paragraph.
void richNote(QTextDocument &doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setForeground(QColor(0x20, 0x60, 0xa0));
    c.insertText(QStringLiteral("Plain, "));
    c.insertText(QStringLiteral("bold"), bold);
    c.insertText(QStringLiteral(" and "));
    c.insertText(QStringLiteral("italic Škoda 日本"), italic);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(36);
    // This block is centred and indented 36 from the left, and it starts the second paragraph.
    c.insertBlock(centred);
    // QChar::LineSeparator breaks the line inside the block, without starting a new paragraph.
    c.insertText(QStringLiteral("line one") + QChar::LineSeparator + QStringLiteral("line two"));
    // An empty block format, so the pictures' paragraph does not inherit the centring and indent.
    c.insertBlock(QTextBlockFormat());
    // pictures() appends at the document's end through its own cursor. c is therefore moved to End
    // before the last, empty paragraph is inserted.
    pictures(doc, 2, QStringLiteral("pic-a"));
    pictures(doc, 1, QStringLiteral("pic-b"));
    c.movePosition(QTextCursor::End);
    c.insertBlock();
}

// Two lists, the second nested in the first, with a plain paragraph
// between their items: each item must rejoin its own list.
void lists(QTextDocument &doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Before"));
    c.insertBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextList *outer = c.createList(bullets);
    c.insertText(QStringLiteral("one"));
    c.insertBlock();
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    // The block "one.a" starts a second, decimal list with indent 2, inside the bulleted list's
    // run of items.
    c.createList(numbers);
    c.insertText(QStringLiteral("one.a"));
    c.insertBlock();
    c.insertText(QStringLiteral("one.b"));
    // A plain block format takes "between" out of both lists.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("between"));
    c.insertBlock();
    // outer->add puts the new block back into the first list, so that list's items are not
    // contiguous. "two" must remain its second item.
    outer->add(c.block());
    c.insertText(QStringLiteral("two"));
}

// A table with a merged cell and a formatted one, a table nested in a cell
// with more text after it, two paragraphs in one cell, and text after.
void tables(QTextDocument &doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Above"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    QTextTable *table = c.insertTable(3, 3, tf);
    // Merges the first two cells of row 0, so cellAt(0, 1) then returns the spanning cell, which
    // reports column 0.
    table->mergeCells(0, 0, 1, 2);
    QTextTableCellFormat shaded;
    shaded.setBackground(QColor(0xee, 0xdd, 0xcc));
    table->cellAt(1, 2).setFormat(shaded);
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            const QTextTableCell cell = table->cellAt(r, col);
            // Skips grid positions that a merged cell covers. Every other cell gets its
            // "r<row>c<column>" text once.
            if (cell.row() != r || cell.column() != col)
                continue;
            QTextCursor in = cell.firstCursorPosition();
            in.insertText(QStringLiteral("r%1c%2").arg(r).arg(col));
            if (r == 1 && col == 0) {
                in.insertBlock();
                in.insertText(QStringLiteral("second line"));
            }
            if (r == 2 && col == 1) {
                // A two-row, one-column table inside cell r2c1, after its text. The cursor is
                // moved from the inner table's last position to the next block, which is still
                // inside the same outer cell.
                QTextTable *inner = in.insertTable(2, 1, tf);
                inner->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("inner"));
                QTextCursor after = inner->lastCursorPosition();
                after.movePosition(QTextCursor::NextBlock);
                after.insertText(QStringLiteral("after inner"));
            }
        }
    }
    // insertTable left c in the table's first cell, so c moves to the document's end to write
    // after the table.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Below"));
}

} // namespace

void TestRecoveryCopy::snapshotWritesAsTheDocument_data()
{
    QTest::addColumn<Build>("build");
    QTest::newRow("empty") << Build([](QTextDocument &) {});
    QTest::newRow("one word") << Build(
        [](QTextDocument &d) { QTextCursor(&d).insertText(QStringLiteral("word")); });
    QTest::newRow("formatted with pictures") << Build(richNote);
    QTest::newRow("picture first") << Build([](QTextDocument &d) {
        pictures(d, 3, QStringLiteral("p"));
        QTextCursor c(&d);
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" after"));
    });
    QTest::newRow("lists") << Build(lists);
    QTest::newRow("tables") << Build(tables);
    QTest::newRow("a table first, a list in a cell") << Build([](QTextDocument &d) {
        QTextCursor c(&d);
        QTextTable *table = c.insertTable(1, 2, QTextTableFormat());
        QTextCursor in = table->cellAt(0, 1).firstCursorPosition();
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListSquare);
        in.createList(bullets);
        in.insertText(QStringLiteral("item"));
        in.insertBlock();
        in.insertText(QStringLiteral("item two"));
    });
    // As another program's file comes in: a bulleted list, then a table.
    QTest::newRow("list and table read from RTF") << Build([](QTextDocument &d) {
        notes::rtf::readRtfDocument(
            QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid7"
                              "{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1"
                              "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}"
                              "{\\listname ;}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1"
                              "\\listoverridecount0\\ls1}}\\pard\\ls1 one\\par two\\par\\pard before\\par"
                              "\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row\\pard after\\par}"),
            d);
        // The second block must belong to a list, and the root frame must hold a child frame for
        // the table, or the row would not test either.
        QVERIFY(d.begin().next().textList());
        QVERIFY(!d.rootFrame()->childFrames().isEmpty());
    });
}

// A snapshot turned back into a document writes the very same RTF as the
// note it was taken from.
void TestRecoveryCopy::snapshotWritesAsTheDocument()
{
    QFETCH(Build, build);
    QTextDocument doc;
    build(doc);
    const notes::NoteSnapshot snapshot = notes::NoteSnapshot::take(doc);
    QTextDocument rebuilt;
    snapshot.fill(rebuilt);
    // toRawText also compares separator and object replacement characters, while the RTF
    // comparison covers the formats.
    QCOMPARE(rebuilt.toRawText(), doc.toRawText());
    QCOMPARE(notes::rtf::RtfWriter::write(rebuilt), notes::rtf::RtfWriter::write(doc));
    // The snapshot is empty exactly when the document is.
    QCOMPARE(snapshot.isEmpty(), doc.isEmpty());
}

// Taken a little at a time (every slice's deadline already passed), the
// snapshot is the same as one taken whole, runs split across slices included.
void TestRecoveryCopy::snapshotInSlicesEqualsWhole()
{
    QTextDocument doc;
    richNote(doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Runs enough for several slices, in one paragraph and across many.
    for (int i = 0; i < 1500; ++i) {
        // Every second run is bold, and a paragraph break follows runs 0 and 700, so runs of both
        // kinds span slices within a paragraph and across paragraphs.
        c.insertText(QStringLiteral("run %1 ").arg(i), i % 2 ? bold : QTextCharFormat());
        if (i % 700 == 0)
            c.insertBlock();
    }
    notes::NoteSnapshot::Taking taking(doc);
    int slices = 1;
    // QDeadlineTimer(0) has already expired, so each step returns after the least work it does.
    // step returns true once the snapshot is complete, and result() is read only after that.
    while (!taking.step(QDeadlineTimer(0)))
        ++slices;
    // With this many runs, more than four slices show that the work was actually split.
    QVERIFY2(slices > 4, qPrintable(QString::number(slices)));
    QTextDocument rebuilt;
    taking.result().fill(rebuilt);
    QCOMPARE(notes::rtf::RtfWriter::write(rebuilt), notes::rtf::RtfWriter::write(doc));
}

void TestRecoveryCopy::copyRoundTrip_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
    // The rows cover an ordinary title and path, no file, line breaks, quotes, percent signs and
    // non-ASCII text in both fields, and an empty title.
    QTest::newRow("plain") << "Shopping"
                           << "/home/ann/notes/shopping.slg";
    QTest::newRow("no file") << "Untitled"
                             << "";
    QTest::newRow("awkward") << "Line\nbreak \"quoted\" 100% Škoda\r\n\nend"
                             << "/tmp/a b/%20 c\n.slg";
    QTest::newRow("empty title") << ""
                                 << "";
}

void TestRecoveryCopy::copyRoundTrip()
{
    QFETCH(QString, title);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("1-abc.recovery"));
    QTextDocument doc;
    richNote(doc);
    // A UTC time with milliseconds, so the copy must keep the time to the millisecond.
    const QDateTime time = QDateTime(QDate(2026, 12, 13), QTime(4, 5, 6, 789), Qt::UTC);
    QString error;
    QVERIFY2(notes::writeRecoveryCopy(file, doc, {title, path, time}, &error), qPrintable(error));

    notes::RecoveryInfo header;
    // readRecoveryInfo reads only the stored title, path and time.
    QVERIFY(notes::readRecoveryInfo(file, header));
    QCOMPARE(header.title, title);
    QCOMPARE(header.path, path);
    QCOMPARE(header.time, time);

    QTextDocument back;
    notes::RecoveryInfo info;
    QVERIFY2(notes::readRecoveryCopy(file, back, &info, &error), qPrintable(error));
    QCOMPARE(info.title, title);
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    // Formatting came back: the bold run and both pictures.
    QTextCursor c(&back);
    // One character past the start of "bold" lies inside that bold run.
    c.setPosition(int(back.toPlainText().indexOf(QStringLiteral("bold"))) + 1);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    // richNote inserts three pictures, two of one image and one of another, and each appears as
    // one object replacement character.
    QCOMPARE(back.toPlainText().count(QChar::ObjectReplacementCharacter), 3);
}

void TestRecoveryCopy::notACopy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row must be refused: plain RTF, an empty file, a header with no blank line to end it,
    // and a header that names another version.
    QTest::newRow("plain RTF") << QByteArray("{\\rtf1 hello}");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header without end") << QByteArray("Scrivlet Gold recovery copy 1\ntitle x\n");
    QTest::newRow("other magic") << QByteArray("Scrivlet Gold recovery copy 9\ntitle x\n\n{\\rtf1 x}");
}

void TestRecoveryCopy::notACopy()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.recovery"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    notes::RecoveryInfo info;
    QVERIFY(!notes::readRecoveryInfo(file, info));
    QTextDocument doc;
    QString error;
    // The info pointer may be null; a refusal still sets an error.
    QVERIFY(!notes::readRecoveryCopy(file, doc, nullptr, &error));
    QVERIFY(!error.isEmpty());
    // A file that does not exist is refused as well.
    QVERIFY(!notes::readRecoveryInfo(dir.filePath(QStringLiteral("missing.recovery")), info));
}

SCRIVLET_TEST_MAIN(TestRecoveryCopy)
#include "tst_RecoveryCopy.moc"
