#include "app/NoteRecovery.h"
#include "app/SessionEnd.h"
#include "app/SettingsKeys.h"
#include "app/nameNote.h"
#include "app/startup.h"
#include "doubles/TestMain.h"
#include "doubles/WindowDriver.h"
#include "notes/NoteFile.h"
#include "notes/RecoveryCopy.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <csignal>

// The recovery copy of an unsaved note, through the real windows on the
// platform doubles: when it is written and when it goes, that one program
// never takes another running program's copy, the question at the next
// start, and the endings: signals and log-off.
namespace {

// One running program on doubles of its own, whose copies live in `folder`,
// shared by every program of a test as they would share a home.
struct Run : WindowDriver
{
    explicit Run(const QString &folder)
        : WindowDriver(ProgramInfo{.folder = QStringLiteral("/opt/scrivlet"), .recoveryFolder = folder})
    { }

    NoteRecovery &recovery() { return *program.recovery(); }
    QString copy() { return recovery().copyPath(); }

    // The main window with a note titled `title`, as the welcome dialog's OK
    // leaves it.
    scrivlet &openWindow(const QString &title = QStringLiteral("Groceries")) { return showNoteWindow(title); }
};

// Types `text` at the end of the note, the last word bold.
void typeNote(scrivlet &w, const QString &text = QStringLiteral("Milk and bread"))
{
    QTextCursor c = w.qtext->textCursor();
    c.movePosition(QTextCursor::End);
    w.qtext->setTextCursor(c);
    QTest::keyClicks(w.qtext, text);
    const int word = int(text.lastIndexOf(QLatin1Char(' '))) + 1;
    w.qtext->setSelStart(w.qtext->Text().size() - (text.size() - word));
    w.qtext->setSelLength(int(text.size()) - word);
    w.qtext->setSelBold(true);
    w.qtext->setSelStart(w.qtext->Text().size());
}

struct Copy
{
    bool ok = false;
    notes::RecoveryInfo info;
    QString text;
    bool lastWordBold = false;
};

Copy readCopy(const QString &path)
{
    Copy c;
    QTextDocument doc;
    c.ok = notes::readRecoveryCopy(path, doc, &c.info);
    c.text = doc.toPlainText();
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    c.lastWordBold = cursor.charFormat().fontWeight() == QFont::Bold;
    return c;
}

// A copy left by a program that is gone: its lock names a process that
// does not exist.
QString leaveCopy(const QString &folder, const QString &name, const QString &title, const QDateTime &time,
                  const QString &text = QStringLiteral("left behind"))
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".recovery"));
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(text.left(text.indexOf(QLatin1Char(' ')) + 1));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(text.mid(text.indexOf(QLatin1Char(' ')) + 1), bold);
    notes::writeRecoveryCopy(path, doc, {title, QStringLiteral("/home/ann/groceries.slg"), time});
    QFile lock(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock.open(QIODevice::WriteOnly);
    lock.write("2147480000\nscrivlet-gold\n\n");
    return path;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

const QDateTime kEarly(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
const QDateTime kLate(QDate(2026, 12, 12), QTime(23, 30), Qt::UTC);

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_folder;

private slots:
    void init()
    {
        m_folder = m_home.filePath(QStringLiteral("recovery-%1").arg(QTest::currentTestFunction()))
                   + QString::fromLatin1(QTest::currentDataTag());
    }

    void defaultFolderFollowsXdgState();
    void copyFollowsTheNoteAfterAPause();
    void copyKeepsListsAndTables();
    void typingDuringASnapshotStartsItAgain();
    void copyGoesWithTheChanges_data();
    void copyGoesWithTheChanges();
    void unsavedNoteOutlivesTheProgram();
    void runningProgramsCopyIsNeverTaken();
    void newestCopyIsOfferedFirst();
    void startupOffer_data();
    void startupOffer();
    void logOff_data();
    void logOff();
    void signalKeepsTheNote_data();
    void signalKeepsTheNote();
};

void TestRecovery::defaultFolderFollowsXdgState()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/state-of-ann");
    QCOMPARE(NoteRecovery::defaultFolder(), QStringLiteral("/var/state-of-ann/scrivlet-gold/recovery"));
    qputenv("XDG_STATE_HOME", "relative/ignored");
    QCOMPARE(NoteRecovery::defaultFolder(),
             QDir::homePath() + QStringLiteral("/.local/state/scrivlet-gold/recovery"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(NoteRecovery::defaultFolder(),
             QDir::homePath() + QStringLiteral("/.local/state/scrivlet-gold/recovery"));
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

void TestRecovery::copyFollowsTheNoteAfterAPause()
{
    Run run(m_folder);
    run.recovery().setDelay(40);
    scrivlet &w = run.openWindow();
    QTest::qWait(120);
    QVERIFY2(!QFile::exists(run.copy()), "an empty note has nothing to keep");

    typeNote(w);
    QTRY_VERIFY(QFile::exists(run.copy()));
    run.recovery().waitIdle();
    Copy c = readCopy(run.copy());
    QVERIFY(c.ok);
    QCOMPARE(c.text, QStringLiteral("Milk and bread"));
    QVERIFY(c.lastWordBold);
    QCOMPARE(c.info.title, QStringLiteral("Groceries"));
    QCOMPARE(c.info.path, QString());
    QVERIFY(qAbs(c.info.time.secsTo(QDateTime::currentDateTimeUtc())) < 60);

    // Later typing reaches the copy too, without a save.
    typeNote(w, QStringLiteral(" and eggs"));
    QTRY_COMPARE(readCopy(run.copy()).text, QStringLiteral("Milk and bread and eggs"));
    VERIFY_BOXES_DONE(run.boxes);
}

// A note of another program with a bulleted list and a table, typed on: the
// copy is made off the user-interface thread from a snapshot, and must come
// back with both (the program once crashed making it).
void TestRecovery::copyKeepsListsAndTables()
{
    Run run(m_folder);
    run.recovery().setDelay(40);
    scrivlet &w = run.openWindow();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.rtf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid7{\\listlevel"
                "\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\u8226 ?;}"
                "{\\levelnumbers;}\\fi-360\\li720}{\\listname ;}\\listid1}}{\\*\\listoverridetable"
                "{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\pard\\ls1 milk\\par eggs\\par\\pard"
                "\\trowd\\cellx2000\\cellx4000\\intbl bread\\cell butter\\cell\\row\\pard done\\par}");
    }
    QVERIFY(notes::LoadFile(*w.qtext, file));
    typeNote(w, QStringLiteral(" and tea"));
    QTRY_VERIFY(QFile::exists(run.copy()));
    run.recovery().waitIdle();

    QTextDocument doc;
    QVERIFY(notes::readRecoveryCopy(run.copy(), doc));
    QVERIFY(doc.toPlainText().contains(QStringLiteral("done and tea")));
    const QTextList *list = doc.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
    const auto *table = qobject_cast<QTextTable *>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("butter"));
    VERIFY_BOXES_DONE(run.boxes);
}

// A large note's snapshot is taken in slices with events between them; a
// keystroke in between drops it, and the copy that lands holds the latest
// text, never the one from before the keystroke.
void TestRecovery::typingDuringASnapshotStartsItAgain()
{
    Run run(m_folder);
    scrivlet &w = run.openWindow();
    QTextDocument *big = w.qtext->createNoteDocument();
    QTextCursor c(big);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 30000; ++i) {
        c.insertText(QStringLiteral("word %1 ").arg(i), i % 3 ? QTextCharFormat() : bold);
        if (i % 20 == 19)
            c.insertBlock();
    }
    w.qtext->replaceDocument(big);
    w.qtext->moveCursor(QTextCursor::End);
    run.recovery().setDelay(0);
    QTest::keyClicks(w.qtext, QStringLiteral("first"));
    // The pause timer fires and the first slices are taken...
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(run.copy()));
    // ...and the note changes before the snapshot is done.
    run.recovery().setDelay(20);
    QTest::keyClicks(w.qtext, QStringLiteral(" second"));
    QTRY_VERIFY(QFile::exists(run.copy()));
    run.recovery().waitIdle();
    QTest::qWait(100);
    run.recovery().waitIdle();
    QVERIFY(readCopy(run.copy()).text.endsWith(QStringLiteral("first second")));
    run.program.noteOnDisk();
    w.qtext->setText(QString());
}

void TestRecovery::copyGoesWithTheChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "save";
    QTest::newRow("saved at the closing question") << "close-yes";
    QTest::newRow("discarded at the closing question") << "close-no";
    QTest::newRow("another file opened") << "open";
    QTest::newRow("note emptied") << "empty";
}

void TestRecovery::copyGoesWithTheChanges()
{
    QFETCH(QString, how);
    const QString saved = m_home.filePath(QStringLiteral("saved-%1.slg").arg(how));
    {
        QFile other(m_home.filePath(QStringLiteral("other.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("another note\n");
    }
    Run run(m_folder);
    run.recovery().setDelay(20);
    scrivlet &w = run.openWindow();
    typeNote(w);
    QTRY_VERIFY(QFile::exists(run.copy()));

    if (how == QLatin1String("save")) {
        run.dialogs.saveAnswers << saved;
        w.mnufilesave_Click();
        QVERIFY(QFile::exists(saved));
    } else if (how == QLatin1String("close-yes")) {
        run.boxes.answer(mb::Yes);
        run.dialogs.saveAnswers << saved;
        QVERIFY(w.close());
        QVERIFY(QFile::exists(saved));
    } else if (how == QLatin1String("close-no")) {
        run.boxes.answer(mb::No);
        QVERIFY(w.close());
    } else if (how == QLatin1String("open")) {
        run.boxes.answer(mb::No); // save first? No
        run.dialogs.openAnswers << m_home.filePath(QStringLiteral("other.txt"));
        w.mnufileopen_Click();
        QCOMPARE(w.qtext->Text(), QStringLiteral("another note\r\n"));
    } else {
        w.qtext->setText(QString());
    }
    QTRY_VERIFY(!QFile::exists(run.copy()));
    // Nothing brings it back while the note stays as it is.
    QTest::qWait(80);
    QVERIFY(!QFile::exists(run.copy()));
    VERIFY_ALL_ANSWERED(run);
}

// The program ends without its windows' questions (a signal's quit, the
// welcome dialog's quit over a note kept open): the copy is brought up to
// date on the way out and stays, and only the lock goes.
void TestRecovery::unsavedNoteOutlivesTheProgram()
{
    QString copy;
    {
        Run run(m_folder);
        run.recovery().setDelay(60'000);
        typeNote(run.openWindow(QStringLiteral("Letter")));
        copy = run.copy();
        QVERIFY(!QFile::exists(copy));
    }
    QCOMPARE(filesIn(m_folder), QStringList{QFileInfo(copy).fileName()});
    const Copy c = readCopy(copy);
    QCOMPARE(c.text, QStringLiteral("Milk and bread"));
    QCOMPARE(c.info.title, QStringLiteral("Letter"));

    // A program that ends with nothing unsaved leaves nothing behind.
    {
        Run later(m_folder);
        std::optional<NoteRecovery::Leftover> left = later.recovery().newestLeftover();
        QVERIFY(left);
        left->remove();
        left.reset();
        scrivlet &w = later.openWindow();
        typeNote(w);
        later.dialogs.saveAnswers << m_home.filePath(QStringLiteral("letter.slg"));
        w.mnufilesave_Click();
        later.recovery().waitIdle();
        QCOMPARE(filesIn(m_folder).size(), 1); // this program's lock
    }
    QCOMPARE(filesIn(m_folder), QStringList());
}

void TestRecovery::runningProgramsCopyIsNeverTaken()
{
    auto first = std::make_unique<Run>(m_folder);
    scrivlet &w = first->openWindow(QStringLiteral("First"));
    typeNote(w);
    first->recovery().flush();
    QVERIFY(QFile::exists(first->copy()));

    // A second program started beside it: no question, the copy stays.
    Run second(m_folder);
    QVERIFY(!second.recovery().newestLeftover());
    Main(second.program);
    QVERIFY(second.boxes.shown.isEmpty());
    QVERIFY(QFile::exists(first->copy()));
    QVERIFY(second.copy() != first->copy());

    // Once the first has gone, its copy is there to be taken.
    const QString firstCopy = first->copy();
    first.reset();
    const std::optional<NoteRecovery::Leftover> left = second.recovery().newestLeftover();
    QVERIFY(left);
    QCOMPARE(left->path, firstCopy);
    QCOMPARE(left->info.title, QStringLiteral("First"));
    // While this program holds it, a third does not see it either.
    Run third(m_folder);
    QVERIFY(!third.recovery().newestLeftover());
}

void TestRecovery::newestCopyIsOfferedFirst()
{
    QDir().mkpath(m_folder);
    const QString early = leaveCopy(m_folder, QStringLiteral("100-a"), QStringLiteral("Early"), kEarly);
    const QString late = leaveCopy(m_folder, QStringLiteral("200-b"), QStringLiteral("Late"), kLate);
    const QString middle = leaveCopy(m_folder, QStringLiteral("300-c"), QStringLiteral("Middle"),
                                     kEarly.addDays(3));
    const QStringList expected{QStringLiteral("Late"), QStringLiteral("Middle"), QStringLiteral("Early")};
    QStringList offered;
    for (int start = 0; start < 3; ++start) {
        Run run(m_folder);
        run.boxes.answer(mb::No);
        Main(run.program);
        QCOMPARE(run.boxes.shown.size(), 1);
        const QString prompt = run.boxes.shown[0].prompt;
        offered << prompt.section(QLatin1Char('"'), 1, 1);
        // The others wait for later starts.
        QCOMPARE(QFile::exists(early), start < 2);
        QCOMPARE(QFile::exists(middle), start < 1);
        QVERIFY(!QFile::exists(late));
        VERIFY_BOXES_DONE(run.boxes);
    }
    QCOMPARE(offered, expected);
    Run last(m_folder);
    Main(last.program);
    QVERIFY(last.boxes.shown.isEmpty());
}

void TestRecovery::startupOffer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("Yes") << mb::Yes << "Groceries";
    QTest::newRow("No") << mb::No << "Groceries";
    QTest::newRow("Yes, a title with quotes") << mb::Yes << "The \"big\" plan";
}

void TestRecovery::startupOffer()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QDir().mkpath(m_folder);
    const QString left = leaveCopy(m_folder, QStringLiteral("4242-dead"), title, kLate,
                                   QStringLiteral("Milk bread"));
    Run run(m_folder);
    run.boxes.answer(answer);
    Main(run.program);

    run.verifyBoxes({{QStringLiteral("The note \"%1\" was not saved when Scrivlet Gold last ended.\r\n\r\n"
                                     "Do you want to recover it?")
                          .arg(title),
                      QStringLiteral("Recover Note"), mb::YesNo | mb::Question}});
    // The marks of every start are left either way.
    QCOMPARE(readSetting(run.settings, keys::IAmHere), QStringLiteral("yes"));
    QVERIFY(!QFile::exists(left));

    if (answer == mb::No) {
        // The ordinary start: with no settings stored, the welcome dialog.
        QVERIFY(run.program.newNoteDialog());
        QVERIFY(!run.loadedNoteWindow());
        QCOMPARE(filesIn(m_folder).size(), 1); // only this program's lock
        return;
    }
    scrivlet *w = run.loadedNoteWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!run.program.newNoteDialog());
    QCOMPARE(w->windowTitle(), title + QStringLiteral(" - Scrivlet Gold"));
    QCOMPARE(run.program.NoteTitle, title);
    QVERIFY(!run.program.IsSaved);
    QCOMPARE(w->qtext->Text(), QStringLiteral("Milk bread"));
    w->qtext->setSelStart(6);
    w->qtext->setSelLength(4);
    QCOMPARE(w->qtext->SelBold(), std::optional<bool>(true));
    w->qtext->setSelStart(0);
    w->qtext->setSelLength(4);
    QCOMPARE(w->qtext->SelBold(), std::optional<bool>(false));
    // The note is safe in this program's own copy before the old one went.
    QCOMPARE(readCopy(run.copy()).text, QStringLiteral("Milk bread"));
    QCOMPARE(readCopy(run.copy()).info.title, title);

    // Save asks for a name, proposing the title.
    run.dialogs.saveAnswers << std::nullopt;
    w->mnufilesave_Click();
    QCOMPARE(run.dialogs.saveRequests.size(), 1);
    QCOMPARE(run.dialogs.saveRequests[0].fileName, title);
    VERIFY_BOXES_DONE(run.boxes);
}

void TestRecovery::logOff_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("saveTo");
    QTest::addColumn<bool>("sessionGoesOn");
    QTest::addColumn<bool>("windowStays");
    QTest::addColumn<bool>("copyStays");
    QTest::newRow("no interaction: the copy") << true << false << 0 << false << true << true << true;
    QTest::newRow("Cancel cancels the log-off")
        << true << true << int(mb::Cancel) << false << false << true << true;
    QTest::newRow("No discards") << true << true << int(mb::No) << false << true << false << false;
    QTest::newRow("Yes saves") << true << true << int(mb::Yes) << true << true << false << false;
    QTest::newRow("Yes, save cancelled") << true << true << int(mb::Yes) << false << false << true << true;
    QTest::newRow("nothing unsaved: no question") << false << true << 0 << false << true << true << false;
}

void TestRecovery::logOff()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, interaction);
    QFETCH(int, answer);
    QFETCH(bool, saveTo);
    QFETCH(bool, sessionGoesOn);
    QFETCH(bool, windowStays);
    QFETCH(bool, copyStays);
    const QString saved = m_home.filePath(QStringLiteral("logoff-%1.slg").arg(QTest::currentDataTag()));
    Run run(m_folder);
    run.recovery().setDelay(60'000);
    SessionEnd session(run.program);
    QPointer<scrivlet> w = &run.openWindow();
    typeNote(*w);
    if (!unsaved) {
        run.dialogs.saveAnswers << saved;
        w->mnufilesave_Click();
    }
    if (answer)
        run.boxes.answer(answer);
    if (answer == mb::Yes)
        run.dialogs.saveAnswers << (saveTo ? std::optional<QString>(saved) : std::nullopt);

    int asked = 0;
    const bool goesOn = session.commitData([&] {
        ++asked;
        return interaction;
    });
    QCOMPARE(goesOn, sessionGoesOn);
    QCOMPARE(asked, unsaved ? 1 : 0);
    QCOMPARE(run.boxes.shown.size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(run.boxes.shown[0].prompt, QStringLiteral("Do you wish to save your changes?"));
        QCOMPARE(run.boxes.shown[0].shownTitle(), QStringLiteral("Save Changes"));
    }
    QTRY_COMPARE(!w.isNull() && w->isVisible(), windowStays);
    run.recovery().waitIdle();
    QCOMPARE(QFile::exists(run.copy()), copyStays);
    if (copyStays)
        QCOMPARE(readCopy(run.copy()).text, QStringLiteral("Milk and bread"));
    VERIFY_ALL_ANSWERED(run);
    if (w) {
        // Leave without the closing question.
        run.program.noteOnDisk();
        w->qtext->setText(QString());
    }
}

void TestRecovery::signalKeepsTheNote_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestRecovery::signalKeepsTheNote()
{
    QFETCH(int, signal);
    QString copy;
    {
        Run run(m_folder);
        run.recovery().setDelay(60'000); // only the signal writes the copy
        SessionEnd session(run.program);
        scrivlet &w = run.openWindow();
        typeNote(w);
        copy = run.copy();
        // The signal comes while the event loop runs, as it would in the
        // program; the loop must end without a question.
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10'000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(QFile::exists(copy));
        QCOMPARE(readCopy(copy).text, QStringLiteral("Milk and bread"));
        QVERIFY(run.boxes.shown.isEmpty());
        // Whatever the windows do on their way down, the copy stays.
        run.boxes.answer(mb::No);
        w.close();
        run.recovery().waitIdle();
        QVERIFY(QFile::exists(copy));
    }
    QVERIFY(QFile::exists(copy));
    const Copy c = readCopy(copy);
    QVERIFY(c.lastWordBold);
    QVERIFY(QFile::remove(copy));
}

SCRIVLET_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
