/*
 * Runs each user path through the welcome dialog, the note window's load and unload, and the
 * About, Help and Settings commands as one row of a data-driven test, then checks what the screen
 * double recorded about the pointer. Each row pairs a Path lambda that drives a WindowDriver with
 * a flag for whether the hourglass should appear along the way. The checking slot runs the path
 * first, since the path may make assertions of its own, and compares the pointer state only when
 * those pass.
 */
#include "app/SettingsKeys.h"
#include "app/frmsettings.h"
#include "app/nameNote.h"
#include "app/startup.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

// Every way through the welcome dialog, the note window's load and unload,
// and the commands that show the hourglass: whichever branch a path takes,
// the pointer is the default one when it has run.
using Path = std::function<void(WindowDriver &)>;
// Registers the lambda type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it as a column value.
Q_DECLARE_METATYPE(Path)

namespace {

// Sets the name box directly and clicks Command1, so each row chooses the name, and queues any
// message box answers, before calling it.
void ok(WindowDriver &t, const QString &name)
{
    t.welcomeDialog().txtNoteName->setText(name);
    t.welcomeDialog().Command1->click();
}

// A note window with text, still up after New was cancelled at the save
// question; the welcome dialog is back in front of it.
void noteKeptByCancelledNew(WindowDriver &t)
{
    scrivlet &w = t.load(QStringLiteral("kept"));
    w.qtext->setText(QStringLiteral("some text"));
    t.newKeepingTheNote();
}

// Writes a two-line file with CRLF endings into a temporary folder and returns its path. The
// folder is static, so it lasts until the program exits and every call rewrites the same file. A
// failed open still returns the path, and the row that reads the file then fails on its text
// comparison.
QString noteFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("milk\r\nbread\r\n");
    return path;
}

} // namespace

class TestBusyPointer : public WindowTest
{
    Q_OBJECT

private slots:
    void pointerIsRestored_data();
    void pointerIsRestored();
};

void TestBusyPointer::pointerIsRestored_data()
{
    QTest::addColumn<Path>("path");
    // True where the path should show the hourglass at some point. A false row proves that no
    // hourglass was ever set, not merely that it was cleared again.
    QTest::addColumn<bool>("showsHourglass");

    // The welcome dialog.
    QTest::newRow("OK loads the note window") << Path([](WindowDriver &t) {
        ok(t, QStringLiteral("Shopping"));
        QVERIFY(t.loadedNoteWindow());
    }) << true;
    QTest::newRow("OK over the note kept by a cancelled New") << Path([](WindowDriver &t) {
        noteKeptByCancelledNew(t);
        ok(t, QStringLiteral("second"));
        QCOMPARE(t.loadedNoteWindow()->qtext->Text(), QStringLiteral("some text"));
    }) << true;
    QTest::newRow("OK over the note kept by a cancelled Close") << Path([](WindowDriver &t) {
        scrivlet &w = t.load(QStringLiteral("kept"));
        w.qtext->setText(QStringLiteral("x y"));
        t.boxes.answer(mb::Cancel);
        w.mnufilecolose_Click();
        ok(t, QString());
    }) << true;
    QTest::newRow("OK with a name too long") << Path([](WindowDriver &t) {
        t.boxes.answer(mb::OK);
        // A 31-character name, which this row expects to be refused. The queued OK answers the
        // message box, and neither a window nor the hourglass appears.
        ok(t, QString(31, QLatin1Char('n')));
        QVERIFY(!t.loadedNoteWindow());
    }) << false;
    QTest::newRow("OK with the thanked phrase") << Path([](WindowDriver &t) {
        // Two queued OK answers, one for each of the two message boxes this name is expected to
        // raise before anything loads.
        t.answerBoxes({mb::OK, mb::OK});
        ok(t, QStringLiteral("Diyvqeom exyd eim jokl fqhippod"));
        QVERIFY(!t.loadedNoteWindow());
    }) << false;
    QTest::newRow("Open Note, dialog cancelled") << Path([](WindowDriver &t) {
        // An empty optional makes the open-file dialog double report Cancel. A note window still
        // loads, but without the hourglass.
        t.dialogs.openAnswers.enqueue(std::nullopt);
        t.welcomeDialog().Open->click();
        QVERIFY(t.loadedNoteWindow());
    }) << false;
    QTest::newRow("Open Note reads a file") << Path([](WindowDriver &t) {
        t.dialogs.openAnswers.enqueue(noteFile());
        t.welcomeDialog().Open->click();
        QCOMPARE(t.loadedNoteWindow()->qtext->Text(), QStringLiteral("milk\r\nbread\r\n"));
    }) << false;
    QTest::newRow("Open Note over the kept note, Cancel at its question") << Path([](WindowDriver &t) {
        noteKeptByCancelledNew(t);
        t.boxes.answer(mb::Cancel);
        t.welcomeDialog().Open->click();
    }) << false;
    QTest::newRow("close box, quitting cancelled") << Path([](WindowDriver &t) {
        t.boxes.answer(mb::Cancel);
        t.welcomeDialog().close();
        QVERIFY(!t.screen.ended);
    }) << false;
    QTest::newRow("close box, quitting") << Path([](WindowDriver &t) {
        t.boxes.answer(mb::OK);
        t.welcomeDialog().close();
        QVERIFY(t.screen.ended);
    }) << false;

    // The note window's load and unload.
    QTest::newRow("start without the welcome dialog") << Path([](WindowDriver &t) {
        // A stored "0" under NewNote makes Main skip the welcome dialog and load the note window
        // directly.
        writeSetting(t.settings, keys::NewNote, QStringLiteral("0"));
        Main(t.program);
        QVERIFY(t.loadedNoteWindow());
    }) << false;
    QTest::newRow("start with the welcome dialog, then OK") << Path([](WindowDriver &t) {
        Main(t.program);
        ok(t, QStringLiteral("from start"));
    }) << true;
    QTest::newRow("Exit cancelled at the save question") << Path([](WindowDriver &t) {
        scrivlet &w = t.noteWindow();
        w.qtext->setText(QStringLiteral("text"));
        t.boxes.answer(mb::Cancel);
        w.mnufilequit_Click();
        QVERIFY(t.program.NoteWindowLoaded);
    }) << false;
    QTest::newRow("Exit without saving") << Path([](WindowDriver &t) {
        scrivlet &w = t.noteWindow();
        w.qtext->setText(QStringLiteral("text"));
        t.boxes.answer(mb::No);
        w.mnufilequit_Click();
        QVERIFY(!t.program.NoteWindowLoaded);
    }) << false;
    QTest::newRow("New on an empty note, then OK") << Path([](WindowDriver &t) {
        scrivlet &w = t.noteWindow();
        w.mnufilenew_Click();
        // The closed window goes when the event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ok(t, QStringLiteral("next"));
        QVERIFY(t.loadedNoteWindow());
    }) << true;

    // Other commands that show the hourglass.
    QTest::newRow("About, then OK") << Path([](WindowDriver &t) {
        QVERIFY(t.openAbout());
        t.program.aboutBox->close();
    }) << true;
    QTest::newRow("Help, No") << Path([](WindowDriver &t) {
        t.boxes.answer(mb::No);
        t.noteWindow().Command7_Click();
    }) << true;
    QTest::newRow("Help, Yes") << Path([](WindowDriver &t) {
        t.boxes.answer(mb::Yes);
        t.noteWindow().mnuHelpTopics_Click();
    }) << true;
    QTest::newRow("Settings, OK") << Path([](WindowDriver &t) {
        frmsettings *dialog = t.openSettings();
        QVERIFY(dialog);
        dialog->cmdOK->click();
    }) << true;
}

void TestBusyPointer::pointerIsRestored()
{
    QFETCH(Path, path);
    QFETCH(bool, showsHourglass);
    // Assertion macros inside the lambda return only from the lambda itself, so a failure there
    // has to be detected here before the pointer comparisons run.
    path(*t);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t->screen.pointer, Screen::Default);
    QCOMPARE(t->screen.pointerHistory.contains(Screen::Hourglass), showsHourglass);
    // An empty history means the pointer was never changed, which passes only for rows that expect
    // no hourglass.
    if (!t->screen.pointerHistory.isEmpty())
        QCOMPARE(t->screen.pointerHistory.last(), Screen::Default);
}

SCRIVLET_TEST_MAIN(TestBusyPointer)
#include "tst_busypointer.moc"
