#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "platform/TextListLabel.h"
#include "window/CountWords.h"
#include "window/WordCounter.h"
#include "window/scrivlet.h"

#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

// Word and character counts: CountWords itself, the running count that
// follows every edit, the Quick Info tool tip and Document Info.
class TestCounts : public WindowTest
{
    Q_OBJECT

private slots:
    void countWords_data();
    void countWords();
    void countWordsMatchesShrinkingCopy();
    void countWordsOfLongText_data();
    void countWordsOfLongText();

    void quickInfo_data();
    void quickInfo();
    void quickInfoAfterLoadIsEmpty();
    void quickInfoFollowsStampsAndSwappedDocument();

    void runningCountMatchesWholeCount_data();
    void runningCountMatchesWholeCount();
    void typingRecountsOnlyTheBlock();

    void documentInfo_data();
    void documentInfo();
};

void TestCounts::countWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "     " << 0;
    QTest::newRow("one word") << "one" << 1;
    QTest::newRow("two words") << "abc def" << 2;
    QTest::newRow("blanks around a word") << "  abc  " << 1;
    QTest::newRow("many blanks between") << "a    b" << 2;
    QTest::newRow("tabs join words") << "abc\tdef\tghi" << 1;
    QTest::newRow("tab alone is a word") << " \t " << 1;
    QTest::newRow("line break without blank joins") << "abc\r\ndef" << 1;
    QTest::newRow("line break after a blank") << "abc \r\ndef" << 2;
    QTest::newRow("line break before a blank") << "abc\r\n def" << 2;
    QTest::newRow("empty lines are a word") << "\r\n\r\n" << 1;
    QTest::newRow("no-break space is no blank") << QString::fromUtf8("a\u00a0b") << 1;
    QTest::newRow("punctuation belongs") << "a , b" << 3;
}

void TestCounts::countWords()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(CountWords(text), words);
}

// The count defined by cutting a copy of the text at each blank, as the
// classic routine does (quadratic, so only for short texts here).
static int countByShrinkingCopy(const QString &text)
{
    QString work = text + QLatin1Char(' ');
    int count = 0;
    for (;;) {
        const qsizetype blank = work.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return count;
        if (blank != 0)
            ++count;
        work.remove(0, blank + 1);
    }
}

void TestCounts::countWordsMatchesShrinkingCopy()
{
    QRandomGenerator random(4711);
    const QString alphabet = QStringLiteral("  ab\t\r\n\u00a0");
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = random.bounded(40);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        QCOMPARE(CountWords(text), countByShrinkingCopy(text));
    }
}

// Long texts, as a loaded note gives: many words at every offset, more of
// them than a 16-bit tally holds, and a piece that does not start after a
// blank; checked against a plain split of the same text.
void TestCounts::countWordsOfLongText_data()
{
    QTest::addColumn<QString>("text");
    QString everyOther;
    for (int i = 0; i < 700000; ++i)
        everyOther += QStringLiteral("a ");
    QTest::newRow("a word every other character") << everyOther;
    QTest::newRow("the same after a blank") << QLatin1Char(' ') + everyOther;
    QTest::newRow("no blank at all") << QString(600001, QLatin1Char('x'));
    QRandomGenerator random(99);
    const QString alphabet = QStringLiteral("  ab\t\r\n\u00a0c");
    QString mixed;
    for (int i = 0; i < 1000003; ++i)
        mixed += alphabet.at(random.bounded(int(alphabet.size())));
    QTest::newRow("random, odd length") << mixed;
}

void TestCounts::countWordsOfLongText()
{
    QFETCH(QString, text);
    const int expected = int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    QCOMPARE(CountWords(text), expected);
    // As a piece inside a longer text that does not end in a blank there:
    // a word at the piece's very start began earlier.
    const int startsInside = expected - (text.startsWith(QLatin1Char(' ')) || text.isEmpty() ? 0 : 1);
    QCOMPARE(countWordStarts(text, false), startsInside);
}

void TestCounts::quickInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("one word is still plural") << "one"
                                              << "Quick Info: 1 words and 3 characters";
    QTest::newRow("two words") << "abc def"
                               << "Quick Info: 2 words and 7 characters";
    QTest::newRow("blanks around") << "  abc  "
                                   << "Quick Info: 1 words and 7 characters";
    QTest::newRow("blanks only") << "   "
                                 << "Quick Info: 0 words and 3 characters";
    QTest::newRow("two lines, no blank") << "abc\r\ndef"
                                         << "Quick Info: 1 words and 8 characters";
    QTest::newRow("two lines, blank before break") << "abc \r\ndef"
                                                   << "Quick Info: 2 words and 9 characters";
    QTest::newRow("tabs") << "a\tb\tc"
                          << "Quick Info: 1 words and 5 characters";
}

void TestCounts::quickInfo()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    scrivlet &w = t->load();
    w.qtext->setText(text);
    QCOMPARE(w.qtext->ToolTipText(), tip);
    // A change of formatting alone leaves the counts as they were.
    w.qtext->selectAll();
    w.qtext->setSelBold(true);
    QCOMPARE(w.qtext->ToolTipText(), tip);
}

void TestCounts::quickInfoAfterLoadIsEmpty()
{
    scrivlet &w = t->load();
    QCOMPARE(w.qtext->ToolTipText(), QStringLiteral("Quick Info: 0 words and 0 characters"));
}

void TestCounts::quickInfoFollowsStampsAndSwappedDocument()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("x y"));
    w.AddDateToText(*w.qtext);
    QCOMPARE(w.qtext->ToolTipText(), QStringLiteral("Quick Info: 2 words and 15 characters"));

    // A loaded note arrives as a fresh document.
    QTextDocument *fresh = w.qtext->createNoteDocument();
    QTextCursor(fresh).insertText(QStringLiteral("one two three\nfour"));
    w.qtext->replaceDocument(fresh);
    // "three" and "four" are one word across the break.
    QCOMPARE(w.qtext->ToolTipText(), QStringLiteral("Quick Info: 3 words and 19 characters"));
    // And the counts follow edits of that document, not of the old one.
    QTextCursor c(w.qtext->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" five"));
    QCOMPARE(w.qtext->ToolTipText(), QStringLiteral("Quick Info: 4 words and 24 characters"));
}

namespace {
// Random edits of a note box, each compared with a count of the whole text.
class EditMonkey
{
public:
    EditMonkey(RichTextBox &box, quint32 seed) : m_box(box), m_random(seed) { }

    QString randomText(int maxLength)
    {
        static const QString alphabet = QStringLiteral("aab  b\t\n\r\x0b\u00a0.");
        QString s;
        const int length = m_random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            s += alphabet.at(m_random.bounded(int(alphabet.size())));
        return s;
    }

    int position() { return m_random.bounded(m_box.document()->characterCount()); }

    QTextCursor rangeCursor()
    {
        QTextCursor c(m_box.document());
        c.setPosition(position());
        c.setPosition(position(), QTextCursor::KeepAnchor);
        return c;
    }

    // One edit; returns its name for the failure message.
    QString step()
    {
        QTextDocument *doc = m_box.document();
        switch (m_random.bounded(16)) {
        case 0:
        case 1:
        case 2: { // typing with real keys at a random place
            QTextCursor c(doc);
            c.setPosition(position());
            m_box.setTextCursor(c);
            const char keys[] = {'a', 'b', ' ', ' ', '.'};
            QTest::keyClick(&m_box, keys[m_random.bounded(5)]);
            return QStringLiteral("type");
        }
        case 3: {
            QTextCursor c(doc);
            c.setPosition(position());
            m_box.setTextCursor(c);
            QTest::keyClick(&m_box, m_random.bounded(2) ? Qt::Key_Return : Qt::Key_Backspace);
            return QStringLiteral("return/backspace");
        }
        case 4: { // deleting a range, across lines as often as not
            QTextCursor c = rangeCursor();
            c.removeSelectedText();
            return QStringLiteral("delete range");
        }
        case 5: { // pasting over a selection with Ctrl+V
            auto *data = new QMimeData;
            data->setHtml(QStringLiteral("<b>rich</b> <i>text</i>"));
            data->setText(randomText(30));
            QGuiApplication::clipboard()->setMimeData(data);
            m_box.setTextCursor(rangeCursor());
            QTest::keyClick(&m_box, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste");
        }
        case 6:
            m_box.setTextCursor(rangeCursor());
            m_box.setSelText(randomText(20));
            return QStringLiteral("SelText");
        case 7:
            doc->undo();
            return QStringLiteral("undo");
        case 8:
            doc->redo();
            return QStringLiteral("redo");
        case 9: { // formatting only
            QTextCursor c = rangeCursor();
            QTextCharFormat f;
            f.setFontWeight(m_random.bounded(2) ? QFont::Bold : QFont::Normal);
            c.mergeCharFormat(f);
            return QStringLiteral("format");
        }
        case 10: { // several edits in one undo step
            QTextCursor c(doc);
            c.beginEditBlock();
            c.setPosition(position());
            c.insertText(randomText(8));
            QTextCursor d = rangeCursor();
            d.removeSelectedText();
            c.setPosition(position());
            c.insertText(randomText(8));
            c.endEditBlock();
            return QStringLiteral("edit block");
        }
        case 11:
            if (m_random.bounded(8) == 0) {
                m_box.setText(randomText(200));
                return QStringLiteral("setText");
            }
            m_box.selectAll();
            m_box.setSelText(QString());
            m_box.setSelText(randomText(60));
            return QStringLiteral("replace all");
        case 12: { // loading a note: a fresh document swapped in
            // Half the time the note as it stands, tables and pictures
            // included, so a whole count sees every kind of block.
            QTextDocument *fresh = nullptr;
            if (m_random.bounded(2)) {
                fresh = doc->clone();
            } else {
                fresh = m_box.createNoteDocument();
                QTextCursor(fresh).insertText(RichTextBox::toDocumentText(randomText(120)));
            }
            m_box.replaceDocument(fresh);
            return QStringLiteral("load");
        }
        case 13: { // a picture
            QTextCursor c(doc);
            c.setPosition(position());
            QTextImageFormat picture;
            picture.setName(QStringLiteral("pic"));
            c.insertImage(picture);
            return QStringLiteral("picture");
        }
        case 14: { // a list: its labels are drawn, not text
            QTextCursor c(doc);
            c.setPosition(position());
            static constexpr QTextListFormat::Style styles[] = {
                QTextListFormat::ListDisc, QTextListFormat::ListDecimal, QTextListFormat::ListLowerRoman};
            if (c.currentList() && m_random.bounded(2))
                c.currentList()->remove(c.block());
            else
                c.createList(styles[m_random.bounded(3)]);
            return QStringLiteral("list");
        }
        default: { // a table, whose frame marks are block separators too
            if (m_random.bounded(6))
                return QStringLiteral("nothing");
            QTextCursor c(doc);
            c.setPosition(position());
            // Now and then in a cell of a table there is: tables nest.
            QTextTable *outer = nullptr;
            for (QTextFrame *frame : doc->rootFrame()->childFrames())
                if ((outer = qobject_cast<QTextTable *>(frame)))
                    break;
            if (outer && m_random.bounded(2)) {
                const QTextTableCell cell = outer->cellAt(m_random.bounded(outer->rows()),
                                                          m_random.bounded(outer->columns()));
                c = cell.lastCursorPosition();
            }
            c.insertTable(2, 2);
            c.insertText(randomText(5));
            return c.currentTable() && c.currentTable()->parentFrame() != doc->rootFrame()
                       ? QStringLiteral("nested table")
                       : QStringLiteral("table");
        }
        }
    }

private:
    RichTextBox &m_box;
    QRandomGenerator m_random;
};
} // namespace

void TestCounts::runningCountMatchesWholeCount_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 20260u, 777u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestCounts::runningCountMatchesWholeCount()
{
    QFETCH(quint32, seed);
    RichTextBox box;
    WordCounter counter;
    // As the note window does: follow whichever document the box holds.
    QObject::connect(&box, &RichTextBox::Change, &counter, [&] { counter.follow(box.document()); });
    counter.follow(box.document());
    box.setText(QStringLiteral("The first line\r\nand a second one \r\n\r\nlast"));
    EditMonkey monkey(box, seed);
    QStringList done;
    for (int i = 0; i < 600; ++i) {
        done << monkey.step();
        const QString text = box.Text();
        const QString why = QStringLiteral("after %1 in %2")
                                .arg(done.mid(std::max(0, i - 4)).join(QStringLiteral(", ")), text.left(200));
        QVERIFY2(
            counter.words() == CountWords(text),
            qPrintable(QStringLiteral("words %1 != %2 ").arg(counter.words()).arg(CountWords(text)) + why));
        QVERIFY2(counter.characters() == text.size(),
                 qPrintable(QStringLiteral("characters %1 != %2 ").arg(counter.characters()).arg(text.size())
                            + why));
        // On paper each block is a line of the text, a list item's label
        // before it.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        QTextBlock block = box.document()->begin();
        for (qsizetype line = 0; line < lines.size() && block.isValid(); ++line, block = block.next())
            if (block.textList())
                lines[line].prepend(textListLabel(block) + QLatin1Char('\t'));
        QVERIFY2(lines.size() == box.document()->blockCount()
                     && box.PrintText() == lines.join(QStringLiteral("\r\n")),
                 qPrintable(QStringLiteral("print text ") + box.PrintText().left(200) + why));
        // Positions count as the text does, in tables too: the whole note
        // ends where the text ends, and a passage is the text between its ends.
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        QVERIFY2(box.toNotePosition(end.position()) == text.size(), qPrintable(why));
        const int from = box.toNotePosition(monkey.position());
        const int to = box.toNotePosition(monkey.position());
        QTextCursor passage(box.document());
        passage.setPosition(box.toDocumentPosition(std::min(from, to)));
        passage.setPosition(box.toDocumentPosition(std::max(from, to)), QTextCursor::KeepAnchor);
        box.setTextCursor(passage);
        QVERIFY2(box.SelText() == text.mid(box.SelStart(), box.SelLength()),
                 qPrintable(QStringLiteral("passage %1+%2 \"%3\" ")
                                .arg(box.SelStart())
                                .arg(box.SelLength())
                                .arg(box.SelText())
                            + why));
    }
    // Only the first count and the loaded notes needed a count of the whole:
    // every other edit was counted from the blocks it touched.
    QCOMPARE(counter.wholeCounts(), 1 + int(done.count(QStringLiteral("load"))));
}

void TestCounts::typingRecountsOnlyTheBlock()
{
    RichTextBox box;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("line %1 of the note\r\n").arg(i);
    box.setText(text);
    WordCounter counter;
    counter.follow(box.document());
    const int wholeCounts = counter.wholeCounts();
    QTextCursor c(box.document());
    c.setPosition(box.document()->findBlockByNumber(1000).position() + 4);
    box.setTextCursor(c);
    QTest::keyClicks(&box, QStringLiteral(" x y"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.document()->undo();
    QCOMPARE(counter.wholeCounts(), wholeCounts);
    QCOMPARE(counter.words(), CountWords(box.Text()));
    QCOMPARE(counter.characters(), box.Text().size());
}

void TestCounts::documentInfo_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("menu") << "mnuDocInfo";
    QTest::newRow("toolbar") << "docInfo";
}

void TestCounts::documentInfo()
{
    QFETCH(QString, trigger);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("Dear diary,\r\ntoday  was fine. "));
    const QString tipBefore = w.qtext->ToolTipText();
    t->boxes.answer(mb::OK);
    t->trigger(trigger);
    t->verifyBoxes({{QStringLiteral("characters in this document (includes spaces):\r\n\r\n30"
                                    "\r\n\r\nWords in this document:\r\n\r\n4"),
                     QStringLiteral("Document Information for Untitled - Scrivlet Gold."),
                     mb::OKOnly | mb::Information}});
    QCOMPARE(w.qtext->ToolTipText(), tipBefore);
    QCOMPARE(w.qtext->Text(), QStringLiteral("Dear diary,\r\ntoday  was fine. "));
}

SCRIVLET_TEST_MAIN(TestCounts)
#include "tst_counts.moc"
