#include "doubles/TestMain.h"
#include "platform/RichTextBox.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

// The note box seen the way the window's commands see it: CR LF breaks that
// count two, tri-state formats, and a load that replaces all or nothing.
class TestRichTextBox : public QObject
{
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void positionsCountBreaksAsTwo_data();
    void positionsCountBreaksAsTwo();
    void selTextReplacesSelection_data();
    void selTextReplacesSelection();
    void boldIsTriState();
    void formatAppliesToSelectionOrNextTyping();
    void changeAndSelChangeSignals();
    void replaceDocumentSwapsWholeNote();
    void setTextKeepsFormatOfStart();
};

void TestRichTextBox::textRoundTrip_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\r\nb";
    // A lone LF or lone CR becomes a paragraph break and comes back as CR LF.
    QTest::newRow("lone LF") << "a\nb"
                             << "a\r\nb";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\r\nb";
    QTest::newRow("trailing break") << "a\r\n"
                                    << "a\r\n";
    QTest::newRow("blank lines") << "\r\n\r\n"
                                 << "\r\n\r\n";
    // \v stays a line break inside one paragraph and is returned as \v, not as CR LF.
    QTest::newRow("line break in paragraph") << "a\vb"
                                             << "a\vb";
    QTest::newRow("no-break space kept") << QString::fromUtf8("a\u00a0b") << QString::fromUtf8("a\u00a0b");
    QTest::newRow("tab") << "a\tb"
                         << "a\tb";
    // A character outside the basic plane, stored as a surrogate pair, survives whole.
    QTest::newRow("astral") << QString::fromUtf8("x\U0001F600y") << QString::fromUtf8("x\U0001F600y");
    // C1 control characters pass through unchanged and are not turned into breaks.
    QTest::newRow("C1 characters") << QString::fromUtf8("\u0081\u008d\u008a")
                                   << QString::fromUtf8("\u0081\u008d\u008a");
}

void TestRichTextBox::textRoundTrip()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    RichTextBox box;
    box.setText(in);
    QCOMPARE(box.Text(), out);
}

void TestRichTextBox::positionsCountBreaksAsTwo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first line") << "ab\r\ncd" << 0 << 2 << "ab";
    // Start 1 and length 4 in "ab\r\ncd" cover b, CR, LF and c, so the break counts as two
    // characters.
    QTest::newRow("across the break") << "ab\r\ncd" << 1 << 4 << "b\r\nc";
    QTest::newRow("second line") << "ab\r\ncd" << 4 << 2 << "cd";
    QTest::newRow("third line") << "a\r\nb\r\nc" << 6 << 1 << "c";
    // Positions 2 and 3 are the CR and LF, so a selection of length 2 there is exactly the break.
    QTest::newRow("the break alone") << "ab\r\ncd" << 2 << 2 << "\r\n";
    QTest::newRow("all") << "a\r\n\r\nb" << 0 << 6 << "a\r\n\r\nb";
    // From 1 in the two-character note, length 10 is clamped to 1, so SelLength reads back
    // selected.size(), which is 1.
    QTest::newRow("past the end is clamped") << "ab" << 1 << 10 << "b";
}

void TestRichTextBox::positionsCountBreaksAsTwo()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, selected);
    RichTextBox box;
    box.setText(text);
    box.setSelStart(start);
    // setSelStart collapses any selection to length 0 at the new start.
    QCOMPARE(box.SelLength(), 0);
    box.setSelLength(length);
    QCOMPARE(box.SelText(), selected);
    QCOMPARE(box.SelStart(), start);
    QCOMPARE(box.SelLength(), int(selected.size()));
    // Every position maps back to itself, but the LF half of a break, which
    // means after the break.
    for (int p = 0; p <= text.size(); ++p) {
        // In "ab\r\ncd", p = 3 is the LF. It maps to the document position after the break, which
        // converts back to 4. The ends are excluded because there is no half-break at 0 or at the
        // length.
        const int back = box.toNotePosition(box.toDocumentPosition(p));
        const bool lfHalf = p > 0 && p < text.size() && text.at(p) == QLatin1Char('\n');
        QCOMPARE(back, lfHalf ? p + 1 : p);
    }
}

void TestRichTextBox::selTextReplacesSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::newRow("insert at caret") << "ac" << 1 << 0 << "b"
                                     << "abc" << 2;
    QTest::newRow("replace") << "a-c" << 1 << 1 << "b"
                             << "abc" << 2;
    // Inserting "a\r\n" at 0 leaves the caret at 3, after the break counted as two.
    QTest::newRow("insert a line") << "b" << 0 << 0 << "a\r\n"
                                   << "a\r\nb" << 3;
    // Deleting "b\r\nc" joins the two lines, and the caret stays at the selection start.
    QTest::newRow("delete across lines") << "ab\r\ncd" << 1 << 4 << ""
                                         << "ad" << 1;
}

void TestRichTextBox::selTextReplacesSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, insert);
    QFETCH(QString, after);
    QFETCH(int, caret);
    RichTextBox box;
    box.setText(text);
    box.setSelStart(start);
    box.setSelLength(length);
    // Replacing the selection leaves the caret right after the inserted text, with length 0.
    box.setSelText(insert);
    QCOMPARE(box.Text(), after);
    QCOMPARE(box.SelStart(), caret);
    QCOMPARE(box.SelLength(), 0);
}

void TestRichTextBox::boldIsTriState()
{
    RichTextBox box;
    box.setText(QStringLiteral("plain bold"));
    // Positions 6 to 10 of "plain bold" are the word "bold".
    box.setSelStart(6);
    box.setSelLength(4);
    box.setSelBold(true);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    box.setSelStart(0);
    box.setSelLength(5);
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    // Length 10 spans plain and bold text, so the mixed state reads as nullopt.
    box.setSelLength(10);
    QCOMPARE(box.SelBold(), std::nullopt);
    // The caret reads the format of the character before it.
    box.setSelStart(8);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    box.setSelStart(3);
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
}

void TestRichTextBox::formatAppliesToSelectionOrNextTyping()
{
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    // With the caret at the end and no selection, these setters set the format for the next
    // insertion, here the setSelText of "cd".
    box.setSelStart(2);
    box.setSelItalic(true);
    box.setSelFontName(QStringLiteral("Liberation Serif"));
    box.setSelFontSize(14);
    box.setSelColor(0x0000FF); // red
    box.setSelStrikeThru(true);
    box.setSelText(QStringLiteral("cd"));
    // Positions 2 to 4 are the typed "cd", which must carry every format set before typing.
    box.setSelStart(2);
    box.setSelLength(2);
    QCOMPARE(box.SelItalic(), std::optional<bool>(true));
    QCOMPARE(box.SelStrikeThru(), std::optional<bool>(true));
    QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("Liberation Serif")));
    QCOMPARE(box.SelFontSize(), std::optional<double>(14));
    QCOMPARE(box.SelColor(), std::optional<OleColor>(0x0000FF));
    // The original "ab" keeps the box's default font, size 10 and no italics, so the setters did
    // not reach existing text.
    box.setSelStart(0);
    box.setSelLength(2);
    QCOMPARE(box.SelItalic(), std::optional<bool>(false));
    QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("Arial Narrow")));
    QCOMPARE(box.SelFontSize(), std::optional<double>(10));
}

void TestRichTextBox::changeAndSelChangeSignals()
{
    RichTextBox box;
    QSignalSpy change(&box, &RichTextBox::Change);
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    box.setText(QStringLiteral("abc"));
    // setText may raise Change more than once, so only at least one is required.
    QVERIFY(change.count() >= 1);
    const int selBefore = sel.count();
    box.setSelStart(1);
    QCOMPARE(sel.count(), selBefore + 1);
    // Setting the same start again must not raise SelChange a second time.
    box.setSelStart(1);
    QCOMPARE(sel.count(), selBefore + 1);
    change.clear();
    box.setSelText(QStringLiteral("x"));
    QVERIFY(change.count() >= 1);
}

void TestRichTextBox::replaceDocumentSwapsWholeNote()
{
    RichTextBox box;
    box.setText(QStringLiteral("old"));
    QSignalSpy change(&box, &RichTextBox::Change);
    // The lone LF inserted straight into the new document must read back as CR LF through Text.
    QTextDocument *fresh = box.createNoteDocument();
    QTextCursor(fresh).insertText(QStringLiteral("new\nnote"));
    box.replaceDocument(fresh);
    QCOMPARE(box.Text(), QStringLiteral("new\r\nnote"));
    // Exactly one Change for the whole swap, however the fresh document's content was built.
    QCOMPARE(change.count(), 1);
    QCOMPARE(box.SelStart(), 0);
    // Typing goes into the new document and still raises Change.
    box.setSelText(QStringLiteral("a "));
    // A count of 2 shows that Change is wired to the replacement document, not only to the old
    // one.
    QCOMPARE(change.count(), 2);
    QCOMPARE(box.Text(), QStringLiteral("a new\r\nnote"));
}

void TestRichTextBox::setTextKeepsFormatOfStart()
{
    RichTextBox box;
    box.setText(QStringLiteral("bold"));
    box.setSelStart(0);
    box.setSelLength(4);
    box.setSelBold(true);
    // Clearing with an empty string keeps the character format at the start, so the text typed
    // next comes out bold.
    box.setText(QString());
    box.setSelText(QStringLiteral("typed"));
    box.setSelStart(0);
    box.setSelLength(5);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
}

SCRIVLET_TEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
