#include "doubles/TestMain.h"
#include "notes/NoteSnapshot.h"
#include "notes/RecoveryCopy.h"
#include "notes/rtf/RtfWriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    c.insertBlock(centred);
    c.insertText(QStringLiteral("line one") + QChar::LineSeparator + QStringLiteral("line two"));
    c.insertBlock(QTextBlockFormat());
    pictures(doc, 2, QStringLiteral("pic-a"));
    pictures(doc, 1, QStringLiteral("pic-b"));
    c.movePosition(QTextCursor::End);
    c.insertBlock();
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
    QCOMPARE(rebuilt.toRawText(), doc.toRawText());
    QCOMPARE(notes::rtf::RtfWriter::write(rebuilt), notes::rtf::RtfWriter::write(doc));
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
        c.insertText(QStringLiteral("run %1 ").arg(i), i % 2 ? bold : QTextCharFormat());
        if (i % 700 == 0)
            c.insertBlock();
    }
    notes::NoteSnapshot::Taking taking(doc);
    int slices = 1;
    while (!taking.step(QDeadlineTimer(0)))
        ++slices;
    QVERIFY2(slices > 4, qPrintable(QString::number(slices)));
    QTextDocument rebuilt;
    taking.result().fill(rebuilt);
    QCOMPARE(notes::rtf::RtfWriter::write(rebuilt), notes::rtf::RtfWriter::write(doc));
}

void TestRecoveryCopy::copyRoundTrip_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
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
    const QDateTime time = QDateTime(QDate(2026, 12, 13), QTime(4, 5, 6, 789), Qt::UTC);
    QString error;
    QVERIFY2(notes::writeRecoveryCopy(file, doc, {title, path, time}, &error), qPrintable(error));

    notes::RecoveryInfo header;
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
    c.setPosition(int(back.toPlainText().indexOf(QStringLiteral("bold"))) + 1);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(back.toPlainText().count(QChar::ObjectReplacementCharacter), 3);
}

void TestRecoveryCopy::notACopy_data()
{
    QTest::addColumn<QByteArray>("bytes");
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
    QVERIFY(!notes::readRecoveryCopy(file, doc, nullptr, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!notes::readRecoveryInfo(dir.filePath(QStringLiteral("missing.recovery")), info));
}

SCRIVLET_TEST_MAIN(TestRecoveryCopy)
#include "tst_RecoveryCopy.moc"
