/*
 * Runs print::printFromMenu and print::printFromButton against a FakeNoteView and platform
 * doubles. Answers for message boxes are queued in order with boxes.answer, and the boxes shown
 * are recorded. The printer records every line with its text, point size, weight and page, plus
 * counts of jobs started and ended. Each test gets fresh doubles in init. Several tests snapshot
 * the note's text, caption, modified and saved flags and the settings write count, then check that
 * printing left them exactly as they were.
 */
#include "doubles/FakeNoteView.h"
#include "doubles/PlatformDoubles.h"
#include "doubles/TestMain.h"
#include "print/PrintCommands.h"

#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

// File > Print and the Print button: their confirmations, and what PrintNote
// sends to the printer, line by line, with the font in force. The commands
// run on a note window's view; which entries reach them is the window's
// business.
class TestPrintCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformDoubles> t;
    std::unique_ptr<FakeNoteView> note;

    // "menu" takes the File > Print path; any other string takes the Print button path.
    void trigger(const QString &entry)
    {
        if (entry == QLatin1String("menu"))
            print::printFromMenu(t->platform, *note);
        else
            print::printFromButton(t->platform, *note);
    }

    // What printing must leave alone.
    struct State
    {
        // A snapshot of what printing must leave alone. The defaulted operator== compares all five
        // fields in one check.
        QString text, caption;
        bool modified, isSaved;
        int settingsWrites;
        bool operator==(const State &) const = default;
    };
    // Counting settings writes means a print that stored anything in settings would show up as a
    // difference.
    State state() const
    {
        return {note->box.Text(), note->title, note->box.document()->isModified(), note->program.IsSaved,
                t->settings.writes};
    }

private slots:
    void init()
    {
        t = std::make_unique<PlatformDoubles>();
        note = std::make_unique<FakeNoteView>(t->dialogs);
    }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->boxes);
        // The note is reset before the doubles because it was built from their dialogs.
        note.reset();
        t.reset();
    }

    void confirmations_data();
    void confirmations();
    void printedLines_data();
    void printedLines();
    void tableCellsPrintAsLines();
    void printerFailureIsReported_data();
    void printerFailureIsReported();
};

void TestPrintCommands::confirmations_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancelTitle");

    // The menu confirmation always has the title "Scrivlet". The button puts the caption into its
    // title, e.g. "Scrivlet Print: There's life Jim..". After a cancel, the notice's title is
    // "Scrivlet" for the menu and the bare caption for the button.
    const QString menuPrompt = QStringLiteral("Click OK to print.");
    const QString buttonPrompt = QStringLiteral("You are about to print. If you are sure, then press OK");
    const QString caption = QStringLiteral("Untitled - Scrivlet Gold");
    const QString jim = QStringLiteral("There's life Jim..");
    QTest::newRow("menu OK") << "menu" << caption << mb::OK << menuPrompt << "Scrivlet" << QString();
    QTest::newRow("menu Cancel") << "menu" << caption << mb::Cancel << menuPrompt << "Scrivlet"
                                 << "Scrivlet";
    QTest::newRow("menu, other caption") << "menu" << jim << mb::Cancel << menuPrompt << "Scrivlet"
                                         << "Scrivlet";
    QTest::newRow("button OK") << "button" << caption << mb::OK << buttonPrompt
                               << "Scrivlet Print: Untitled - Scrivlet Gold" << QString();
    QTest::newRow("button Cancel") << "button" << caption << mb::Cancel << buttonPrompt
                                   << "Scrivlet Print: Untitled - Scrivlet Gold" << caption;
    QTest::newRow("button, other caption")
        << "button" << jim << mb::Cancel << buttonPrompt << "Scrivlet Print: There's life Jim.." << jim;
    QTest::newRow("button OK, other caption")
        << "button" << jim << mb::OK << buttonPrompt << "Scrivlet Print: There's life Jim.." << QString();
}

void TestPrintCommands::confirmations()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(int, answer);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, cancelTitle);
    note->title = caption;
    note->box.setText(QStringLiteral("a note"));
    const State before = state();

    // Answers are consumed in order. The first goes to the confirmation; after a Cancel, a second
    // OK closes the cancellation notice.
    t->boxes.answer(answer);
    if (answer != mb::OK)
        t->boxes.answer(mb::OK);
    trigger(entry);

    const auto &shown = t->boxes.shown;
    // One box when confirmed, two when cancelled.
    QCOMPARE(shown.size(), answer == mb::OK ? 1 : 2);
    QCOMPARE(shown[0].prompt, prompt);
    QCOMPARE(shown[0].shownTitle(), title);
    QCOMPARE(shown[0].buttons(), mb::OKCancel);
    QCOMPARE(shown[0].icon(), mb::Question);
    // The first button, OK, is the default.
    QVERIFY(!shown[0].secondIsDefault());
    if (answer == mb::OK) {
        QCOMPARE(t->printer.jobsStarted, 1);
        QCOMPARE(t->printer.jobsEnded, 1);
        // Index 2 is the header, after two blank bold lines, as printedLines_data lays it out.
        QCOMPARE(t->printer.lines[2].text, QStringLiteral("Harrowby Scrivlet: ") + caption);
    } else {
        QCOMPARE(shown[1].prompt, QStringLiteral("The print job has been cancled"));
        QCOMPARE(shown[1].shownTitle(), cancelTitle);
        QCOMPARE(shown[1].buttons(), mb::OKOnly);
        QCOMPARE(shown[1].icon(), mb::Critical);
        QCOMPARE(t->printer.jobsStarted, 0);
        // A cancel starts no job and prints nothing.
        QVERIFY(t->printer.lines.isEmpty());
    }
    // Neither outcome changes the note or the settings.
    QVERIFY(state() == before);
}

using Lines = QList<RecordingPrinter::Line>;

void TestPrintCommands::printedLines_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("page");
    // Each row gives the note text, the page the printer reports, and every line expected. The
    // layout is four bold 14-point head lines, body lines at 14 regular, a blank, the rule, then
    // two 9-point footer lines.
    QTest::addColumn<Lines>("expected");

    const QString header = QStringLiteral("Harrowby Scrivlet: Untitled - Scrivlet Gold");
    const QString rule = QStringLiteral("_______________________________ ");
    // RecordingPrinter::Line is built from text, point size, bold and page, in that order.
    auto bold = [](const QString &s) { return RecordingPrinter::Line{s, 14, true, 1}; };
    auto body = [](const QString &s) { return RecordingPrinter::Line{s, 14, false, 1}; };
    auto small = [](const QString &s, int page = 1) { return RecordingPrinter::Line{s, 9, false, page}; };
    const Lines head{bold({}), bold({}), bold(header), bold({})};

    // The empty note still prints one empty body line, plus the usual blank before the rule.
    QTest::newRow("empty note") << QString() << 1
                                << (head
                                    + Lines{body({}), body({}), body(rule),
                                            small(QStringLiteral("Page Number: 1")),
                                            small(QStringLiteral("12/12/2026"))});
    QTest::newRow("two lines") << QStringLiteral("First line\r\nSecond line") << 1
                               << (head
                                   + Lines{body(QStringLiteral("First line")),
                                           body(QStringLiteral("Second line")), body({}), body(rule),
                                           small(QStringLiteral("Page Number: 1")),
                                           small(QStringLiteral("12/12/2026"))});
    // The trailing CRLF leaves an empty last line, so two blanks come before the rule instead of
    // one.
    QTest::newRow("trailing line break")
        << QStringLiteral("Only\r\n") << 1
        << (head
            + Lines{body(QStringLiteral("Only")), body({}), body({}), body(rule),
                    small(QStringLiteral("Page Number: 1")), small(QStringLiteral("12/12/2026"))});
    // The footer names the page the job is on when it is printed.
    auto onPage3 = [](Lines lines) {
        // The whole job is on page 3, so every line carries page 3, the head included.
        for (auto &l : lines)
            l.page = 3;
        return lines;
    };
    QTest::newRow("job on page 3") << QStringLiteral("x") << 3
                                   << onPage3(head
                                              + Lines{body(QStringLiteral("x")), body({}), body(rule),
                                                      small(QStringLiteral("Page Number: 3")),
                                                      small(QStringLiteral("12/12/2026"))});
}

void TestPrintCommands::printedLines()
{
    QFETCH(QString, note);
    QFETCH(int, page);
    QFETCH(Lines, expected);
    this->note->box.setText(note);
    // The page the printer reports as current when the job begins.
    t->printer.page = page;

    t->boxes.answer(mb::OK);
    trigger(QStringLiteral("menu"));

    const Lines &lines = t->printer.lines;
    // Fields are compared up to the shorter list first, so a mismatch names its line index. The
    // size check afterwards catches lines that are missing or extra.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i) {
        const QByteArray where = "line " + QByteArray::number(i);
        QVERIFY2(lines[i].text == expected[i].text, where + ": " + lines[i].text.toUtf8());
        QVERIFY2(lines[i].size == expected[i].size, where);
        QVERIFY2(lines[i].bold == expected[i].bold, where);
        QVERIFY2(lines[i].page == expected[i].page, where);
    }
    QCOMPARE(lines.size(), expected.size());
    QCOMPARE(t->printer.jobsStarted, 1);
    QCOMPARE(t->printer.jobsEnded, 1);
}

// The printed text is the note's text as it shows: a table's cells each on
// a line of their own, row by row, a table in a cell among them, and a list
// item with its label (a number as drawn, a bullet as a bullet) before it.
void TestPrintCommands::tableCellsPrintAsLines()
{
    RichTextBox &box = note->box;
    box.setText(QStringLiteral("intro"));
    QTextCursor c(box.document());
    c.movePosition(QTextCursor::End);
    // A 2 by 2 table after the intro paragraph.
    QTextTable *table = c.insertTable(2, 2);
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QString(QChar(u'a' + i)));
    // The nested 1 by 2 table goes at the end of cell (1, 1), after "d", so e and f print right
    // after d.
    QTextTable *nested = table->cellAt(1, 1).lastCursorPosition().insertTable(1, 2);
    nested->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("e"));
    nested->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("f"));
    // One past the table's last position is the block that follows the table.
    c.setPosition(table->lastPosition() + 1);
    c.insertText(QStringLiteral("item"));
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    roman.setNumberPrefix(QStringLiteral("("));
    roman.setNumberSuffix(QStringLiteral(")"));
    // The block becomes an upper-Roman list item with parentheses, so it prints as "(I)".
    c.createList(roman);
    // The new block stays in the same list, so "next" is numbered "(II)".
    c.insertBlock();
    c.insertText(QStringLiteral("next"));
    c.insertBlock();
    c.insertText(QStringLiteral("dot"));
    c.createList(QTextListFormat::ListDisc);
    c.insertBlock();
    // The block after "dot" is taken out of its list and given a plain format, so "plain" prints
    // without a label.
    c.currentList()->remove(c.block());
    c.setBlockFormat(QTextBlockFormat());
    c.insertText(QStringLiteral("plain"));

    t->boxes.answer(mb::OK);
    trigger(QStringLiteral("menu"));
    QStringList texts;
    for (const auto &line : t->printer.lines)
        texts << line.text;
    const QString printed = texts.join(u'|');
    // In the expected text, a label and its text are separated by a tab, a disc prints as U+2022,
    // and the empty field between f and (I) is a printed line with no text.
    QVERIFY2(printed.contains(QStringLiteral("|intro|a|b|c|d|e|f||(I)\titem|(II)\tnext|\u2022\tdot|plain|")),
             qPrintable(printed));
    // The note's own text has no labels.
    QVERIFY(!box.Text().contains(QStringLiteral("(I)")));
}

void TestPrintCommands::printerFailureIsReported_data()
{
    // "no printer" starts a job but never ends it; "job refused" ends it, and the end reports
    // failure.
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("ended");
    QTest::newRow("no printer") << false << true << 0;
    QTest::newRow("job refused") << true << false << 1;
}

void TestPrintCommands::printerFailureIsReported()
{
    QFETCH(bool, available);
    QFETCH(bool, accepted);
    QFETCH(int, ended);
    note->box.setText(QStringLiteral("keep me"));
    note->program.IsSaved = true;
    const State before = state();
    t->printer.available = available;
    t->printer.endResult = accepted;
    // The refusal text follows the fixed message after a blank line.
    t->printer.refusal = QStringLiteral("The printer is out of paper.");

    for (const QString &entry : {QStringLiteral("menu"), QStringLiteral("button")}) {
        // The recorded boxes are cleared between entries, so each entry's two boxes are counted
        // from zero.
        t->boxes.reset();
        // One OK answers the confirmation and the second closes the failure notice.
        t->boxes.answer(mb::OK);
        t->boxes.answer(mb::OK);
        trigger(entry);
        QCOMPARE(t->boxes.shown.size(), 2);
        const auto &failure = t->boxes.shown[1];
        QCOMPARE(failure.prompt, QStringLiteral("The note was not printed.\n\nThe printer is out of paper."));
        QCOMPARE(failure.shownTitle(), QStringLiteral("Scrivlet"));
        QCOMPARE(failure.buttons(), mb::OKOnly);
        QCOMPARE(failure.icon(), mb::Critical);
        QVERIFY(state() == before);
    }
    // Both entries start a job in both rows; ended is 0 or 1 per entry, doubled for the two
    // entries.
    QCOMPARE(t->printer.jobsStarted, 2);
    QCOMPARE(t->printer.jobsEnded, 2 * ended);
}

SCRIVLET_TEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
