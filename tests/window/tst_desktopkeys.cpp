/*
 * Checks that keys behave the same in the note window and in the welcome dialog's title box. Alt
 * with a key that nothing is bound to types nothing, while the three ways AltGr can arrive do
 * type. Enter on a focused button runs that button's click. Alt+F opens File every time, and
 * pressing a letter again inside an open menu moves on to the next menu that shares it. Every test
 * gets its windows from the fixture `t` and judges the outcome through its doubles: program state,
 * message boxes, file dialogs, settings and the window manager.
 */
#include "app/SettingsKeys.h"
#include "app/frmsettings.h"
#include "app/nameNote.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "links/frmAbout.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

// The keyboard as a desktop user expects it in every window: Alt with a key
// nothing is bound to types nothing (AltGr does), Enter clicks the focused
// button, and Alt+F opens File every time although Format shares its key.
using Scenario = std::function<void(WindowDriver &)>;
// Registering Scenario as a metatype is what lets addColumn<Scenario> and QFETCH carry a lambda
// per data row, so one test function can run many unrelated Enter checks.
Q_DECLARE_METATYPE(Scenario)

class TestDesktopKeys : public WindowTest
{
    Q_OBJECT

private slots:
    void altKeysInTextBoxes_data();
    void altKeysInTextBoxes();
    void enterClicksFocusedButton_data();
    void enterClicksFocusedButton();
    void altFOpensFileEveryTime();
    void sameKeyInOpenMenuMovesOn();
};

// Each key row is added twice, once for the note and once for the title box. The row name is
// prefixed with the box, so the two sets of rows can be told apart in the output.
void TestDesktopKeys::altKeysInTextBoxes_data()
{
    QTest::addColumn<bool>("inNote");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("types");

    for (bool inNote : {true, false}) {
        const QByteArray box = inNote ? "note: " : "title box: ";
        // Modifiers are stored as int because the column is int; the test turns the value back
        // into Qt::KeyboardModifiers before sending.
        auto row = [&](const char *name, int key, Qt::KeyboardModifiers mods, const QString &text,
                       bool types) {
            QTest::newRow(box + name) << inNote << key << int(mods) << text << types;
        };
        // The event still carries "t" as its text, so a box that ignored the Alt modifier would
        // replace "keep" with "t" and fail this row.
        row("Alt+T, nothing bound", Qt::Key_T, Qt::AltModifier, QStringLiteral("t"), false);
        row("Alt+Shift+Q", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("Q"), false);
        row("Alt+5", Qt::Key_5, Qt::AltModifier, QStringLiteral("5"), false);
        // The next three rows are AltGr as different platforms report it: as GroupSwitch, as the
        // composed key with no modifier, and as Ctrl+Alt. All three must type their character.
        row("AltGr+E as X11 reports it", Qt::Key_E, Qt::GroupSwitchModifier, QStringLiteral("€"), true);
        row("AltGr+Q without a modifier", Qt::Key_At, Qt::NoModifier, QStringLiteral("@"), true);
        row("AltGr+E as Ctrl+Alt", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"),
            true);
        row("plain letter", Qt::Key_T, Qt::NoModifier, QStringLiteral("t"), true);
    }
}

// Selecting the whole "keep" before the key makes the result a plain yes or no: any typed
// character replaces the selection, so the text afterwards is either exactly the key's text or
// still "keep".
void TestDesktopKeys::altKeysInTextBoxes()
{
    QFETCH(bool, inNote);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, types);

    // GIVEN a text box whose whole text is selected
    QWidget *target = nullptr;
    std::function<QString()> contents;
    if (inNote) {
        scrivlet &w = t->noteWindow();
        w.qtext->setText(QStringLiteral("keep"));
        w.qtext->selectAll();
        target = w.qtext;
        contents = [&w] { return w.qtext->Text(); };
    } else {
        nameNote &dialog = t->welcomeDialog();
        dialog.txtNoteName->setText(QStringLiteral("keep"));
        dialog.txtNoteName->selectAll();
        target = dialog.txtNoteName;
        contents = [&dialog] { return dialog.txtNoteName->text(); };
    }
    t->focusIn(target);
    // WHEN the key is pressed
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    // THEN it replaced the selection only if it types
    QCOMPARE(contents(), types ? text : QStringLiteral("keep"));
}

void TestDesktopKeys::enterClicksFocusedButton_data()
{
    QTest::addColumn<Scenario>("scenario");

    // The open dialog is told to answer with nothing, as if cancelled. NoteTitle then staying
    // "before" shows that Enter ran only Open and not also OK with an empty title.
    QTest::newRow("welcome: Open Note opens a note, no note named \"\"") << Scenario([](WindowDriver &t) {
        t.program.NoteTitle = QStringLiteral("before");
        t.dialogs.openAnswers.enqueue(std::nullopt);
        t.pressEnterOn(t.welcomeDialog().Open);
        QCOMPARE(t.dialogs.openRequests.size(), 1);
        QCOMPARE(t.program.NoteTitle, QStringLiteral("before"));
    });
    // Enter on Command1 must take the title and must not ask for a file as well.
    QTest::newRow("welcome: OK starts the note") << Scenario([](WindowDriver &t) {
        t.welcomeDialog().txtNoteName->setText(QStringLiteral("named"));
        t.pressEnterOn(t.welcomeDialog().Command1);
        QCOMPARE(t.program.NoteTitle, QStringLiteral("named"));
        QVERIFY(t.dialogs.openRequests.isEmpty());
    });
    QTest::newRow("welcome: Enter in the title box is OK") << Scenario([](WindowDriver &t) {
        t.welcomeDialog().txtNoteName->setText(QStringLiteral("typed"));
        t.pressEnterOn(t.welcomeDialog().txtNoteName);
        QCOMPARE(t.program.NoteTitle, QStringLiteral("typed"));
    });
    QTest::newRow("settings: OK stores the name") << Scenario([](WindowDriver &t) {
        frmsettings &dialog = *t.openSettings();
        dialog.txtFileName->setText(QStringLiteral("by Enter"));
        t.pressEnterOn(dialog.cmdOK);
        QCOMPARE(readSetting(t.settings, keys::DTitle), QStringLiteral("by Enter"));
    });
    QTest::newRow("settings: Cancel stores nothing") << Scenario([](WindowDriver &t) {
        frmsettings &dialog = *t.openSettings();
        // Closing may delete the dialog. A QPointer goes null when its object is destroyed, so the
        // wait below accepts either a deleted dialog or a hidden one.
        QPointer<frmsettings> guard(&dialog);
        dialog.txtFileName->setText(QStringLiteral("dropped"));
        t.pressEnterOn(dialog.cmdCancel);
        QTRY_VERIFY(!guard || !guard->isVisible());
        // The title still reads back the default, so Cancel wrote nothing.
        QCOMPARE(readSetting(t.settings, keys::DTitle), QStringLiteral("Untitled"));
    });
    QTest::newRow("settings: Enter in the name box does nothing") << Scenario([](WindowDriver &t) {
        frmsettings &dialog = *t.openSettings();
        dialog.txtFileName->setText(QStringLiteral("not yet"));
        // The dialog stays open and the settings double holds no title key at all, so Enter in the
        // name box neither acted as OK nor saved.
        t.pressEnterOn(dialog.txtFileName);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(!t.settings.has(QString::fromLatin1(keys::DTitle.application),
                                QString::fromLatin1(keys::DTitle.section),
                                QString::fromLatin1(keys::DTitle.key)));
    });
    QTest::newRow("about box: System Info") << Scenario([](WindowDriver &t) {
        frmAbout *box = t.openAbout();
        QVERIFY(box);
        // The answer is queued before the press, so the box that the click shows gets it without
        // waiting for a user.
        t.boxes.answer(mb::OK);
        t.pressEnterOn(box->cmdSysInfo);
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().prompt,
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QVERIFY(box->isVisible());
    });
    QTest::newRow("main window: About") << Scenario([](WindowDriver &t) {
        t.pressEnterOn(t.noteWindow().Command6);
        QVERIFY(t.program.aboutBox);
    });
    QTest::newRow("main window: Clear Note") << Scenario([](WindowDriver &t) {
        scrivlet &w = t.noteWindow();
        w.qtext->setText(QStringLiteral("some words"));
        t.boxes.answer(mb::Yes);
        t.pressEnterOn(w.Command4);
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().prompt, QStringLiteral("Clear the note?"));
        QCOMPARE(w.qtext->Text(), QString());
    });
    QTest::newRow("main window: Help") << Scenario([](WindowDriver &t) {
        t.boxes.answer(mb::No);
        t.pressEnterOn(t.noteWindow().Command7);
        QCOMPARE(t.boxes.shown.size(), 1);
    });
}

void TestDesktopKeys::enterClicksFocusedButton()
{
    QFETCH(Scenario, scenario);
    scenario(*t);
}

// Format shares F with File, so a plain mnemonic cycle would alternate between the two menus. Each
// round closes File, clears the menu bar's active action and returns focus to the note, so every
// press starts from the same state and must land on File each time.
void TestDesktopKeys::altFOpensFileEveryTime()
{
    scrivlet &w = t->noteWindow();
    t->focusIn(w.qtext);
    QMenuBar *bar = w.menuBar();
    QMenu *file = w.menu(QStringLiteral("mnufile"));
    QMenu *edit = w.menu(QStringLiteral("mnuedit"));
    for (int round = 1; round <= 3; ++round) {
        QTest::keyClick(w.qtext, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY2(file->isVisible(), qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(bar->activeAction(), file->menuAction());
        file->close();
        // Without this the bar keeps File as its active menu, and the next Alt+F would continue on
        // from it rather than start afresh.
        bar->setActiveAction(nullptr);
        QTRY_VERIFY(!file->isVisible());
        t->focusIn(w.qtext);
    }
    // A key no other menu shares stays Qt's.
    QTest::keyClick(w.qtext, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    edit->close();
    // The note is still empty, so Alt+E opened Edit without also typing an "e".
    QCOMPARE(w.qtext->Text(), QString());
}

void TestDesktopKeys::sameKeyInOpenMenuMovesOn()
{
    scrivlet &w = t->noteWindow();
    t->focusIn(w.qtext);
    QMenu *file = w.menu(QStringLiteral("mnufile"));
    QMenu *format = w.menu(QStringLiteral("mnuFormat"));
    QTest::keyClick(w.qtext, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    // No entry of File has F: on to Format.
    QTest::keyClick(file, Qt::Key_F);
    QTRY_VERIFY(format->isVisible());
    QVERIFY(!file->isVisible());
    // Format's "F&ont.." has O, not F: back to File.
    QTest::keyClick(format, Qt::Key_F);
    QTRY_VERIFY(file->isVisible());
    QVERIFY(!format->isVisible());
    // An entry's own key still runs it: A is Always on top.
    QTest::keyClick(file, Qt::Key_A);
    QTRY_VERIFY(!file->isVisible());
    QCOMPARE(t->windowManager.calls, QList<bool>{true});
}

SCRIVLET_TEST_MAIN(TestDesktopKeys)
#include "tst_desktopkeys.moc"
