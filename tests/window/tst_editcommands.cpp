/*
 * Drives Edit menu entries by their object names through the fixture and then checks the note's
 * text, its selection, the clipboard double and the Quick Info tip. The clipboard double counts
 * clears and records its text and whether it holds any, so a test can tell a clipboard that was
 * emptied from one left untouched. Time and date stamps come from the fake clock, and the tests
 * expect a stamp on a line of its own at the very start of the note, wherever the caret or
 * selection is. Each test first loads a fresh window with t->load().
 */
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QTextCursor>
#include <QTextDocument>

// The Edit menu: Undo, Cut, Copy, Paste, Clear, Select All and the stamps.
class TestEditCommands : public WindowTest
{
    Q_OBJECT

private slots:
    void copyAndCut_data();
    void copyAndCut();
    void paste_data();
    void paste();
    void pasteTakesFormattingOfInsertionPoint();
    void clear_data();
    void clear();
    void selectAll();
    void undoActsAfterTheCommand();

    void stamps_data();
    void stamps();
    void twoDateStampsNewerFirst();
    void stampTakesFormattingAtStart();
    void stampKeysWinInTheNote_data();
    void stampKeysWinInTheNote();
};

// The clipboard is filled before each command, so every row proves the command cleared it exactly
// once and then set its text. Even an empty selection leaves the clipboard holding text, an empty
// string.
void TestEditCommands::copyAndCut_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("copy nothing empties") << "mnueditcopy"
                                          << "abc" << 1 << 0 << ""
                                          << "abc";
    QTest::newRow("cut nothing empties, note unchanged") << "mnueditcut"
                                                         << "abc" << 1 << 0 << ""
                                                         << "abc";
    QTest::newRow("copy a word") << "mnueditcopy"
                                 << "one two" << 4 << 3 << "two"
                                 << "one two";
    QTest::newRow("cut a word") << "mnueditcut"
                                << "one two" << 3 << 4 << " two"
                                << "one";
    // Start 1, length 4 in "ab\r\ncd" covers "b", "\r\n" and "c". Positions count CRLF as two
    // characters, so "ad" remains.
    QTest::newRow("cut across a line break") << "mnueditcut"
                                             << "ab\r\ncd" << 1 << 4 << "b\r\nc"
                                             << "ad";
}

void TestEditCommands::copyAndCut()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    scrivlet &w = t->load();
    w.qtext->setText(text);
    t->select(*w.qtext, start, length);
    t->clipboard.SetText(QStringLiteral("what was there before"));
    t->trigger(entry);
    QCOMPARE(t->clipboard.clears, 1);
    QVERIFY(t->clipboard.hasText);
    QCOMPARE(t->clipboard.text, clipboard);
    QCOMPARE(w.qtext->Text(), after);
}

// The caret column is SelStart after the paste. For example, "XY" at 2 in "abcd" gives "abXYcd"
// with the caret at 2+2=4. A bare "\n" from elsewhere comes back as "\r\n" in Text(), so the caret
// after "1\r\n2" is at 4.
void TestEditCommands::paste_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::newRow("at the caret") << true << "XY" << 2 << 0 << "abXYcd" << 4;
    QTest::newRow("over a selection") << true << "XY" << 1 << 2 << "aXYd" << 3;
    QTest::newRow("lines") << true << "1\r\n2" << 4 << 0 << "abcd1\r\n2" << 8;
    QTest::newRow("lines from elsewhere") << true << "1\n2" << 0 << 0 << "1\r\n2abcd" << 4;
    // With no text on the clipboard, Paste still removes the selection and leaves the caret at its
    // start, 1.
    QTest::newRow("no text on the clipboard deletes the selection") << false << "" << 1 << 2 << "ad" << 1;
    QTest::newRow("no text, no selection") << false << "" << 1 << 0 << "abcd" << 1;
}

void TestEditCommands::paste()
{
    QFETCH(bool, hasText);
    QFETCH(QString, clipboard);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    QFETCH(int, caret);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("abcd"));
    t->select(*w.qtext, start, length);
    if (hasText)
        t->clipboard.SetText(clipboard);
    t->trigger("mnueditpaste");
    QCOMPARE(w.qtext->Text(), after);
    QCOMPARE(w.qtext->SelStart(), caret);
    QCOMPARE(w.qtext->SelLength(), 0);
    // Pasting only reads the clipboard, so its clear count stays zero.
    QCOMPARE(t->clipboard.clears, 0);
}

void TestEditCommands::pasteTakesFormattingOfInsertionPoint()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("plain BOLD"));
    // Characters 6 to 9, "BOLD", become bold. A paste at 8 lands between "BO" and "LD" and must
    // come out bold; the later paste at 2 lands in plain text and must come out plain.
    t->format(*w.qtext, QStringLiteral("bold"), 6, 4);
    t->clipboard.SetText(QStringLiteral("xy"));
    t->select(*w.qtext, 8, 0); // inside the bold word
    t->trigger("mnueditpaste");
    QCOMPARE(w.qtext->Text(), QStringLiteral("plain BOxyLD"));
    t->select(*w.qtext, 8, 2);
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
    t->select(*w.qtext, 2, 0); // inside the plain one
    t->trigger("mnueditpaste");
    t->select(*w.qtext, 2, 2);
    QCOMPARE(w.qtext->SelText(), QStringLiteral("xy"));
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(false));
}

void TestEditCommands::clear_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    QTest::newRow("nothing selected changes nothing") << 2 << 0 << "ab\r\ncd";
    QTest::newRow("a selection goes") << 1 << 4 << "ad";
}

void TestEditCommands::clear()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("ab\r\ncd"));
    t->select(*w.qtext, start, length);
    t->clipboard.SetText(QStringLiteral("kept"));
    // Unlike Cut, Clear removes the selection without touching the clipboard, which still holds
    // "kept" and was never cleared.
    t->trigger("mnuditclear");
    QCOMPARE(w.qtext->Text(), after);
    QCOMPARE(t->clipboard.text, QStringLiteral("kept"));
    QCOMPARE(t->clipboard.clears, 0);
}

void TestEditCommands::selectAll()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("first\r\nsecond"));
    t->select(*w.qtext, 3, 0);
    t->trigger("mnueditselect");
    QCOMPARE(w.qtext->SelStart(), 0);
    QCOMPARE(w.qtext->SelText(), QStringLiteral("first\r\nsecond"));
}

void TestEditCommands::undoActsAfterTheCommand()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("keep"));
    w.qtext->moveCursor(QTextCursor::End);
    w.qtext->setSelText(QStringLiteral(" this"));
    // The tip is checked after the undo lands: "keep" gives 1 word and 4 characters, so the counts
    // followed the undo too.
    t->trigger("mnuUndo");
    // The keystroke is queued for the note, as a user's Ctrl+Z would be.
    QCOMPARE(w.qtext->Text(), QStringLiteral("keep this"));
    QTRY_COMPARE(w.qtext->Text(), QStringLiteral("keep"));
    QCOMPARE(w.qtext->ToolTipText(), QStringLiteral("Quick Info: 1 words and 4 characters"));
}

void TestEditCommands::stamps_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // A start of -1 stands for the end of the text; stamps() turns it into text.size().
    QTest::newRow("time, caret at the end") << "mnuedittime"
                                            << "14:05:33" << -1 << 0;
    QTest::newRow("date, caret at the end") << "mnueditdate"
                                            << "12/12/2026" << -1 << 0;
    QTest::newRow("time over a selection") << "mnuedittime"
                                           << "14:05:33" << 4 << 10;
    QTest::newRow("date, caret at the start") << "mnueditdate"
                                              << "12/12/2026" << 0 << 0;
}

void TestEditCommands::stamps()
{
    QFETCH(QString, entry);
    QFETCH(QString, stamp);
    QFETCH(int, start);
    QFETCH(int, length);
    scrivlet &w = t->load();
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("line %1 of a long note\r\n").arg(i);
    w.qtext->setText(text);
    t->select(*w.qtext, start < 0 ? int(text.size()) : start, length);
    const QString tipBefore = w.qtext->ToolTipText();
    t->trigger(entry);
    // At the very start, on a line of its own; the selection is kept, not
    // replaced, and the caret stands after the stamp's line break.
    QCOMPARE(w.qtext->Text(), stamp + QStringLiteral("\r\n") + text);
    // The caret sits after the stamp and its CRLF. For example, the 8-character time leaves it at
    // 10.
    QCOMPARE(w.qtext->SelStart(), int(stamp.size()) + 2);
    QCOMPARE(w.qtext->SelLength(), 0);
    // The tip changes because the counts now include the stamp's line.
    QVERIFY(w.qtext->ToolTipText() != tipBefore);
}

void TestEditCommands::twoDateStampsNewerFirst()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("note"));
    // The fake clock's date is changed between the two stamps. The second stamp is also put at the
    // start, so the newer date ends up above the older one.
    t->trigger("mnueditdate");
    t->clock.date = QStringLiteral("13/12/2026");
    t->trigger("mnueditdate");
    QCOMPARE(w.qtext->Text(), QStringLiteral("13/12/2026\r\n12/12/2026\r\nnote"));
}

// The caret is at the plain end of the text, yet the stamp goes to the start and takes the bold of
// the first characters, 0 to 3.
void TestEditCommands::stampTakesFormattingAtStart()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("Bold start, plain end"));
    t->format(*w.qtext, QStringLiteral("bold"), 0, 4);
    w.qtext->moveCursor(QTextCursor::End);
    t->trigger("mnuedittime");
    t->select(*w.qtext, 0, 8);
    QCOMPARE(w.qtext->SelText(), QStringLiteral("14:05:33"));
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
}

void TestEditCommands::stampKeysWinInTheNote_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("Ctrl+T") << QKeySequence(QStringLiteral("Ctrl+T")) << "14:05:33";
    // Ctrl+D deletes a character in the editor's own X11 bindings.
    QTest::newRow("Ctrl+D") << QKeySequence(QStringLiteral("Ctrl+D")) << "12/12/2026";
}

// The caret is placed inside the text, at 1. The stamp still goes to the start, and "abc" staying
// whole shows that the editor's own Ctrl+D binding deleted nothing.
void TestEditCommands::stampKeysWinInTheNote()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, stamp);
    scrivlet &w = t->load();
    t->focusIn(w.qtext);
    w.qtext->setText(QStringLiteral("abc"));
    w.qtext->setSelStart(1);
    QTest::keySequence(w.qtext, keys);
    QCOMPARE(w.qtext->Text(), stamp + QStringLiteral("\r\nabc"));
}

SCRIVLET_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
