/*
 * Each test loads the note window through the shared window fixture and drives it by triggering
 * named actions, clicking, or pressing keys. It then reads back the note's selection attributes,
 * the checked state of the toolbar actions, the requests recorded by the dialog doubles and the
 * stored note colour setting. Dialog answers are queued before the command that asks for them
 * runs, and the command takes them in order as it opens each dialog. The shared common dialog is
 * inspected afterwards to see which properties each command leaves behind for its next user.
 */
#include "app/SettingsKeys.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QTextCursor>
#include <QTextDocument>

// The Format menu, the bold, italic and underline buttons, the selection rule
// and the note colour.
class TestFormatCommands : public WindowTest
{
    Q_OBJECT

    static QString colourSetting(WindowDriver &d) { return readSetting(d.settings, keys::NoteColour); }

private slots:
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
    // Each row pairs an attribute name, as the fixture and the actions use it, with the letter
    // pressed together with Control.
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
    scrivlet &w = t->load();
    // Focus goes to the note first so that the key event reaches the editor rather than the
    // window.
    t->focusIn(w.qtext);
    w.qtext->setText(QStringLiteral("one two three"));
    // From 4 for 3 characters selects "two" out of "one two three".
    t->select(*w.qtext, 4, 3);
    QTest::keyClick(w.qtext, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(t->attributeOf(*w.qtext, attribute), std::optional<bool>(true));
    QVERIFY(w.action(attribute)->isChecked());
    // The unchanged text shows the shortcut was taken as a command and typed no letter.
    QCOMPARE(w.qtext->Text(), QStringLiteral("one two three"));
    t->select(*w.qtext, 0, 3);
    // "one" keeps its old format, so only the selection was touched.
    QCOMPARE(t->attributeOf(*w.qtext, attribute), std::optional<bool>(false));
    t->select(*w.qtext, 4, 3);
    // A second press on the now formatted "two" takes the attribute off and unchecks the button.
    QTest::keyClick(w.qtext, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(t->attributeOf(*w.qtext, attribute), std::optional<bool>(false));
    QVERIFY(!w.action(attribute)->isChecked());
}

void TestFormatCommands::fontAppliesChoice()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("one two three"));
    t->select(*w.qtext, 4, 3);
    // The choice sets every attribute at once, with a face and size that differ from the note's
    // defaults, so each comparison below can pass only if the dialog's answer was applied.
    const FontChoice chosen{QStringLiteral("DejaVu Serif"), 14, true, true, true, true, 0x0000FF};
    t->dialogs.fontAnswers.enqueue(chosen);
    t->trigger("mnuFormatFont");
    // Exactly one request shows the command asked once and took the queued answer.
    QCOMPARE(t->dialogs.fontRequests.size(), 1);
    QCOMPARE(w.qtext->SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
    QCOMPARE(w.qtext->SelFontSize(), std::optional<double>(14));
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelItalic(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelUnderline(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelStrikeThru(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelColor(), std::optional<OleColor>(0x0000FF));
    // The command leaves CancelError set on the shared dialog even after a successful choice.
    QVERIFY(w.CommonDialog1.CancelError);
    // The buttons show what the selection now is.
    QVERIFY(w.action(QStringLiteral("bold"))->isChecked());
    // The rest of the note is as it was, and one undo takes it all back.
    t->select(*w.qtext, 0, 3);
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(false));
    // A single undo must clear every attribute the choice set, so the command applies them as one
    // edit step.
    w.qtext->document()->undo();
    t->select(*w.qtext, 4, 3);
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(false));
    QCOMPARE(w.qtext->SelStrikeThru(), std::optional<bool>(false));
}

void TestFormatCommands::fontOpensOnArialNarrowWithLastValues()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("text"));
    w.qtext->selectAll();
    // The selection's own face is changed to show that the dialog does not open on the selection's
    // face.
    w.qtext->setSelFontName(QStringLiteral("DejaVu Sans Mono"));
    // What a file dialog left in the shared dialog.
    w.CommonDialog1.CancelError = false;
    w.CommonDialog1.DialogTitle = QStringLiteral("Open");
    w.CommonDialog1.Flags = 4;
    const FontChoice first{QStringLiteral("DejaVu Serif"), 18, false, true, false, true, 0x008000};
    t->dialogs.fontAnswers.enqueue(first);
    // The second answer is a cancel, so the second run still records its request but applies
    // nothing.
    t->dialogs.fontAnswers.enqueue(std::nullopt);
    t->trigger("mnuFormatFont");
    t->trigger("mnuFormatFont");
    QCOMPARE(t->dialogs.fontRequests.size(), 2);
    // Both requests carry the same title and flags whatever the shared dialog held before, and
    // both open on the same fixed face.
    for (const auto &request : std::as_const(t->dialogs.fontRequests)) {
        QCOMPARE(request.title, QStringLiteral("Scrivlet: Font"));
        QCOMPARE(request.flags, 259);
        QCOMPARE(request.initial.name, QStringLiteral("Arial Narrow"));
    }
    // The second time, everything but the face is what the first choice left.
    FontChoice expected = first;
    // Only the face is reset; size, attribute flags and colour come from the previous choice.
    expected.name = QStringLiteral("Arial Narrow");
    QCOMPARE(t->dialogs.fontRequests[1].initial, expected);
    // The shared dialog keeps what the font command set, for the next user.
    QVERIFY(w.CommonDialog1.CancelError);
    QCOMPARE(w.CommonDialog1.DialogTitle, QStringLiteral("Scrivlet: Font"));
    QCOMPARE(w.CommonDialog1.Flags, 259);
}

void TestFormatCommands::fontCancelChangesNothing()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("abc"));
    // Formatting and then reselecting "abc" gives a bold selection at the default size of 10.
    t->format(*w.qtext, QStringLiteral("bold"), 0, 3);
    t->select(*w.qtext, 0, 3);
    // A cancel that still applied anything would add an undo step to this count.
    const int undoSteps = w.qtext->document()->availableUndoSteps();
    t->dialogs.fontAnswers.enqueue(std::nullopt);
    t->trigger("mnuFormatFont");
    QCOMPARE(w.qtext->SelBold(), std::optional<bool>(true));
    QCOMPARE(w.qtext->SelFontSize(), std::optional<double>(10));
    QCOMPARE(w.qtext->document()->availableUndoSteps(), undoSteps);
    QVERIFY(w.CommonDialog1.CancelError);
    // lastCancelled confirms the double saw this dialog end in a cancel.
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
        // Over "mixed words" (11 characters), length 0 leaves the text plain, 11 formats all of
        // it, and 5 formats only "mixed", leaving " words" plain.
        QTest::addRow("%s: plain becomes set", qPrintable(b)) << b << 0 << 0 << std::optional<bool>(true);
        QTest::addRow("%s: set becomes plain", qPrintable(b)) << b << 0 << 11 << std::optional<bool>(false);
        // An empty optional stands for a selection whose attribute is neither wholly on nor wholly
        // off.
        QTest::addRow("%s: a mix stays a mix", qPrintable(b)) << b << 0 << 5 << std::optional<bool>();
    }
}

void TestFormatCommands::toggles()
{
    QFETCH(QString, button);
    QFETCH(int, formattedFrom);
    QFETCH(int, formattedLength);
    QFETCH(std::optional<bool>, after);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("mixed words"));
    // A zero length skips the formatting, so the plain row starts from untouched text.
    if (formattedLength)
        t->format(*w.qtext, button, formattedFrom, formattedLength);
    t->select(*w.qtext, 0, 11);
    // The whole note is selected before triggering, so the toggle sees the plain, set or mixed
    // state of all 11 characters.
    t->trigger(button);
    QCOMPARE(t->attributeOf(*w.qtext, button), after);
    if (!after) {
        // The mix is exactly as it was.
        t->select(*w.qtext, 0, 5);
        QCOMPARE(t->attributeOf(*w.qtext, button), std::optional<bool>(true));
        t->select(*w.qtext, 5, 6);
        QCOMPARE(t->attributeOf(*w.qtext, button), std::optional<bool>(false));
    }
    t->select(*w.qtext, 0, 11);
    // Comparing the optional with true gives false for both false and empty, so the button is
    // expected checked only when the whole selection carries the attribute.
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
    // From 3 for 6 covers "in" and a space as well as "BOL", so the partly bold selection reads as
    // unchecked.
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
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("plain BOLD both under"));
    t->format(*w.qtext, QStringLiteral("bold"), 6, 9);
    t->format(*w.qtext, QStringLiteral("italic"), 11, 4);
    t->format(*w.qtext, QStringLiteral("underline"), 16, 5);
    // From a place where everything is set, so that each button must change.
    t->select(*w.qtext, 12, 0);
    w.action(QStringLiteral("underline"))->setChecked(true);
    // Moving the selection must then reset each button to the attributes at the new place.
    t->select(*w.qtext, start, length);
    QCOMPARE(w.action(QStringLiteral("bold"))->isChecked(), bold);
    QCOMPARE(w.action(QStringLiteral("italic"))->isChecked(), italic);
    QCOMPARE(w.action(QStringLiteral("underline"))->isChecked(), underline);
}

void TestFormatCommands::selectedTextEnabling_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("enabled");
    // Rows run on "abc\r\ndef", 8 characters in all, and expect the entry enabled from two
    // selected characters up.
    QTest::newRow("caret only") << 1 << 0 << false;
    QTest::newRow("one character") << 1 << 1 << false;
    QTest::newRow("two characters") << 1 << 2 << true;
    // From 3 for 2 covers only the CR LF pair, which still counts as two characters.
    QTest::newRow("a line break is two") << 3 << 2 << true;
    QTest::newRow("whole note") << 0 << 8 << true;
}

void TestFormatCommands::selectedTextEnabling()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, enabled);
    scrivlet &w = t->load();
    QAction *selectedText = w.action(QStringLiteral("mnuEnSel"));
    w.qtext->setText(QStringLiteral("abc\r\ndef"));
    // The entry starts disabled after load and after the text is set.
    QVERIFY(!selectedText->isEnabled());
    t->select(*w.qtext, start, length);
    QCOMPARE(selectedText->isEnabled(), enabled);
    // Once enabled it stays so, whatever the selection does next.
    t->select(*w.qtext, 0, 0);
    w.qtext->setText(QString());
    QCOMPARE(selectedText->isEnabled(), enabled);
}

void TestFormatCommands::colourChange()
{
    scrivlet &w = t->load();
    // The colour and title are left on the shared dialog by an earlier user, and the request must
    // open on that colour.
    w.CommonDialog1.Color = 0x123456;
    w.CommonDialog1.DialogTitle = QStringLiteral("Scrivlet: Font");
    // 0x00FF8040 is read with its low byte as red, so it shows as red 0x40, green 0x80, blue 0xFF,
    // as the palette check below expects.
    t->dialogs.colorAnswers.enqueue(OleColor(0x00FF8040));
    t->trigger("mnuNoteColChange");
    QCOMPARE(t->dialogs.colorRequests.size(), 1);
    QCOMPARE(t->dialogs.colorRequests[0].initial, OleColor(0x123456));
    QCOMPARE(w.qtext->BackColor(), OleColor(0x00FF8040));
    QCOMPARE(w.qtext->palette().color(QPalette::Base), QColor(0x40, 0x80, 0xFF));
    // The setting holds the colour as a decimal string.
    QCOMPARE(colourSetting(*t), QString::number(0x00FF8040));
    // Unlike the font command, this one leaves CancelError clear after a chosen colour.
    QVERIFY(!w.CommonDialog1.CancelError);
}

void TestFormatCommands::colourChangeCancelled()
{
    // 16777215 is 0xFFFFFF, which is white; the cancel must leave it both on screen and in the
    // settings.
    writeSetting(t->settings, keys::NoteColour, QStringLiteral("16777215"));
    scrivlet &w = t->load();
    // The write count after load; a cancelled change must add no writes.
    const int writes = t->settings.writes;
    t->dialogs.colorAnswers.enqueue(std::nullopt);
    t->trigger("mnuNoteColChange");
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
    // OK stores the default as the literal "&HC0FFFF" and shows that colour, while Cancel keeps
    // the 255 written before load.
    QTest::newRow("OK restores") << int(mb::OK) << "&HC0FFFF" << OleColor(0xC0FFFF);
    QTest::newRow("Cancel keeps") << int(mb::Cancel) << "255" << OleColor(0xFF);
}

void TestFormatCommands::colourRestore()
{
    QFETCH(int, answer);
    QFETCH(QString, setting);
    QFETCH(OleColor, colour);
    writeSetting(t->settings, keys::NoteColour, QStringLiteral("255"));
    scrivlet &w = t->load();
    // The answer is queued before the entry runs, and verifyBoxes then checks the only box's
    // prompt, title and buttons.
    t->boxes.answer(answer);
    t->trigger("mnuNoteColRes");
    t->verifyBoxes({{QStringLiteral("Restore default note backgroud?"), QStringLiteral("Options"),
                     mb::OKCancel | mb::Question}});
    QCOMPARE(colourSetting(*t), setting);
    QCOMPARE(w.qtext->BackColor(), colour);
}

void TestFormatCommands::colourRemembered()
{
    scrivlet &first = t->load();
    t->dialogs.colorAnswers.enqueue(OleColor(0x00E0E0FF));
    t->trigger("mnuNoteColChange");
    // Closing runs the first window's unload; QTRY_VERIFY waits until the program reports no note
    // window loaded, so the second load starts from the stored setting.
    first.close();
    // The next window of the run (or of a new run) opens in that colour.
    QTRY_VERIFY(!t->loadedNoteWindow());
    scrivlet &second = t->load();
    QCOMPARE(second.qtext->BackColor(), OleColor(0x00E0E0FF));
}

SCRIVLET_TEST_MAIN(TestFormatCommands)
#include "tst_formatcommands.moc"
