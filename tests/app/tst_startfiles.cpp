/*
 * Checks what Main does when it is given note paths. The first path is loaded into the note window
 * by the same routine the window's Open uses. Each further path goes to the shell as the sole
 * argument of another copy of the executable set in prepare. A path that cannot be opened yields
 * one critical box, and then the ordinary start (welcome dialog or empty note, chosen by newnote)
 * carries on. Fixtures are written into a temporary directory owned by the test object, and its
 * listing is compared before and after a failed open to show that nothing was written.
 */
#include "app/SettingsKeys.h"
#include "app/nameNote.h"
#include "app/startup.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

// A start with notes named on the command line: the first opens in the note
// window as its Open would open it, the others in copies of the program; a
// note that cannot be opened is reported and the start goes on as usual.
class TestStartFiles : public WindowTest
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes the fixture into the temporary directory and returns its full path. A failed open or
    // a short write aborts the whole run through qFatal, so no test ever reads a partial fixture.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }
    QStringList filesInDir() const
    {
        // Lists files and folders alike, leaving out . and .., so any new entry of either kind
        // changes the result.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    void prepare() override
    {
        // Copies started for further notes are expected under exactly this executable path in
        // furtherNotesStartCopies.
        t->platform.program.executable = QStringLiteral("/opt/scrivlet/scrivlet-gold");
    }

private slots:
    void opensAsOpenDoes_data();
    void opensAsOpenDoes();
    void unopenableIsReportedThenOrdinaryStart_data();
    void unopenableIsReportedThenOrdinaryStart();
    void furtherNotesStartCopies();
    void copyThatCannotStartIsReported();
};

void TestStartFiles::opensAsOpenDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // One small RTF document is shared by four rows. Its two paragraphs come back from Text()
    // joined by CR LF, hence the expected milk\r\neggs.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 milk\\par eggs}";
    QTest::newRow("own note") << "shopping list.slg" << rtf << "shopping list - Scrivlet Gold"
                              << "milk\r\neggs";
    QTest::newRow("second note kind") << "old.slt" << rtf << "old - Scrivlet Gold"
                                      << "milk\r\neggs";
    QTest::newRow("another program's RTF") << "letter.rtf" << rtf << "letter - Scrivlet Gold"
                                           << "milk\r\neggs";
    // Plain text is loaded as it is, so its trailing CR LF survives into Text().
    QTest::newRow("plain text") << "todo.txt" << QByteArray("call Bob\r\n") << "todo - Scrivlet Gold"
                                << "call Bob\r\n";
    // Too short to give a title: loaded, under the default name.
    QTest::newRow("three-letter name") << "abc" << rtf << "Untitled - Scrivlet Gold"
                                       << "milk\r\neggs";
}

// Whatever Open makes of a file (title, caption, whether Save writes back
// to it), a start with that file makes the same: both run one routine.
void TestStartFiles::opensAsOpenDoes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const QString path = write(name, bytes);

    // The welcome dialog is on, and is skipped.
    writeSetting(t->settings, keys::NewNote, QStringLiteral("1"));
    // With a path given, the welcome dialog is not shown, no Open dialog is asked for and no copy
    // is started.
    Main(t->program, {path});
    QVERIFY(!t->program.newNoteDialog());
    scrivlet *w = t->loadedNoteWindow();
    QVERIFY(w && w->isVisible());
    QVERIFY(t->program.NoteWindowLoaded);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->qtext->Text(), text);
    // FileName holds the full path, not only the short name that appears in the caption.
    QCOMPARE(w->CommonDialog1.FileName, path);
    QVERIFY(t->dialogs.openRequests.isEmpty());
    QVERIFY(t->shell.started.isEmpty());

    // The same file through the window's Open, in a program of its own.
    WindowDriver other;
    // newnote 0 makes the second program start straight into an empty note window, so mnufileopen
    // has a window to act on.
    writeSetting(other.settings, keys::NewNote, QStringLiteral("0"));
    Main(other.program);
    // The queued answer is what that program's Open dialog returns, so it opens the same path;
    // allAnswered confirms the dialog was really asked.
    other.dialogs.openAnswers.enqueue(path);
    other.trigger("mnufileopen");
    QVERIFY(other.dialogs.allAnswered());
    // The two programs are compared with each other rather than with fixed values, which ties the
    // start path to Open itself.
    QCOMPARE(t->program.NoteTitle, other.program.NoteTitle);
    QCOMPARE(w->windowTitle(), other.loadedNoteWindow()->windowTitle());
    QCOMPARE(t->program.IsSaved, other.program.IsSaved);
    QCOMPARE(w->qtext->Text(), other.loadedNoteWindow()->qtext->Text());
}

void TestStartFiles::unopenableIsReportedThenOrdinaryStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("newnote");
    QTest::addColumn<QString>("reason");
    // Each row names the fixture to build, the newnote setting, and text that must appear in the
    // box; the match ignores case.
    QTest::newRow("missing, welcome dialog") << "missing"
                                             << "1"
                                             << "No such file or directory";
    QTest::newRow("missing, empty note") << "missing"
                                         << "0"
                                         << "No such file or directory";
    QTest::newRow("a folder") << "folder"
                              << "1"
                              << "Is a directory";
    QTest::newRow("not readable") << "unreadable"
                                  << "1"
                                  << "Permission denied";
    QTest::newRow("not a document we read") << "refused"
                                            << "0"
                                            << "not an RTF document";
}

void TestStartFiles::unopenableIsReportedThenOrdinaryStart()
{
    QFETCH(QString, kind);
    QFETCH(QString, newnote);
    QFETCH(QString, reason);
    // A missing file is the default case: gone.slg is never written, and only the other kinds
    // replace the path.
    QString path = dir.filePath(QStringLiteral("gone.slg"));
    if (kind == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("box.slg"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("box.slg")));
    } else if (kind == QLatin1String("unreadable")) {
        // Root is not held back by permission bits, so the file would open and the row would check
        // nothing.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        path = write(QStringLiteral("locked.slg"), "{\\rtf1 secret}");
        // Leaving only the owner-write bit removes read access while the file still exists.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else if (kind == QLatin1String("refused")) {
        // The header differs from the \rtf1 used by the readable fixtures, so the file can be read
        // but the row expects it to be refused as a document.
        path = write(QStringLiteral("odd.slg"), "{\\rtfx not quite}");
    }
    const QStringList before = filesInDir();
    writeSetting(t->settings, keys::NewNote, newnote);
    // A distinct DTitle lets the empty-note branch show that the ordinary start used the stored
    // default name.
    writeSetting(t->settings, keys::DTitle, QStringLiteral("Jottings"));
    t->boxes.answer(mb::OK);
    bool ordinaryStartBeforeBox = false;
    // The hook runs as the box appears. If a welcome dialog or note window already existed by
    // then, the ordinary start came before the report rather than after it.
    t->boxes.onNextBox([&] { ordinaryStartBeforeBox = t->program.newNoteDialog() || t->loadedNoteWindow(); });

    Main(t->program, {path});

    QCOMPARE(t->boxes.shown.size(), 1);
    const auto &box = t->boxes.shown.first();
    // The prompt starts with the quoted path and a blank line, followed by the reason for the
    // failed open.
    QVERIFY2(
        box.prompt.startsWith(QStringLiteral("The note could not be opened from \"%1\".\r\n\r\n").arg(path)),
        qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(reason, Qt::CaseInsensitive), qPrintable(box.prompt));
    QCOMPARE(box.style, mb::OKOnly | mb::Critical);
    QCOMPARE(box.shownTitle(), QStringLiteral("Open Note"));
    QVERIFY(!ordinaryStartBeforeBox);
    // A failed open leaves the note marked as not saved.
    QVERIFY(!t->program.IsSaved);

    if (newnote == QLatin1String("1")) {
        QVERIFY(t->program.newNoteDialog() && t->program.newNoteDialog()->isVisible());
        QVERIFY(!t->loadedNoteWindow());
        QVERIFY(!t->program.NoteWindowLoaded);
    } else {
        QVERIFY(!t->program.newNoteDialog());
        QVERIFY(t->loadedNoteWindow());
        QCOMPARE(t->loadedNoteWindow()->windowTitle(), QStringLiteral("Jottings - Scrivlet Gold"));
        QVERIFY(t->loadedNoteWindow()->qtext->Text().isEmpty());
        QVERIFY(t->loadedNoteWindow()->CommonDialog1.FileName.isEmpty());
    }
    // Nothing was written next to it, nor in its place.
    QCOMPARE(filesInDir(), before);
    QVERIFY(t->shell.started.isEmpty());
}

void TestStartFiles::furtherNotesStartCopies()
{
    const QString first = write(QStringLiteral("first.slg"), "{\\rtf1 one}");
    const QString second = write(QStringLiteral("second.slg"), "{\\rtf1 two}");
    // Each copy reports its own note's trouble, so a missing one is passed on.
    const QString third = dir.filePath(QStringLiteral("not here.txt"));
    // Only the first path is loaded here. The second and third are each passed, in order, as the
    // only argument to a new copy; the third is passed on without being checked, even though it
    // does not exist.
    Main(t->program, {first, second, third});
    QCOMPARE(t->loadedNoteWindow()->windowTitle(), QStringLiteral("first - Scrivlet Gold"));
    QCOMPARE(t->loadedNoteWindow()->qtext->Text(), QStringLiteral("one"));
    const QList<QPair<QString, QStringList>> expected{
        {QStringLiteral("/opt/scrivlet/scrivlet-gold"), {second}},
        {QStringLiteral("/opt/scrivlet/scrivlet-gold"), {third}}};
    QCOMPARE(t->shell.started, expected);
}

void TestStartFiles::copyThatCannotStartIsReported()
{
    const QString first = dir.filePath(QStringLiteral("missing.slg"));
    const QString second = write(QStringLiteral("second.slg"), "{\\rtf1 two}");
    // Every shell start fails, so the copy for the second note cannot be launched and has to be
    // reported by this program.
    t->shell.startResult = false;
    writeSetting(t->settings, keys::NewNote, QStringLiteral("1"));
    t->answerBoxes({mb::OK, mb::OK});
    Main(t->program, {first, second});
    // The failed attempt is still recorded once.
    QCOMPARE(t->shell.started.size(), 1);
    // The box for the second note comes before the box for the missing first note, so further
    // notes are dispatched before the first note's own failure is reported.
    QCOMPARE(t->boxes.shown.size(), 2);
    QVERIFY(t->boxes.shown[0].prompt.startsWith(
        QStringLiteral("The note could not be opened from \"%1\".").arg(second)));
    QVERIFY(t->boxes.shown[1].prompt.startsWith(
        QStringLiteral("The note could not be opened from \"%1\".").arg(first)));
    QVERIFY(t->program.newNoteDialog());
}

SCRIVLET_TEST_MAIN(TestStartFiles)
#include "tst_startfiles.moc"
