/*
 * Each test loads the note window through the shared fixture and checks one part of it. The parts
 * are the captions, shortcuts and enabled state of named actions, the layout of the eight command
 * buttons and the toolbar, and what load does with the title, stored colour, pointer and splash.
 * Others check how closing, Exit, Escape, Clear Note and Insert Picture behave. Settings may be
 * written before load to steer it, and message box answers are queued before the action that shows
 * the box. Results are read back from the window's widgets and from the program, settings, screen
 * and box doubles.
 */
#include "app/SettingsKeys.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

// The main window as a whole: its entries, its load and unload sequences,
// Exit, Clear Note and Insert Picture.
class TestScrivlet : public WindowTest
{
    Q_OBJECT

private slots:
    void menuEntries_data();
    void menuEntries();
    void commandButtons();
    void toolbarButtons();

    void loadSetsCaptionColourAndEmptiesNote_data();
    void loadSetsCaptionColourAndEmptiesNote();
    void loadShowsSplashAndRestoresPointer();

    void closeEmptyNoteAsksNothing();
    void closeAsksToSave_data();
    void closeAsksToSave();
    void exitClosesAboutBoxAndWelcomeDialog();
    void escapeRunsExit();

    void clearNote_data();
    void clearNote();
    void clearNoteEgg();
    void insertPicture();
    void toolbarIgnoresUnknownKey();
};

void TestScrivlet::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // Each row uses the action's object name both as its tag and its first column; the shortcut
    // must equal QKeySequence's text form, which is empty when there is none.
    auto row = [](const char *n, const char *c, const char *s, bool e) {
        QTest::newRow(n) << QString::fromLatin1(n) << QString::fromUtf8(c) << QString::fromLatin1(s) << e;
    };
    row("mnufilenew", "New", "Ctrl+N", true);
    row("mnufileopen", "Open", "Ctrl+O", true);
    row("mnufilesave", "Save", "Ctrl+S", true);
    row("mnuSaveAs", "Sa&ve As", "", true);
    row("mnuInsertPic", "Insert Picture", "", true);
    row("mnufilecolose", "Close", "Shift+Del", true);
    row("mnufileprint", "Print", "Ctrl+P", true);
    // The two send entries, Selected Text and Check Spelling start disabled; Selected Text is
    // enabled later by a selection of two or more characters.
    row("mnuSendTasklet", "Tasklet (As 'To do' Note)", "Ctrl+Q", false);
    row("mnuSendInkrider", "Inkrider (as email)", "Ctrl+E", false);
    row("mnuEnSel", "Selected Text", "", false);
    row("mnuTop", "&Always on top", "", true);
    row("mnufilequit", "E&xit", "", true);
    row("mnuUndo", "Undo", "", true);
    row("mnueditcut", "Cut", "", true);
    row("mnueditcopy", "Copy", "", true);
    row("mnueditpaste", "Paste", "", true);
    row("mnuditclear", "Clear", "", true);
    row("mnueditselect", "Select All", "", true);
    row("mnuedittime", "Time Stamp", "Ctrl+T", true);
    row("mnueditdate", "Date Stamp", "Ctrl+D", true);
    row("mnuFormatFont", "F&ont..", "", true);
    row("mnuNoteColChange", "Chan&ge..", "", true);
    row("mnuNoteColRes", "&Restore Default", "", true);
    row("mnuDocInfo", "Document Info..", "F8", true);
    row("mnutoolspell", "Check Spelling", "F7", false);
    row("mnuCompact", "Compact Note", "", true);
    row("mnuWrenfold", "Start Wrenfol&d", "Alt+Backspace", true);
    row("mnuSettings", "Settings..", "", true);
    row("mnuHelpTopics", "&Topics..", "F1", true);
    row("mnuAuthorsOrrin", "Orrin's Homepage", "", true);
    row("mnuAuthorsTavis", "Tavis' Homepage", "", true);
    row("mnuHarrowbyHomePage", "Harrowby Homepage", "Ctrl+F1", true);
    row("mnuSwlOnline", "Start with Linux", "Ctrl+F3", true);
    row("mnuBBCNews", "BBC News", "", true);
    row("mnuhepabout", "About", "F2", true);
}

void TestScrivlet::menuEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    scrivlet &w = t->load();
    QAction *a = w.action(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->isEnabled(), enabled);
    // No entry starts checked, not even the always-on-top one.
    QVERIFY(!a->isChecked());
}

void TestScrivlet::commandButtons()
{
    scrivlet &w = t->load();
    const QStringList captions{QStringLiteral("&Open "),
                               QStringLiteral("&Save"),
                               QStringLiteral("&Print"),
                               QStringLiteral("&Clear Note"),
                               QStringLiteral("&Harrowby Online"),
                               QStringLiteral("A&bout"),
                               QStringLiteral("&Help"),
                               QStringLiteral("E&xit")};
    const QStringList tips{QStringLiteral("Open a note (CTRL & O)"),
                           QStringLiteral("Save a note (CTRL & S)"),
                           QStringLiteral("Print a note (CTRL & P)"),
                           QStringLiteral("Clear Note (ALT & C)"),
                           QStringLiteral("Visit Harrowby's homepage"),
                           QStringLiteral("About Scrivlet Gold (F2)"),
                           QStringLiteral("Help (F1)"),
                           QStringLiteral("Close this note")};
    // Buttons are found by the object names Command1 to Command8, each with its caption, tooltip
    // and a fixed size of 81 by 33.
    for (int i = 1; i <= 8; ++i) {
        QPushButton *b = w.findChild<QPushButton *>(QStringLiteral("Command%1").arg(i));
        QVERIFY(b);
        QCOMPARE(b->text(), captions[i - 1]);
        QCOMPARE(b->toolTip(), tips[i - 1]);
        QCOMPARE(b->size(), QSize(81, 33));
    }
    // Two rows of four under the note box.
    QCOMPARE(w.Command1->geometry().topLeft(), QPoint(0, 208));
    QCOMPARE(w.Command8->geometry().topLeft(), QPoint(240, 240));
    QCOMPARE(w.qtext->geometry(), QRect(0, 24, 321, 185));
}

void TestScrivlet::toolbarButtons()
{
    scrivlet &w = t->load();
    QStringList keys;
    QStringList tips;
    for (QAction *a : w.Toolbar1->actions()) {
        // Separators are written as "|" so the expected string shows the grouping, and tooltips
        // are gathered for the seven buttons only.
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        if (!a->isSeparator())
            tips << a->toolTip();
    }
    QCOMPARE(keys.join(QLatin1Char(' ')), QStringLiteral("new open save | bold italic underline | docInfo"));
    QCOMPARE(tips,
             (QStringList{QStringLiteral("New Note"), QStringLiteral("Open a note"),
                          QStringLiteral("Save the note"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                          QStringLiteral("Underline"), QStringLiteral("Document Information")}));
    // The toolbar has its own tooltip besides its buttons' tooltips.
    QCOMPARE(w.Toolbar1->toolTip(), QStringLiteral("Double Click to edit toolbar"));
}

void TestScrivlet::loadSetsCaptionColourAndEmptiesNote_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("background");
    const QColor paleYellow(255, 255, 192);
    // A null stored value writes no setting, so load uses the default 0xC0FFFF; read with the low
    // byte as red, that gives 255, 255, 192.
    QTest::newRow("default colour") << "Untitled" << QString() << "Untitled - Scrivlet Gold" << paleYellow;
    QTest::newRow("hex literal") << "Untitled"
                                 << "&HC0FFFF"
                                 << "Untitled - Scrivlet Gold" << paleYellow;
    // 12648447 is 0xC0FFFF in decimal, so both forms give the same colour.
    QTest::newRow("same as decimal") << "a"
                                     << "12648447"
                                     << "a - Scrivlet Gold" << paleYellow;
    QTest::newRow("white") << "Notes"
                           << "16777215"
                           << "Notes - Scrivlet Gold" << QColor(Qt::white);
    // &HFF0000 puts 0xFF in the high byte, which is read as blue.
    QTest::newRow("blue is BGR") << "x"
                                 << "&HFF0000"
                                 << "x - Scrivlet Gold" << QColor(0, 0, 255);
    // Text that is no number falls back to the default, and an empty title still gets the suffix.
    QTest::newRow("not a number falls back") << ""
                                             << "banana"
                                             << " - Scrivlet Gold" << paleYellow;
}

void TestScrivlet::loadSetsCaptionColourAndEmptiesNote()
{
    QFETCH(QString, title);
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(QColor, background);
    // isNull rather than isEmpty picks the default row, because only QString() is null.
    if (!stored.isNull())
        writeSetting(t->settings, keys::NoteColour, stored);
    scrivlet &w = t->load(title);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.qtext->palette().color(QPalette::Base), background);
    QCOMPARE(w.qtext->Text(), QString());
    QVERIFY(t->program.NoteWindowLoaded);
    // The clock entry shows the time in its caption once load finishes.
    QCOMPARE(w.action(QStringLiteral("mnuClock"))->text(), QStringLiteral("Clock.. (14:05)"));
}

void TestScrivlet::loadShowsSplashAndRestoresPointer()
{
    // The pointer is preset to the hourglass so the test can see load put it back to the default.
    t->screen.pointer = Screen::Hourglass;
    scrivlet &w = t->load();
    QVERIFY(w.isVisible());
    // Load yields to the event loop exactly once, as the screen double counts it.
    QCOMPARE(t->screen.doEventsCalls, 1);
    QCOMPARE(t->screen.pointer, Screen::Default);
    // The splash is gone by the end of the load.
    QTRY_VERIFY(!w.findChild<QWidget *>(QStringLiteral("frmSplash")));
}

void TestScrivlet::closeEmptyNoteAsksNothing()
{
    scrivlet &w = t->load();
    QVERIFY(w.close());
    // A closed window clears the program's loaded flag and writes the Pack setting as "False".
    QVERIFY(!t->program.NoteWindowLoaded);
    QCOMPARE(readSetting(t->settings, keys::Pack), QStringLiteral("False"));
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestScrivlet::closeAsksToSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("No closes without saving") << mb::No << true;
    QTest::newRow("Cancel keeps the note") << mb::Cancel << false;
    // Nothing can be saved here (no file dialog answer): the note stays open.
    QTest::newRow("Yes with a save that did not happen keeps the note") << mb::Yes << false;
}

void TestScrivlet::closeAsksToSave()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("x"));
    t->boxes.answer(answer);
    // A cancelled save answer is queued for the Yes row and cleared after the close, so it cannot
    // reach any later step.
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    // close returns whether the window accepted closing, which the row expects.
    QCOMPARE(w.close(), closes);
    t->dialogs.saveAnswers.clear();
    t->verifyBoxes({{QStringLiteral("Do you wish to save your changes?"), QStringLiteral("Save Changes"),
                     mb::YesNoCancel | mb::Question}});
    QCOMPARE(t->program.NoteWindowLoaded, !closes);
    // When the note stays open, its text is untouched.
    if (!closes)
        QCOMPARE(w.qtext->Text(), QStringLiteral("x"));
}

void TestScrivlet::exitClosesAboutBoxAndWelcomeDialog()
{
    scrivlet &w = t->load();
    // The about box is registered with the program so Exit can find and close it; it deletes
    // itself once closed.
    auto *about = new QWidget;
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    t->program.aboutBox = about;
    // New with a Cancel at the save question leaves both windows open.
    t->program.showNewNoteDialog();
    // Exit closes the about box and the note window; the welcome dialog then
    // closes with no note window left, which means quitting.
    t->boxes.answer(mb::OK);
    // The single OK answers the quitting question the welcome dialog asks once no note window is
    // left.
    t->trigger("mnufilequit");
    QVERIFY(!w.isVisible());
    QVERIFY(!about->isVisible());
    QCOMPARE(t->boxes.shown.size(), 1);
    QCOMPARE(t->boxes.shown.first().prompt, QStringLiteral("This means quitting Scrivlet, continue?"));
    // ended shows the program was asked to end.
    QVERIFY(t->screen.ended);
}

void TestScrivlet::escapeRunsExit()
{
    scrivlet &w = t->load();
    t->focusIn(w.qtext);
    // Escape pressed in the note closes the window; the note is empty, so no save question comes
    // first.
    QTest::keyClick(w.qtext, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!t->program.NoteWindowLoaded);
}

void TestScrivlet::clearNote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << "" << 0 << "";
    // One character clears without asking, while the two characters of a CR LF pair already ask.
    QTest::newRow("one character clears without asking") << "x" << 0 << "";
    QTest::newRow("line break asks") << "\r\n" << int(mb::Yes) << "";
    QTest::newRow("Yes clears") << "two words" << int(mb::Yes) << "";
    QTest::newRow("No keeps") << "two words" << int(mb::No) << "two words";
    // Only the exact lower-case text of the next test is treated specially; with a capital first
    // letter it is ordinary text.
    QTest::newRow("capital letter is no egg") << "Apyh at hwyy vbc" << int(mb::No) << "Apyh at hwyy vbc";
}

void TestScrivlet::clearNote()
{
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QString, after);
    scrivlet &w = t->load();
    w.qtext->setText(text);
    // A zero answer queues nothing, and the box count must then be zero.
    if (answer)
        t->boxes.answer(answer);
    w.Command4->click();
    QCOMPARE(w.qtext->Text(), after);
    QCOMPARE(t->boxes.shown.size(), answer ? 1 : 0);
    if (answer)
        t->verifyBox(0, {QStringLiteral("Clear the note?"), QStringLiteral("Clear Note"),
                         mb::YesNo | mb::Exclamation | mb::DefaultButton2});
    // Every row ends with the default caption and with the Clear Note button still enabled.
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Scrivlet Gold"));
    QVERIFY(w.Command4->isEnabled());
}

void TestScrivlet::clearNoteEgg()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("apyh at hwyy vbc"));
    // OK answers the first box and No answers the clear question that follows it.
    t->answerBoxes({mb::OK, mb::No});
    w.Command4->click();
    QCOMPARE(t->boxes.shown.size(), 2);
    t->verifyBox(0, {QStringLiteral("here is the egg"), QStringLiteral("        :-)"),
                     mb::OKOnly | mb::Exclamation | mb::SystemModal});
    QCOMPARE(t->boxes.shown[1].prompt, QStringLiteral("Clear the note?"));
    // This text changes the caption and disables the Clear Note button, and the No keeps the text.
    QCOMPARE(w.windowTitle(), QStringLiteral("There's life Jim.."));
    QVERIFY(!w.Command4->isEnabled());
    QCOMPARE(w.qtext->Text(), QStringLiteral("apyh at hwyy vbc"));
}

void TestScrivlet::insertPicture()
{
    t->load();
    t->boxes.answer(mb::OK);
    // Insert Picture only shows a help box, answered OK, whose prompt, title and buttons must
    // match.
    t->trigger("mnuInsertPic");
    t->verifyBoxes(
        {{QStringLiteral(
              "Insert Picture:\r\nTo insert a picture drag it from Windows Explorer onto the note."),
          QStringLiteral("Scrivlet Help"), mb::OKOnly | mb::Information}});
}

void TestScrivlet::toolbarIgnoresUnknownKey()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("keep"));
    // Keys are matched exactly: "Bold" differs in case from the toolbar's "bold", and "print" is
    // not a toolbar key, so neither call changes the note or shows a box.
    w.Toolbar1_ButtonClick(QStringLiteral("Bold"));
    w.Toolbar1_ButtonClick(QStringLiteral("print"));
    QCOMPARE(w.qtext->Text(), QStringLiteral("keep"));
    QVERIFY(t->boxes.shown.isEmpty());
}

SCRIVLET_TEST_MAIN(TestScrivlet)
#include "tst_scrivlet.moc"
