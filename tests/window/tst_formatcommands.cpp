#include "app/SettingsKeys.h"
#include "doubles/TestMain.h"
#include "doubles/TestPlatform.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QTextCursor>
#include <QTextDocument>

// The Format menu, the bold, italic and underline buttons, the selection rule
// and the note colour.
class TestFormatCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestPlatform> t;

    scrivlet &load()
    {
        t->program.NoteTitle = QStringLiteral("Untitled");
        return noteWindowOf(t->program);
    }
    static void select(RichTextBox &box, int start, int length)
    {
        box.setSelStart(start);
        box.setSelLength(length);
    }
    // Gives the note's text from `start` for `length` characters one
    // attribute ("bold", "italic" or "underline").
    static void format(RichTextBox &box, const QString &attribute, int start, int length)
    {
        QTextCursor c(box.document());
        c.setPosition(box.toDocumentPosition(start));
        c.setPosition(box.toDocumentPosition(start + length), QTextCursor::KeepAnchor);
        QTextCharFormat f;
        if (attribute == QLatin1String("bold"))
            f.setFontWeight(QFont::Bold);
        else if (attribute == QLatin1String("italic"))
            f.setFontItalic(true);
        else
            f.setFontUnderline(true);
        c.mergeCharFormat(f);
    }
    static std::optional<bool> attributeOf(RichTextBox &box, const QString &attribute)
    {
        if (attribute == QLatin1String("bold"))
            return box.SelBold();
        if (attribute == QLatin1String("italic"))
            return box.SelItalic();
        return box.SelUnderline();
    }
    static QString colourSetting(TestPlatform &p) { return readSetting(p.settings, keys::NoteColour); }

private slots:
    void init() { t = std::make_unique<TestPlatform>(); }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->boxes);
        QVERIFY(t->dialogs.allAnswered());
        t.reset();
    }

    void fontAppliesChoice();
    void fontOpensOnArialNarrowWithLastValues();
    void fontCancelChangesNothing();

    void toggles_data();
    void toggles();
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void editorKeysPressTheButtons_data();
    void editorKeysPressTheButtons();
    void selectedTextEnabling_data();
    void selectedTextEnabling();

    void colourChange();
    void colourChangeCancelled();
    void colourRestore_data();
    void colourRestore();
    void colourRemembered();
};

void TestFormatCommands::editorKeysPressTheButtons_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+B") << QStringLiteral("bold") << int(Qt::Key_B);
    QTest::newRow("Ctrl+I") << QStringLiteral("italic") << int(Qt::Key_I);
    QTest::newRow("Ctrl+U") << QStringLiteral("underline") << int(Qt::Key_U);
}

// The editor's usual keys, pressed with the focus in the note, format the
// selection and leave the button showing what the selection now is; pressed
// again they take the format off. Nothing is typed.
void TestFormatCommands::editorKeysPressTheButtons()
{
    QFETCH(QString, attribute);
    QFETCH(int, key);
    scrivlet &w = load();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.qtext->setFocus();
    w.qtext->setText(QStringLiteral("one two three"));
    select(*w.qtext, 4, 3);
    QTest::keyClick(w.qtext, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(attributeOf(*w.qtext, attribute), std::optional<bool>(true));
    QVERIFY(w.action(attribute)->isChecked());
    QCOMPARE(w.qtext->Text(), QStringLiteral("one two three"));
    select(*w.qtext, 0, 3);
    QCOMPARE(attributeOf(*w.qtext, attribute), std::optional<bool>(false));
    select(*w.qtext, 4, 3);
    QTest::keyClick(w.qtext, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(attributeOf(*w.qtext, attribute), std::optional<bool>(false));
    QVERIFY(!w.action(attribute)->isChecked());
}

void TestFormatCommands::fontAppliesChoice()
{
    scrivlet &w = load();
    w.qtext->setText(QStringLiteral("one two three"));
    select(*w.qtext, 4, 3);
    const FontChoice chosen{QStringLiteral("DejaVu Serif"), 14, true, true, true, true, 0x0000FF};
    t->dialogs.fontAnswers.enqueue(chosen);
    w.action(QStringLiteral("mnuFormatFont"))->trigger();
    QCOMPARE(t->dialogs.fontRequests.size(), 1);
    QCOMPARE(w.qtext->SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
    QCOMPARE(w.qtext->SelFontSize(), std::optional<double>(14));
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelItalic(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelUnderline(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelStrikeThru(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelColor(), std::optional<OleColor>(0x0000FF));
    QVERIFY(w.CommonDialog1.CancelError);
    // The buttons show what the selection now is.
    QVERIFY(w.action(QStringLiteral("bold"))->isChecked());
    // The rest of the note is as it was, and one undo takes it all back.
    select(*w.qtext, 0, 3);
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(false));
    w.qtext->document()->undo();
    select(*w.qtext, 4, 3);
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(false));
    QCOMPARE(w.qtext->SelStrikeThru(), std::optional<bool>(false));
}

void TestFormatCommands::fontOpensOnArialNarrowWithLastValues()
{
    scrivlet &w = load();
    w.qtext->setText(QStringLiteral("text"));
    w.qtext->selectAll();
    w.qtext->setSelFontName(QStringLiteral("DejaVu Sans Mono"));
    // What a file dialog left in the shared dialog.
    w.CommonDialog1.CancelError = false;
    w.CommonDialog1.DialogTitle = QStringLiteral("Open");
    w.CommonDialog1.Flags = 4;
    const FontChoice first{QStringLiteral("DejaVu Serif"), 18, false, true, false, true, 0x008000};
    t->dialogs.fontAnswers.enqueue(first);
    t->dialogs.fontAnswers.enqueue(std::nullopt);
    w.action(QStringLiteral("mnuFormatFont"))->trigger();
    w.action(QStringLiteral("mnuFormatFont"))->trigger();
    QCOMPARE(t->dialogs.fontRequests.size(), 2);
    for (const auto &request : std::as_const(t->dialogs.fontRequests)) {
        QCOMPARE(request.title, QStringLiteral("Scrivlet: Font"));
        QCOMPARE(request.flags, 259);
        QCOMPARE(request.initial.name, QStringLiteral("Arial Narrow"));
    }
    // The second time, everything but the face is what the first choice left.
    FontChoice expected = first;
    expected.name = QStringLiteral("Arial Narrow");
    QCOMPARE(t->dialogs.fontRequests[1].initial, expected);
    // The shared dialog keeps what the font command set, for the next user.
    QVERIFY(w.CommonDialog1.CancelError);
    QCOMPARE(w.CommonDialog1.DialogTitle, QStringLiteral("Scrivlet: Font"));
    QCOMPARE(w.CommonDialog1.Flags, 259);
}

void TestFormatCommands::fontCancelChangesNothing()
{
    scrivlet &w = load();
    w.qtext->setText(QStringLiteral("abc"));
    format(*w.qtext, QStringLiteral("bold"), 0, 3);
    select(*w.qtext, 0, 3);
    const int undoSteps = w.qtext->document()->availableUndoSteps();
    t->dialogs.fontAnswers.enqueue(std::nullopt);
    w.action(QStringLiteral("mnuFormatFont"))->trigger();
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelFontSize(), std::optional<double>(10));
    QCOMPARE(w.qtext->document()->availableUndoSteps(), undoSteps);
    QVERIFY(w.CommonDialog1.CancelError);
    QVERIFY(w.CommonDialog1.lastCancelled());
}

void TestFormatCommands::toggles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("formattedFrom"); // the attribute on [from, from + length)
    QTest::addColumn<int>("formattedLength");
    QTest::addColumn<std::optional<bool>>("after");
    const QStringList buttons{QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline")};
    for (const QString &b : buttons) {
        QTest::addRow("%s: plain becomes set", qPrintable(b)) << b << 0 << 0 << std::optional<bool>(true);
        QTest::addRow("%s: set becomes plain", qPrintable(b)) << b << 0 << 11 << std::optional<bool>(false);
        QTest::addRow("%s: a mix stays a mix", qPrintable(b)) << b << 0 << 5 << std::optional<bool>();
    }
}

void TestFormatCommands::toggles()
{
    QFETCH(QString, button);
    QFETCH(int, formattedFrom);
    QFETCH(int, formattedLength);
    QFETCH(std::optional<bool>, after);
    scrivlet &w = load();
    w.qtext->setText(QStringLiteral("mixed words"));
    if (formattedLength)
        format(*w.qtext, button, formattedFrom, formattedLength);
    select(*w.qtext, 0, 11);
    w.action(button)->trigger();
    QCOMPARE(attributeOf(*w.qtext, button), after);
    if (!after) {
        // The mix is exactly as it was.
        select(*w.qtext, 0, 5);
        QCOMPARE(attributeOf(*w.qtext, button), std::optional<bool>(true));
        select(*w.qtext, 5, 6);
        QCOMPARE(attributeOf(*w.qtext, button), std::optional<bool>(false));
    }
    select(*w.qtext, 0, 11);
    QCOMPARE(w.action(button)->isChecked(), after == true);
}

void TestFormatCommands::buttonsFollowTheSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    // "plain BOLD both under": BOLD bold, both bold and italic, under underlined.
    QTest::newRow("caret in plain text") << 2 << 0 << false << false << false;
    QTest::newRow("caret in bold text") << 8 << 0 << true << false << false;
    QTest::newRow("caret in bold italic") << 13 << 0 << true << true << false;
    QTest::newRow("caret in underlined") << 18 << 0 << false << false << true;
    QTest::newRow("all bold selection") << 6 << 9 << true << false << false;
    QTest::newRow("partly bold selection") << 3 << 6 << false << false << false;
    QTest::newRow("whole note") << 0 << 21 << false << false << false;
}

void TestFormatCommands::buttonsFollowTheSelection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    scrivlet &w = load();
    w.qtext->setText(QStringLiteral("plain BOLD both under"));
    format(*w.qtext, QStringLiteral("bold"), 6, 9);
    format(*w.qtext, QStringLiteral("italic"), 11, 4);
    format(*w.qtext, QStringLiteral("underline"), 16, 5);
    // From a place where everything is set, so that each button must change.
    select(*w.qtext, 12, 0);
    w.action(QStringLiteral("underline"))->setChecked(true);
    select(*w.qtext, start, length);
    QCOMPARE(w.action(QStringLiteral("bold"))->isChecked(), bold);
    QCOMPARE(w.action(QStringLiteral("italic"))->isChecked(), italic);
    QCOMPARE(w.action(QStringLiteral("underline"))->isChecked(), underline);
}

void TestFormatCommands::selectedTextEnabling_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("caret only") << 1 << 0 << false;
    QTest::newRow("one character") << 1 << 1 << false;
    QTest::newRow("two characters") << 1 << 2 << true;
    QTest::newRow("a line break is two") << 3 << 2 << true;
    QTest::newRow("whole note") << 0 << 8 << true;
}

void TestFormatCommands::selectedTextEnabling()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, enabled);
    scrivlet &w = load();
    QAction *selectedText = w.action(QStringLiteral("mnuEnSel"));
    w.qtext->setText(QStringLiteral("abc\r\ndef"));
    QVERIFY(!selectedText->isEnabled());
    select(*w.qtext, start, length);
    QCOMPARE(selectedText->isEnabled(), enabled);
    // Once enabled it stays so, whatever the selection does next.
    select(*w.qtext, 0, 0);
    w.qtext->setText(QString());
    QCOMPARE(selectedText->isEnabled(), enabled);
}

void TestFormatCommands::colourChange()
{
    scrivlet &w = load();
    w.CommonDialog1.Color = 0x123456;
    w.CommonDialog1.DialogTitle = QStringLiteral("Scrivlet: Font");
    t->dialogs.colorAnswers.enqueue(OleColor(0x00FF8040));
    w.action(QStringLiteral("mnuNoteColChange"))->trigger();
    QCOMPARE(t->dialogs.colorRequests.size(), 1);
    QCOMPARE(t->dialogs.colorRequests[0].initial, OleColor(0x123456));
    QCOMPARE(w.qtext->BackColor(), OleColor(0x00FF8040));
    QCOMPARE(w.qtext->palette().color(QPalette::Base), QColor(0x40, 0x80, 0xFF));
    QCOMPARE(colourSetting(*t), QString::number(0x00FF8040));
    QVERIFY(!w.CommonDialog1.CancelError);
}

void TestFormatCommands::colourChangeCancelled()
{
    writeSetting(t->settings, keys::NoteColour, QStringLiteral("16777215"));
    scrivlet &w = load();
    const int writes = t->settings.writes;
    t->dialogs.colorAnswers.enqueue(std::nullopt);
    w.action(QStringLiteral("mnuNoteColChange"))->trigger();
    QCOMPARE(w.qtext->BackColor(), OleColor(0xFFFFFF));
    QCOMPARE(colourSetting(*t), QStringLiteral("16777215"));
    QCOMPARE(t->settings.writes, writes);
    QVERIFY(w.CommonDialog1.CancelError);
}

void TestFormatCommands::colourRestore_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<OleColor>("colour");
    QTest::newRow("OK restores") << int(mb::OK) << "&HC0FFFF" << OleColor(0xC0FFFF);
    QTest::newRow("Cancel keeps") << int(mb::Cancel) << "255" << OleColor(0xFF);
}

void TestFormatCommands::colourRestore()
{
    QFETCH(int, answer);
    QFETCH(QString, setting);
    QFETCH(OleColor, colour);
    writeSetting(t->settings, keys::NoteColour, QStringLiteral("255"));
    scrivlet &w = load();
    t->boxes.answer(answer);
    w.action(QStringLiteral("mnuNoteColRes"))->trigger();
    QCOMPARE(t->boxes.shown.size(), 1);
    const auto &box = t->boxes.shown.first();
    QCOMPARE(box.prompt, QStringLiteral("Restore default note backgroud?"));
    QCOMPARE(box.shownTitle(), QStringLiteral("Options"));
    QCOMPARE(box.style, mb::OKCancel | mb::Question);
    QCOMPARE(colourSetting(*t), setting);
    QCOMPARE(w.qtext->BackColor(), colour);
}

void TestFormatCommands::colourRemembered()
{
    scrivlet &first = load();
    t->dialogs.colorAnswers.enqueue(OleColor(0x00E0E0FF));
    first.action(QStringLiteral("mnuNoteColChange"))->trigger();
    first.close();
    // The next window of the run (or of a new run) opens in that colour.
    QTRY_VERIFY(!loadedNoteWindow(t->program));
    scrivlet &second = load();
    QCOMPARE(second.qtext->BackColor(), OleColor(0x00E0E0FF));
}

SCRIVLET_TEST_MAIN(TestFormatCommands)
#include "tst_formatcommands.moc"
