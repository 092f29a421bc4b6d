/*
 * Runs notes::OpenRTF, SaveNote and SaveAs against a FakeNoteView built on PlatformDoubles, with
 * answers queued on the scripted dialogs and message boxes, and checks what each command leaves in
 * the view and on disk. init gives every test new doubles, a new view and a new temporary folder.
 * cleanup checks the boxes and dialogs through VERIFY_BOXES_DONE and allAnswered, then releases
 * the view before the doubles it was built from. Files are written straight into the folder,
 * either to give a command something to open or to change a saved file behind the note's back.
 */
#include "doubles/FakeNoteView.h"
#include "doubles/PlatformDoubles.h"
#include "doubles/TestMain.h"
#include "notes/FileCommands.h"
#include "notes/NoteFile.h"

#include <QFile>
#include <QTemporaryDir>

// The file commands on a view of a note window, without the window: what
// they read from and leave in the view (title, caption, IsSaved, the common
// dialog's file, the stamp) and what they tell it (the note kept in a file).
// Every route to them through the window is tested with the window.
class TestFileCommandView : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformDoubles> t;
    std::unique_ptr<FakeNoteView> note;
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // A file that cannot be opened reads as "<missing>", so comparing it with the expected
        // contents fails instead of matching an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init()
    {
        t = std::make_unique<PlatformDoubles>();
        note = std::make_unique<FakeNoteView>(t->dialogs);
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->boxes);
        QVERIFY(t->dialogs.allAnswered());
        // The view is built from t->dialogs, so it goes before t.
        note.reset();
        t.reset();
    }

    void openSetsTheViewByKind_data();
    void openSetsTheViewByKind();
    void saveWritesStampsAndTellsTheView();
    void failedSaveLeavesTheViewAsItWas();
};

void TestFileCommandView::openSetsTheViewByKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title"); // null: the title stays
    QTest::addColumn<bool>("isSaved");
    QTest::newRow("own kind") << "shopping.slg"
                              << "shopping" << true;
    QTest::newRow("second own kind, capitals") << "list.SLT"
                                               << "list" << true;
    QTest::newRow("RTF of another program") << "letter.rtf"
                                            << "letter" << false;
    QTest::newRow("plain text") << "todo.txt"
                                << "todo" << false;
    // With no extension the note title stays "Earlier", yet the caption checked below turns to
    // "Untitled - Scrivlet Gold".
    QTest::newRow("name too short for a title") << "abc" << QString() << false;
}

void TestFileCommandView::openSetsTheViewByKind()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(bool, isSaved);
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Every row writes the same RTF bytes whatever the extension, and every row expects the
        // box to read "opened", so the kind decides only the title and IsSaved.
        f.write("{\\rtf1 opened}");
    }
    note->program.NoteTitle = QStringLiteral("Earlier");
    // IsSaved starts at the opposite of the expected value, so the check at the end proves OpenRTF
    // sets it.
    note->program.IsSaved = !isSaved;
    t->dialogs.openAnswers.enqueue(path(name));

    notes::OpenRTF(t->platform, *note);

    QCOMPARE(note->box.Text(), QStringLiteral("opened"));
    QCOMPARE(note->dialog.FileName, path(name));
    QCOMPARE(note->stamp.path(), path(name));
    QVERIFY(!note->stamp.changedOnDisk());
    // For "shopping.slg" the title becomes "shopping" and the caption "shopping - Scrivlet Gold";
    // for "abc" the title stays "Earlier".
    QCOMPARE(note->program.NoteTitle, title.isNull() ? QStringLiteral("Earlier") : title);
    QCOMPARE(note->title, title.isNull() ? QStringLiteral("Untitled - Scrivlet Gold")
                                         : title + QStringLiteral(" - Scrivlet Gold"));
    QCOMPARE(note->program.IsSaved, isSaved);
    // Opening a file does not count as keeping the note in one.
    QCOMPARE(note->notesOnDisk, 0);
}

void TestFileCommandView::saveWritesStampsAndTellsTheView()
{
    note->box.setText(QStringLiteral("milk"));
    note->program.NoteTitle = QStringLiteral("shopping");
    t->dialogs.saveAnswers.enqueue(path(QStringLiteral("shopping.slg")));

    QVERIFY(notes::SaveNote(t->platform, *note));
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(note->program.IsSaved, true);
    QCOMPARE(note->notesOnDisk, 1);
    QCOMPARE(note->stamp.path(), path(QStringLiteral("shopping.slg")));

    // Saved again, to the same file without asking; another program's
    // change to the file is asked about first, and No goes to the dialog.
    note->box.setText(QStringLiteral("milk and bread"));
    QVERIFY(notes::SaveNote(t->platform, *note));
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(note->notesOnDisk, 2);
    RichTextBox check;
    // A separate box reads the file, so this checks the bytes on disk rather than the view.
    QVERIFY(notes::LoadFile(check, path(QStringLiteral("shopping.slg"))));
    QCOMPARE(check.Text(), QStringLiteral("milk and bread"));

    {
        QFile f(path(QStringLiteral("shopping.slg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 someone else's}");
    }
    t->boxes.answer(mb::No);
    // The empty answer cancels the save dialog that follows the No, so SaveNote returns false and
    // the other program's bytes stay in the file.
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    QVERIFY(!notes::SaveNote(t->platform, *note));
    QCOMPARE(t->boxes.shown.size(), 1);
    QCOMPARE(t->boxes.shown[0].icon(), mb::Exclamation);
    QCOMPARE(bytesOf(path(QStringLiteral("shopping.slg"))), QByteArray("{\\rtf1 someone else's}"));
    QCOMPARE(note->notesOnDisk, 2);
    QCOMPARE(note->program.IsSaved, false);
}

void TestFileCommandView::failedSaveLeavesTheViewAsItWas()
{
    note->box.setText(QStringLiteral("keep me"));
    note->program.NoteTitle = QStringLiteral("note");
    note->dialog.FileName = QStringLiteral("/earlier/note.slg");
    note->dialog.FileTitle = QStringLiteral("note.slg");
    // The folder does not exist, so the write fails and the critical box that follows is answered
    // OK.
    t->dialogs.saveAnswers.enqueue(path(QStringLiteral("no such folder/note.slg")));
    t->boxes.answer(mb::OK);

    notes::SaveAs(t->platform, *note);

    QCOMPARE(t->boxes.shown.size(), 1);
    QCOMPARE(t->boxes.shown[0].shownTitle(), QStringLiteral("Save Note"));
    QCOMPARE(t->boxes.shown[0].icon(), mb::Critical);
    // After the failed write the dialog's FileName and FileTitle keep their earlier values, the
    // stamp is never taken and the view is not told of a saved note.
    QCOMPARE(note->dialog.FileName, QStringLiteral("/earlier/note.slg"));
    QCOMPARE(note->dialog.FileTitle, QStringLiteral("note.slg"));
    QCOMPARE(note->box.Text(), QStringLiteral("keep me"));
    QCOMPARE(note->notesOnDisk, 0);
    QVERIFY(!note->stamp.isTaken());
}

SCRIVLET_TEST_MAIN(TestFileCommandView)
#include "tst_filecommandview.moc"
