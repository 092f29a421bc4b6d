#include "doubles/TestMain.h"
#include "notes/NoteFile.h"
#include "platform/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The note's default tab stops are half an inch (720 twips, 48 logical
// pixels) apart, as its RTF declares, however the note got its text.
class TestNoteTabStops : public QObject
{
    Q_OBJECT

private slots:
    void tabStopsEveryHalfInch_data();
    void tabStopsEveryHalfInch();
};

void TestNoteTabStops::tabStopsEveryHalfInch_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("line");
    QTest::addColumn<qreal>("xOfX");

    // An empty file name: the text is put in as the window does.
    QTest::newRow("one tab") << QString() << QByteArray() << QStringLiteral("\tX") << 48.0;
    QTest::newRow("text before the tab") << QString() << QByteArray() << QStringLiteral("ab\tX") << 48.0;
    QTest::newRow("two tabs") << QString() << QByteArray() << QStringLiteral("\t\tX") << 96.0;
    QTest::newRow("RTF file")
        << QStringLiteral("note.rtf")
        << QByteArray("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\tab\\tab X\\par}")
        << QString() << 96.0;
    QTest::newRow("text file") << QStringLiteral("note.txt") << QByteArray("\tX\r\n") << QString() << 48.0;
}

void TestNoteTabStops::tabStopsEveryHalfInch()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, line);
    QFETCH(qreal, xOfX);

    RichTextBox box;
    box.resize(400, 200);
    box.show();
    if (fileName.isEmpty()) {
        box.setText(line);
    } else {
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QString error;
        QVERIFY2(notes::LoadFile(box, path, &error), qPrintable(error));
    }
    QCOMPARE(box.document()->defaultTextOption().tabStopDistance(), 48.0);

    // Where the X lands on the laid-out line, from the line's start.
    QTextDocument *doc = box.document();
    doc->documentLayout()->documentSize(); // lays the document out
    const QTextBlock block = doc->firstBlock();
    const int at = block.text().indexOf(QLatin1Char('X'));
    QVERIFY(at >= 0);
    const QTextLine textLine = block.layout()->lineForTextPosition(at);
    QVERIFY(textLine.isValid());
    QCOMPARE(textLine.cursorToX(at) - textLine.cursorToX(0), xOfX);
}

SCRIVLET_TEST_MAIN(TestNoteTabStops)
#include "tst_notetabstops.moc"
