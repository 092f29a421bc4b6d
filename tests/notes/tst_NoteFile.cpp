// Loading and saving note files: RTF or plain text by content, atomic saves
// that never damage the old file, and the system's reason on failure.
#include "notes/NoteFile.h"
#include "notes/PlainTextLoader.h"
#include "platform/RichTextBox.h"

#include "RtfTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// True only if the file opened and every byte was written. WriteOnly truncates any existing file.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Returns an empty array for a file that cannot be opened, so a missing file compares like an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_NoteFile : public QObject
{
    Q_OBJECT

private slots:
    void plainTextDecodings_data();
    void plainTextDecodings();
    void loadsByContent_data();
    void loadsByContent();
    void loadFailsForMissingFile();
    void refusedLoadLeavesNoteUntouched();
    void savesAndLoadsBack();
    void sameNoteSameBytesUnderAnyName();
    void saveIntoMissingFolderFails();
    void failedWriteKeepsTheOldFile();
};

void tst_NoteFile::plainTextDecodings_data()
{
    // The rows cover byte order marks for UTF-8 and both UTF-16 orders, UTF-8 without a mark, and
    // the Windows-1252 fallback. The expected texts show that bytes undefined in 1252 are kept as
    // U+0080 to U+009F, and that bytes which are not valid UTF-8 as a whole are decoded entirely
    // as 1252.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("hello") << "hello";
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << "café €";
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf"
                                                  "caf\xc3\xa9")
                                    << "café";
    QTest::newRow("UTF-8 astral") << QByteArray("\xf0\x9f\x92\xa9") << "💩";
    // The explicit length of 6 keeps the embedded zero bytes, which would otherwise end the
    // literal.
    QTest::newRow("UTF-16LE with BOM") << QByteArray("\xff\xfe"
                                                     "a\0\xe9\0",
                                                     6)
                                       << "aé";
    QTest::newRow("UTF-16BE with BOM") << QByteArray("\xfe\xff\0a\0\xe9", 6) << "aé";
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x93q\x94") << "café € “q”";
    QTest::newRow("1252 undefined bytes kept")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << "\u0081\u008D\u008F\u0090\u009D";
    QTest::newRow("broken UTF-8 is 1252") << QByteArray("\xc3\xa9\xe9") << "Ã©é";
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_NoteFile::plainTextDecodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(notes::PlainTextLoader::decode(bytes), text);
}

void tst_NoteFile::loadsByContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // A single leading space is enough for RTF-looking bytes to load as plain text. Each line
    // ending, CR LF, CR or LF, becomes one paragraph break.
    QTest::newRow("RTF") << QByteArray("{\\rtf1 a\\par b}") << "a\nb";
    QTest::newRow("plain text with CR LF") << QByteArray("a\r\nb\r\n") << "a\nb\n";
    QTest::newRow("plain text with CR") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("plain text with LF") << QByteArray("a\nb") << "a\nb";
    QTest::newRow("RTF-looking text") << QByteArray(" {\\rtf1 x}") << " {\\rtf1 x}";
    QTest::newRow("empty file") << QByteArray() << "";
}

void tst_NoteFile::loadsByContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    // Every row uses the name note.txt, so the choice between RTF and text comes from the bytes
    // alone. The load must also leave no undo history.
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    QVERIFY(writeFile(path, bytes));
    QTextDocument doc;
    QString error;
    QVERIFY2(notes::loadNoteFile(path, doc, &error), qPrintable(error));
    QCOMPARE(rtftest::blockText(doc), text);
    QVERIFY(!doc.isUndoAvailable());
}

void tst_NoteFile::loadFailsForMissingFile()
{
    QTemporaryDir dir;
    QTextDocument doc;
    QString error;
    QVERIFY(!notes::loadNoteFile(dir.filePath(QStringLiteral("none.slg")), doc, &error));
    // The error carries the system's own reason. A folder given as the path fails too, with some
    // message.
    QVERIFY2(error.contains(QLatin1String("No such file")), qPrintable(error));
    QVERIFY(!notes::loadNoteFile(dir.path(), doc, &error)); // a folder is no note
    QVERIFY(!error.isEmpty());
}

void tst_NoteFile::refusedLoadLeavesNoteUntouched()
{
    // A load from a missing path must fail before it touches the box: the same document object,
    // the same text and no Change signal.
    RichTextBox box;
    box.setText(QStringLiteral("keep me"));
    QTextDocument *before = box.document();
    QSignalSpy change(&box, &RichTextBox::Change);
    QString error;
    QVERIFY(!notes::LoadFile(box, QStringLiteral("/nonexistent/folder/note.slg"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(box.document(), before);
    QCOMPARE(box.Text(), QStringLiteral("keep me"));
    QCOMPARE(change.count(), 0);
}

void tst_NoteFile::savesAndLoadsBack()
{
    QTemporaryDir dir;
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The text includes characters outside Windows-1252 and a bold run. It is saved under a name
    // without an extension.
    c.insertText(QStringLiteral("Dear ∑ 💩 café"), bold);
    c.insertBlock();
    c.insertText(QStringLiteral("second"), {});
    const QString path = dir.filePath(QStringLiteral("note"));
    QString error;
    QVERIFY2(notes::saveNoteFile(path, doc, &error), qPrintable(error));
    // The file starts with the RTF header that declares code page 1252.
    QVERIFY(readFile(path).startsWith("{\\rtf1\\ansi\\ansicpg1252"));

    QTextDocument back;
    QVERIFY2(notes::loadNoteFile(path, back, &error), qPrintable(error));
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    QTextCursor r(&back);
    // Position 2 lies inside the first run, which is bold.
    r.setPosition(2);
    QCOMPARE(r.charFormat().fontWeight(), int(QFont::Bold));
    // Only the note remains, so no temporary file from the save is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("note")}); // no leftovers
}

void tst_NoteFile::sameNoteSameBytesUnderAnyName()
{
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("same"));
    // The .slt extension, the .slg extension and no extension must all produce identical bytes.
    QVERIFY(notes::saveNoteFile(dir.filePath(QStringLiteral("a.slt")), doc));
    QVERIFY(notes::saveNoteFile(dir.filePath(QStringLiteral("a.slg")), doc));
    QVERIFY(notes::saveNoteFile(dir.filePath(QStringLiteral("bare")), doc));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("a.slt"))),
             readFile(dir.filePath(QStringLiteral("a.slg"))));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("bare"))), readFile(dir.filePath(QStringLiteral("a.slg"))));
}

void tst_NoteFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("x"));
    QString error;
    QVERIFY(!notes::saveNoteFile(dir.filePath(QStringLiteral("missing/note.slg")), doc, &error));
    QVERIFY(!error.isEmpty());
    // A path whose "folder" is a file fails the same way.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "x"));
    QVERIFY(!notes::saveNoteFile(dir.filePath(QStringLiteral("file/note.slg")), doc, &error));
    QVERIFY(!error.isEmpty());
}

// A write that fails half-way (here: the file size limit, which even root
// cannot write past) must leave the old file exactly as it was.
void tst_NoteFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.slg"));
    const QByteArray old("{\\rtf1 the old note}");
    QVERIFY(writeFile(path, old));

    QTextDocument doc;
    doc.setPlainText(QString(200000, QLatin1Char('n')));

    rlimit saved{};
    // The current limit is saved, so it can be restored right after the save and before the
    // checks, which may return early.
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write instead fails with EFBIG, whose system message the check below
    // expects to contain "too large".
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A limit of 4096 bytes is far smaller than the RTF of 200 000 characters, so the write fails
    // part way.
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    QString error;
    const bool saved_ok = notes::saveNoteFile(path, doc, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved_ok);
    QVERIFY2(error.contains(QLatin1String("too large"), Qt::CaseInsensitive), qPrintable(error));
    // The old bytes are unchanged, and the directory holds only the note, with no partial
    // temporary file.
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("note.slg")});
}

QTEST_MAIN(tst_NoteFile)
#include "tst_NoteFile.moc"
