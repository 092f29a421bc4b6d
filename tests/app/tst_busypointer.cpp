#include "app/SettingsKeys.h"
#include "app/frmsettings.h"
#include "app/nameNote.h"
#include "app/startup.h"
#include "doubles/TestMain.h"
#include "doubles/TestPlatform.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

// Every way through the welcome dialog, the note window's load and unload,
// and the commands that show the hourglass: whichever branch a path takes,
// the pointer is the default one when it has run.
using Path = std::function<void(TestPlatform &)>;
Q_DECLARE_METATYPE(Path)

namespace {

nameNote &welcome(TestPlatform &t)
{
    if (!t.program.newNoteDialog())
        t.program.showNewNoteDialog();
    return *t.program.newNoteDialog();
}

void ok(TestPlatform &t, const QString &name)
{
    welcome(t).txtNoteName->setText(name);
    welcome(t).Command1->click();
}

// A note window with text, still up after New was cancelled at the save
// question; the welcome dialog is back in front of it.
void noteKeptByCancelledNew(TestPlatform &t)
{
    t.program.NoteTitle = QStringLiteral("kept");
    scrivlet &w = noteWindowOf(t.program);
    w.qtext->setText(QStringLiteral("some text"));
    t.boxes.answer(mb::Cancel);
    w.mnufilenew_Click();
}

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

class TestBusyPointer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestPlatform> t;

private slots:
    void init() { t = std::make_unique<TestPlatform>(); }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->boxes);
        QVERIFY(t->dialogs.allAnswered());
        t.reset();
    }

    void pointerIsRestored_data();
    void pointerIsRestored();
};

void TestBusyPointer::pointerIsRestored_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("showsHourglass");

    // The welcome dialog.
    QTest::newRow("OK loads the note window") << Path([](TestPlatform &t) {
        ok(t, QStringLiteral("Shopping"));
        QVERIFY(loadedNoteWindow(t.program));
    }) << true;
    QTest::newRow("OK over the note kept by a cancelled New") << Path([](TestPlatform &t) {
        noteKeptByCancelledNew(t);
        ok(t, QStringLiteral("second"));
        QCOMPARE(loadedNoteWindow(t.program)->qtext->Text(), QStringLiteral("some text"));
    }) << true;
    QTest::newRow("OK over the note kept by a cancelled Close") << Path([](TestPlatform &t) {
        t.program.NoteTitle = QStringLiteral("kept");
        scrivlet &w = noteWindowOf(t.program);
        w.qtext->setText(QStringLiteral("x y"));
        t.boxes.answer(mb::Cancel);
        w.mnufilecolose_Click();
        ok(t, QString());
    }) << true;
    QTest::newRow("OK with a name too long") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::OK);
        ok(t, QString(31, QLatin1Char('n')));
        QVERIFY(!loadedNoteWindow(t.program));
    }) << false;
    QTest::newRow("OK with the thanked phrase") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::OK);
        t.boxes.answer(mb::OK);
        ok(t, QStringLiteral("Diyvqeom exyd eim jokl fqhippod"));
        QVERIFY(!loadedNoteWindow(t.program));
    }) << false;
    QTest::newRow("Open Note, dialog cancelled") << Path([](TestPlatform &t) {
        t.dialogs.openAnswers.enqueue(std::nullopt);
        welcome(t).Open->click();
        QVERIFY(loadedNoteWindow(t.program));
    }) << false;
    QTest::newRow("Open Note reads a file") << Path([](TestPlatform &t) {
        t.dialogs.openAnswers.enqueue(noteFile());
        welcome(t).Open->click();
        QCOMPARE(loadedNoteWindow(t.program)->qtext->Text(), QStringLiteral("milk\r\nbread\r\n"));
    }) << false;
    QTest::newRow("Open Note over the kept note, Cancel at its question") << Path([](TestPlatform &t) {
        noteKeptByCancelledNew(t);
        t.boxes.answer(mb::Cancel);
        welcome(t).Open->click();
    }) << false;
    QTest::newRow("close box, quitting cancelled") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::Cancel);
        welcome(t).close();
        QVERIFY(!t.screen.ended);
    }) << false;
    QTest::newRow("close box, quitting") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::OK);
        welcome(t).close();
        QVERIFY(t.screen.ended);
    }) << false;

    // The note window's load and unload.
    QTest::newRow("start without the welcome dialog") << Path([](TestPlatform &t) {
        writeSetting(t.settings, keys::NewNote, QStringLiteral("0"));
        Main(t.program);
        QVERIFY(loadedNoteWindow(t.program));
    }) << false;
    QTest::newRow("start with the welcome dialog, then OK") << Path([](TestPlatform &t) {
        Main(t.program);
        ok(t, QStringLiteral("from start"));
    }) << true;
    QTest::newRow("Exit cancelled at the save question") << Path([](TestPlatform &t) {
        scrivlet &w = noteWindowOf(t.program);
        w.qtext->setText(QStringLiteral("text"));
        t.boxes.answer(mb::Cancel);
        w.mnufilequit_Click();
        QVERIFY(t.program.NoteWindowLoaded);
    }) << false;
    QTest::newRow("Exit without saving") << Path([](TestPlatform &t) {
        scrivlet &w = noteWindowOf(t.program);
        w.qtext->setText(QStringLiteral("text"));
        t.boxes.answer(mb::No);
        w.mnufilequit_Click();
        QVERIFY(!t.program.NoteWindowLoaded);
    }) << false;
    QTest::newRow("New on an empty note, then OK") << Path([](TestPlatform &t) {
        scrivlet &w = noteWindowOf(t.program);
        w.mnufilenew_Click();
        // The closed window goes when the event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ok(t, QStringLiteral("next"));
        QVERIFY(loadedNoteWindow(t.program));
    }) << true;

    // Other commands that show the hourglass.
    QTest::newRow("About, then OK") << Path([](TestPlatform &t) {
        noteWindowOf(t.program).mnuhepabout_Click();
        QVERIFY(t.program.aboutBox);
        t.program.aboutBox->close();
    }) << true;
    QTest::newRow("Help, No") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::No);
        noteWindowOf(t.program).Command7_Click();
    }) << true;
    QTest::newRow("Help, Yes") << Path([](TestPlatform &t) {
        t.boxes.answer(mb::Yes);
        noteWindowOf(t.program).mnuHelpTopics_Click();
    }) << true;
    QTest::newRow("Settings, OK") << Path([](TestPlatform &t) {
        noteWindowOf(t.program).mnuSettings_Click();
        auto *dialog = qobject_cast<frmsettings *>(t.program.settingsDialog.data());
        QVERIFY(dialog);
        dialog->cmdOK->click();
    }) << true;
}

void TestBusyPointer::pointerIsRestored()
{
    QFETCH(Path, path);
    QFETCH(bool, showsHourglass);
    path(*t);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t->screen.pointer, Screen::Default);
    QCOMPARE(t->screen.pointerHistory.contains(Screen::Hourglass), showsHourglass);
    if (!t->screen.pointerHistory.isEmpty())
        QCOMPARE(t->screen.pointerHistory.last(), Screen::Default);
}

SCRIVLET_TEST_MAIN(TestBusyPointer)
#include "tst_busypointer.moc"
