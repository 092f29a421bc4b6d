/*
 * Tests the note window's file commands (New, Close, Open, Save, Save As), the welcome dialog's
 * Open and the selection cipher against real files in a temporary folder. The WindowTest fixture
 * `t` supplies the program state, and it answers file dialogs and message boxes from queues while
 * recording each request and each box shown. Each test queues its answers before the command that
 * uses them, runs the command through a menu name, a button or a toolbar key, and then checks the
 * text, the title, IsSaved, CommonDialog1.FileName and the bytes on disk. The helpers make note
 * files with the program's own writer, make raw files the way another program would, and read them
 * back. FileSizeLimit stands in for a full disk by capping file size for one scope.
 */
#include "app/nameNote.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"

#include "notes/CodePage.h"
#include "notes/NoteFile.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <csignal>
#include <sys/resource.h>

namespace {
// Caps the size of every file the process writes while it lives, as a full
// disk would; writing past the cap fails with EFBIG instead of a signal.
class FileSizeLimit
{
public:
    // Takes the cap in bytes. The hard limit is left alone, so the destructor can raise the soft
    // limit back without privilege.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Saves the whole current limit before anything changes, so the destructor can restore it
        // exactly.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // The signal is ignored before the limit is lowered. In the other order, a write between
        // the two calls that crossed the cap would get the default SIGXFSZ action, which ends the
        // process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = m_saved;
        // Only the soft limit drops. For example, with a 300-byte note file the test passes 316,
        // and any write past byte 316 of any file fails.
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    // Undoes the constructor in reverse order: the limit is lifted first and only then is the old
    // handler put back, so no write can hit the cap while SIGXFSZ has its default action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the saved limit and handler a second time when it is destroyed.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    // Limit in force before construction, both soft and hard values.
    rlimit m_saved{};
    // Whatever std::signal returned for SIGXFSZ, handed back to it in the destructor.
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

// The file commands of the note window (New, Close, Open, Save, Save As), the
// welcome dialog's Open, and the selection cipher, with real files in a
// temporary folder and the file dialogs answered from queues.
class TestFileCommands : public WindowTest
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // Pipe-separated description|pattern pairs that the program passes to its dialogs. The tests
    // compare them character for character with the recorded requests, so a change to the
    // program's filter text must be made here as well.
    const QString openFilter = QStringLiteral(
        "Scrivlet Gold Files (*.slg)|*.slg|Scrivlets (*.slt)|*.slt|Ritch Text Format (*.rtf)|*.rtf |Text Files (.*txt)|*.txt");
    // Filter used by Save, and by every Save that asks for a name after opening a file of another
    // kind.
    const QString saveFilter = QStringLiteral("Scrivlet Gold Files (*.slg)|*.slg");
    const QString saveAsFilter = QStringLiteral("Scrivlet Gold Files (*.slg)|*.slg|Scrivlets (*.slt)|*.slt");

    // Valid only after prepare() has made `dir`.
    QString path(const QString &name) const { return dir->filePath(name); }
    // A path no save can write to: its folder does not exist.
    QString unwritable() const { return dir->filePath(QStringLiteral("missing/note.slg")); }

    // A note file as the program writes it.
    QString noteFile(const QString &name, const QString &text)
    {
        // Written by the program's own SaveFile, so the file has exactly the form Open expects.
        RichTextBox box;
        box.setText(text);
        QString error;
        const QString p = path(name);
        // A failed write only warns. The test that relies on the file then fails on its content,
        // and the warning gives the reason.
        if (!notes::SaveFile(box, p, &error))
            qWarning("could not make %s: %s", qPrintable(p), qPrintable(error));
        // Returns the path even when the write failed.
        return p;
    }
    // A file as another program wrote it.
    QString plainFile(const QString &name, const QByteArray &bytes)
    {
        // The bytes go to disk unchanged, with no conversion of line endings or encoding.
        const QString p = path(name);
        QFile f(p);
        // A short write counts as a failure too.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qWarning("could not make %s", qPrintable(p));
        return p;
    }
    // The text of a note file, as the program reads it back.
    static QString textOf(const QString &file)
    {
        // A fresh box, so nothing left from the window under test affects the reading.
        RichTextBox box;
        // The placeholder makes a failed read show up as a clear mismatch, not as an empty note.
        return notes::LoadFile(box, file) ? box.Text() : QStringLiteral("<unreadable>");
    }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // An empty array on failure, so a compare against any expected bytes fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Calls OpenRTF directly with the answer already queued. Callers use a fresh window or empty
    // the note first and queue no box answer, so no question about saving first is expected.
    void openFile(scrivlet &w, const QString &file)
    {
        // Queued before the call because the fake dialog takes its answer when OpenRTF asks.
        t->dialogs.openAnswers.enqueue(file);
        w.OpenRTF();
    }
    // Queues the answers to a save that does not happen: its dialog
    // cancelled, or a file that cannot be written and OK to the report.
    void saveWillNotHappen(bool writeFails)
    {
        // A failing write takes two answers: a path whose folder is missing for the Save dialog,
        // then OK for the critical box that reports the failure.
        if (writeFails) {
            t->dialogs.saveAnswers.enqueue(unwritable());
            t->boxes.answer(mb::OK);
        } else {
            // nullopt is what the fake dialog returns for Cancel.
            t->dialogs.saveAnswers.enqueue(std::nullopt);
        }
    }
    // Checks the one box shown: a critical report naming `file`.
    void verifyWriteFailureReported(const QString &file)
    {
        // Exactly one box. Callers reset the record when earlier steps have shown boxes.
        QCOMPARE(t->boxes.shown.size(), 1);
        const auto &box = t->boxes.shown.first();
        QCOMPARE(box.buttons(), mb::OKOnly);
        QCOMPARE(box.icon(), mb::Critical);
        // The prompt shows the path with native separators, so the search uses that form.
        QVERIFY2(box.prompt.contains(QDir::toNativeSeparators(file)), qPrintable(box.prompt));
        // The system's reason follows the file's name.
        const QString reason =
            box.prompt.mid(box.prompt.indexOf(QDir::toNativeSeparators(file)) + file.size()).trimmed();
        // More than three characters after the name shows that a system message follows, without
        // fixing its wording.
        QVERIFY2(reason.size() > 3, qPrintable(box.prompt));
    }

    // Runs before each test. Replacing the pointer destroys the previous QTemporaryDir, which
    // removes that folder and everything in it.
    void prepare() override
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

private slots:
    // Each slot ending in _data adds rows, and QtTest runs the slot of the same name once per row.
    void isSavedFollowsEveryCommand_data();
    void isSavedFollowsEveryCommand();
    void dialogsGetFiltersAndProposedNames();
    void fileCommandsKeepTheFontCommandsTitleAndFlags();
    void openSetsTitleFromFileName_data();
    void openSetsTitleFromFileName();
    void openAsksToSaveANoteWithText_data();
    void openAsksToSaveANoteWithText();
    void openStopsWhenSaveFirstDoesNotComplete_data();
    void openStopsWhenSaveFirstDoesNotComplete();
    void firstSaveProposesTitleSecondWritesWithoutDialog();
    void saveAsWritesACopyAndLeavesIsSaved();
    void everyKindIsTheSameRtf();
    void nameWithoutExtensionIsSavedBare();
    void entriesReachTheirCommands();

    // Faults the commands must not have.
    void closingYesKeepsNoteWhenSaveDoesNotHappen_data();
    void closingYesKeepsNoteWhenSaveDoesNotHappen();
    void openCancelChangesNothing_data();
    void openCancelChangesNothing();
    void failedWriteIsReportedAndNoteStays_data();
    void failedWriteIsReportedAndNoteStays();
    void failedWriteKeepsTheOldFile();
    void cancelledSaveAsKeepsEarlierFile_data();
    void cancelledSaveAsKeepsEarlierFile();
    void saveWithNoPathLeftAsksForOne();
    void foreignFilesAreNeverWritten_data();
    void foreignFilesAreNeverWritten();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void failedWelcomeOpenKeepsTheSavedFile();
    void changedFileAsksBeforeSave_data();
    void changedFileAsksBeforeSave();

    void openFromWelcomeDialog();
    void openFromWelcomeDialogCancelled();
    void welcomeOpenAsksBeforeReplacingANote();
    void newWithTextAndCancelKeepsWindowAndShowsWelcome_data();
    void newWithTextAndCancelKeepsWindowAndShowsWelcome();

    void cipherReplacesSelectionInPlace_data();
    void cipherReplacesSelectionInPlace();
    void cipherRestoresLineBreaks();
    void cipherKeepsTableCellsAndListLabels();
    void cipherKeepsPictures();
    void cipherRestoresEverySelection_data();
    void cipherRestoresEverySelection();
    void encipheredNoteSurvivesSaveAndOpen();
};

// Each row runs one command from a known IsSaved and checks where it ends.
void TestFileCommands::isSavedFollowsEveryCommand_data()
{
    // Name of the command, run below by its menu entry or welcome button.
    QTest::addColumn<QString>("command");
    // A word that picks the setup: which dialog answer is queued, which file is offered, and
    // whether the write should fail.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    // Names rows such as "open succeeds from False", so a failing row shows the command, the
    // outcome and the starting IsSaved.
    auto row = [](const char *command, const char *outcome, bool before, bool after) {
        QTest::addRow("%s %s from %s", command, outcome, before ? "True" : "False")
            << QString::fromLatin1(command) << QString::fromLatin1(outcome) << before << after;
    };
    // New and Close drop the note, so IsSaved ends False even from True.
    row("new", "-", true, false);
    row("close", "-", true, false);
    // A successful Open of a note file makes the note saved to that file.
    row("open", "succeeds", false, true);
    // A file of another kind, or one that cannot be read, leaves IsSaved False.
    row("open", "foreign file", true, false);
    row("open", "unreadable", true, false);
    // The file is named "abc", three characters, which is too short to give a title, so the note
    // is not named and IsSaved stays False.
    row("open", "short name", true, false);
    // A cancelled Open keeps whatever IsSaved was, in both directions.
    row("open", "cancelled", true, true);
    row("open", "cancelled", false, false);
    // The welcome Open keeps IsSaved as it was, even when it loads a file.
    row("welcome open", "succeeds", false, false);
    row("welcome open", "succeeds", true, true);
    row("welcome open", "cancelled", true, true);
    // "direct" writes to FileName without a dialog, because IsSaved starts True.
    row("save", "direct", true, true);
    // A direct write that fails clears IsSaved, so the next Save asks for a name.
    row("save", "direct fails", true, false);
    row("save", "dialog", false, true);
    row("save", "dialog cancelled", false, false);
    row("save", "dialog fails", false, false);
    // Save As keeps IsSaved as it was, whether it writes, is cancelled or fails.
    row("save as", "writes", false, false);
    row("save as", "writes", true, true);
    row("save as", "cancelled", true, true);
    row("save as", "cancelled", false, false);
    row("save as", "fails", true, true);
    row("save as", "fails", false, false);
}

// Runs one row of the table above.
void TestFileCommands::isSavedFollowsEveryCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, outcome);
    QFETCH(bool, before);
    QFETCH(bool, after);
    // Made before any window exists. Most rows point FileName at it, and the welcome and Open rows
    // offer it.
    const QString existing = noteFile(QStringLiteral("existing.slg"), QStringLiteral("on disk"));
    // Set before load, and the welcome branch loads no window at all, so IsSaved is the only state
    // under test there.
    t->program.IsSaved = before;

    // The welcome dialog's Open loads the window itself, so this branch skips t->load().
    if (command == QLatin1String("welcome open")) {
        t->dialogs.openAnswers.enqueue(outcome == QLatin1String("succeeds") ? std::optional(existing)
                                                                            : std::nullopt);
        t->welcomeDialog().Open->click();
        QCOMPARE(t->program.IsSaved, after);
        return;
    }

    scrivlet &w = t->load();
    // Gives the direct Save rows a file to write to without a dialog.
    w.CommonDialog1.FileName = existing;
    if (command == QLatin1String("new") || command == QLatin1String("close")) {
        t->trigger(command == QLatin1String("new") ? "mnufilenew" : "mnufilecolose");
    } else if (command == QLatin1String("open")) {
        // The note is empty here, so Open asks no question first and takes only the queued dialog
        // answer.
        if (outcome == QLatin1String("succeeds"))
            t->dialogs.openAnswers.enqueue(existing);
        else if (outcome == QLatin1String("foreign file"))
            t->dialogs.openAnswers.enqueue(plainFile(QStringLiteral("list.txt"), "plain"));
        else if (outcome == QLatin1String("unreadable"))
            t->dialogs.openAnswers.enqueue(path(QStringLiteral("no such note.slg")));
        else if (outcome == QLatin1String("short name"))
            t->dialogs.openAnswers.enqueue(noteFile(QStringLiteral("abc"), QStringLiteral("short")));
        else
            t->dialogs.openAnswers.enqueue(std::nullopt);
        // Only a missing file shows a box: the critical report, answered OK.
        if (outcome == QLatin1String("unreadable"))
            t->boxes.answer(mb::OK);
        t->trigger("mnufileopen");
    } else {
        // The save rows need text to write.
        w.qtext->setText(QStringLiteral("note text"));
        // True for "direct fails", "dialog fails" and both "fails" rows of Save As.
        const bool fails = outcome.endsWith(QLatin1String("fails"));
        // Points the direct write at a folder that does not exist.
        if (outcome == QLatin1String("direct fails"))
            w.CommonDialog1.FileName = unwritable();
        // "direct" queues nothing, since Save must not open a dialog when IsSaved is True and a
        // file is set.
        if (outcome.startsWith(QLatin1String("dialog")) || command == QLatin1String("save as")) {
            // Cancel gives nullopt. Otherwise the dialog gives the unwritable path or a writable
            // one.
            t->dialogs.saveAnswers.enqueue(
                outcome.endsWith(QLatin1String("cancelled"))
                    ? std::nullopt
                    : std::optional(fails ? unwritable() : path(QStringLiteral("chosen.slg"))));
        }
        // The failure report is the only box, answered OK.
        if (fails)
            t->boxes.answer(mb::OK);
        t->trigger(command == QLatin1String("save") ? "mnufilesave" : "mnuSaveAs");
        // Zero boxes on success makes sure a write that worked raised no report.
        QCOMPARE(t->boxes.shown.size(), fails ? 1 : 0);
    }
    QCOMPARE(t->program.IsSaved, after);
}

void TestFileCommands::dialogsGetFiltersAndProposedNames()
{
    // The window is loaded with the title "Groceries", which the save dialogs should propose as
    // the name.
    scrivlet &w = t->load(QStringLiteral("Groceries"));
    w.qtext->setText(QStringLiteral("milk"));
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufilesave");
    // Save and Save As set CancelError before their dialogs, and Open below leaves it False.
    QCOMPARE(w.CommonDialog1.CancelError, true);
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnuSaveAs");
    QCOMPARE(w.CommonDialog1.CancelError, true);
    // The note holds text, so Open first asks whether to save. No goes straight on to the dialog.
    t->boxes.answer(mb::No);
    t->dialogs.openAnswers.enqueue(std::nullopt);
    t->trigger("mnufileopen");
    QCOMPARE(w.CommonDialog1.CancelError, false);

    // Two saves were asked and one open; the question box added no dialog request.
    QCOMPARE(t->dialogs.saveRequests.size(), 2);
    QCOMPARE(t->dialogs.saveRequests[0].filter, saveFilter);
    QCOMPARE(t->dialogs.saveRequests[0].fileName, QStringLiteral("Groceries"));
    QCOMPARE(t->dialogs.saveRequests[1].filter, saveAsFilter);
    QCOMPARE(t->dialogs.saveRequests[1].fileName, QStringLiteral("Groceries"));
    QCOMPARE(t->dialogs.openRequests.size(), 1);
    QCOMPARE(t->dialogs.openRequests[0].filter, openFilter);
    // The cancelled saves left no proposed name behind for Open to show.
    QCOMPARE(t->dialogs.openRequests[0].fileName, QString());

    // Open proposes the note's current file.
    const QString file = noteFile(QStringLiteral("groceries.slg"), QStringLiteral("eggs"));
    // Emptied so that OpenRTF asks nothing before its dialog.
    w.qtext->setText(QString());
    // The first Open loads the file and sets FileName. The second, cancelled, shows which name
    // Open then proposes.
    openFile(w, file);
    t->dialogs.openAnswers.enqueue(std::nullopt);
    w.OpenRTF();
    QCOMPARE(t->dialogs.openRequests.last().fileName, file);
}

void TestFileCommands::fileCommandsKeepTheFontCommandsTitleAndFlags()
{
    // The shared dialog's title, flags and filter index are set by hand, as another command would
    // leave them.
    scrivlet &w = t->load();
    // What the font command leaves in the shared dialog.
    w.CommonDialog1.DialogTitle = QStringLiteral("Font");
    // Used only to check that the value survives unchanged; its bits are not read.
    w.CommonDialog1.Flags = 0x103;
    w.CommonDialog1.FilterIndex = 2;
    t->dialogs.openAnswers.enqueue(std::nullopt);
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufileopen");
    t->trigger("mnuSaveAs");
    // The first Open request and the first Save request must both carry the three values
    // unchanged.
    for (const FileRequest &r : {t->dialogs.openRequests.first(), t->dialogs.saveRequests.first()}) {
        QCOMPARE(r.title, QStringLiteral("Font"));
        QCOMPARE(r.flags, 0x103);
        QCOMPARE(r.filterIndex, 2);
    }
}

// The title is the file name without its last four characters, whatever those are. It is not based
// on the extension.
void TestFileCommands::openSetsTitleFromFileName_data()
{
    QTest::addColumn<QString>("fileName");
    // True only for the two note kinds, in any case.
    QTest::addColumn<bool>("named"); // Save writes back without asking
    QTest::addColumn<QString>("title");
    QTest::newRow("extension dropped") << "shopping list.slg" << true << "shopping list";
    QTest::newRow("second note kind") << "memo.slt" << true << "memo";
    QTest::newRow("kind in capitals") << "MEMO.SLG" << true << "MEMO";
    // Files of other kinds are named from the file but never written back.
    QTest::newRow("no extension loses four letters") << "shopping" << false << "shop";
    QTest::newRow("text file") << "todo.txt" << false << "todo";
    QTest::newRow("rich text file") << "letter.rtf" << false << "letter";
    // "a.sl" has exactly four characters, so the title is empty, yet the file still opens.
    QTest::newRow("four characters give an empty title") << "a.sl" << false << "";
    // "abc" is shorter than four characters: the text loads, but the title stays the loaded
    // window's default "Untitled".
    QTest::newRow("three characters: loaded but not named") << "abc" << false << "Untitled";
    // The emoji is two UTF-16 units, so its name is six units long. Cutting four leaves two,
    // exactly the emoji.
    QTest::newRow("astral letters count as two")
        << QString::fromUtf8("\xF0\x9F\x93\x9D.slg") << true << QString::fromUtf8("\xF0\x9F\x93\x9D");
}

// Opens a file made by noteFile and checks the text, the title, the caption, IsSaved and FileName.
void TestFileCommands::openSetsTitleFromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(bool, named);
    QFETCH(QString, title);
    // Two lines, so the test also checks that CR LF survives writing and reading.
    const QString file = noteFile(fileName, QStringLiteral("first line\r\nsecond line"));
    scrivlet &w = t->load();
    t->dialogs.openAnswers.enqueue(file);
    t->trigger("mnufileopen");
    QCOMPARE(w.qtext->Text(), QStringLiteral("first line\r\nsecond line"));
    QCOMPARE(t->program.NoteTitle, title);
    // The caption is the title followed by the program's fixed suffix, even when the title is
    // empty.
    QCOMPARE(w.windowTitle(), title + QStringLiteral(" - Scrivlet Gold"));
    QCOMPARE(t->program.IsSaved, named);
    // FileName holds the opened file even for kinds that Save will not write back.
    QCOMPARE(w.CommonDialog1.FileName, file);
}

void TestFileCommands::openAsksToSaveANoteWithText_data()
{
    // The answer to "do you want to save first?"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Yes saves, then opens") << mb::Yes << true << true;
    QTest::newRow("No opens") << mb::No << false << true;
    QTest::newRow("Cancel does nothing") << mb::Cancel << false << false;
}

// Clicks the Open command button on a note with text and follows each answer to the question.
void TestFileCommands::openAsksToSaveANoteWithText()
{
    QFETCH(int, answer);
    QFETCH(bool, saves);
    QFETCH(bool, opens);
    // The file Open will load when it goes ahead.
    const QString other = noteFile(QStringLiteral("other.slg"), QStringLiteral("other note"));
    // Where the save-first step writes, if it is answered Yes. It does not exist beforehand.
    const QString mine = path(QStringLiteral("mine.slg"));
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("my note"));
    // Focus is moved away from the text on purpose, so the check after Cancel shows that the
    // command gives focus back to it.
    w.Command2->setFocus();
    t->boxes.answer(answer);
    // Yes needs a Save dialog answer because the note has no file yet. No and Cancel need none.
    if (saves)
        t->dialogs.saveAnswers.enqueue(mine);
    if (opens)
        t->dialogs.openAnswers.enqueue(other);
    w.Command1->click();

    // Checks the prompt, the caption and the button and icon flags of the one box shown.
    t->verifyBoxes({{QStringLiteral("You already have a note open, do you want to save first?"),
                     QStringLiteral("Open Note"), mb::YesNoCancel | mb::Exclamation}});
    // The file exists only when the save-first step ran.
    QCOMPARE(QFile::exists(mine), saves);
    if (saves)
        QCOMPARE(textOf(mine), QStringLiteral("my note"));
    QCOMPARE(w.qtext->Text(), opens ? QStringLiteral("other note") : QStringLiteral("my note"));
    if (!opens)
        QCOMPARE(w.focusWidget(), w.qtext);
}

void TestFileCommands::openStopsWhenSaveFirstDoesNotComplete_data()
{
    // Whether Open comes from the welcome dialog or from the note window.
    QTest::addColumn<bool>("fromWelcome");
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("Open, save dialog cancelled") << false << false;
    QTest::newRow("Open, write failed") << false << true;
    QTest::newRow("welcome Open, save dialog cancelled") << true << false;
    QTest::newRow("welcome Open, write failed") << true << true;
}

// When saving first is asked for but does not complete, Open must stop before its own dialog.
void TestFileCommands::openStopsWhenSaveFirstDoesNotComplete()
{
    QFETCH(bool, fromWelcome);
    QFETCH(bool, writeFails);
    scrivlet &w = t->load(QStringLiteral("Draft"));
    w.qtext->setText(QStringLiteral("never saved"));
    QPointer<nameNote> welcome;
    if (fromWelcome) {
        // Shows the welcome dialog while the note window stays loaded. Its boxes are cleared so
        // the count below covers only this Open.
        welcome = t->newKeepingTheNote();
        QVERIFY(welcome);
        t->boxes.reset();
    }
    // Yes to "save first", then the Save dialog is cancelled or its write fails.
    t->boxes.answer(mb::Yes);
    saveWillNotHappen(writeFails);
    if (fromWelcome)
        welcome->Open->click();
    else
        t->trigger("open");

    // The save was tried; no Open dialog came, and the note is as it was.
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QVERIFY(t->dialogs.openRequests.isEmpty());
    // The question, plus the failure report when the write failed.
    QCOMPARE(t->boxes.shown.size(), writeFails ? 2 : 1);
    QCOMPARE(w.qtext->Text(), QStringLiteral("never saved"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Draft - Scrivlet Gold"));
    QVERIFY(!t->program.IsSaved);
    QVERIFY(w.isVisible());
}

// Save through the Command2 button first, then through the "save" entry.
void TestFileCommands::firstSaveProposesTitleSecondWritesWithoutDialog()
{
    const QString file = path(QStringLiteral("list.slg"));
    scrivlet &w = t->load(QStringLiteral("Groceries"));
    w.qtext->setText(QStringLiteral("milk"));
    t->dialogs.saveAnswers.enqueue(file);
    // The first Save has no file, so it asks and proposes the title "Groceries" while the answer
    // chooses list.slg.
    w.Command2->click();
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(t->dialogs.saveRequests[0].fileName, QStringLiteral("Groceries"));
    QCOMPARE(textOf(file), QStringLiteral("milk"));
    QVERIFY(t->program.IsSaved);
    // Saving does not rename the note.
    QCOMPARE(t->program.NoteTitle, QStringLiteral("Groceries"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Groceries - Scrivlet Gold"));

    w.qtext->setText(QStringLiteral("milk\r\nbread"));
    // No second dialog: the request count stays at 1 while the new text reaches the same file.
    t->trigger("save");
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(textOf(file), QStringLiteral("milk\r\nbread"));
}

// Save As on a note with no file writes a copy but leaves the note unsaved. On an opened note it
// moves the note's file.
void TestFileCommands::saveAsWritesACopyAndLeavesIsSaved()
{
    const QString copy = path(QStringLiteral("copy.slt"));
    scrivlet &w = t->load(QStringLiteral("Ideas"));
    w.qtext->setText(QStringLiteral("an idea"));
    t->dialogs.saveAnswers.enqueue(copy);
    t->trigger("mnuSaveAs");
    QCOMPARE(textOf(copy), QStringLiteral("an idea"));
    // IsSaved stays False, although FileName now names the copy.
    QVERIFY(!t->program.IsSaved);
    QCOMPARE(w.CommonDialog1.FileName, copy);

    // The note still has no file of its own: Save asks, proposing its title.
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufilesave");
    QCOMPARE(t->dialogs.saveRequests.size(), 2);
    QCOMPARE(t->dialogs.saveRequests[1].fileName, QStringLiteral("Ideas"));

    // A note with a file: Save As moves Save to the new file.
    const QString opened = noteFile(QStringLiteral("opened.slg"), QStringLiteral("opened"));
    const QString moved = path(QStringLiteral("moved.slg"));
    w.qtext->setText(QString());
    openFile(w, opened);
    t->dialogs.saveAnswers.enqueue(moved);
    t->trigger("mnuSaveAs");
    // The note had IsSaved True from the open, and Save As keeps it.
    QVERIFY(t->program.IsSaved);
    w.qtext->setText(QStringLiteral("changed"));
    t->trigger("mnufilesave");
    QCOMPARE(textOf(moved), QStringLiteral("changed"));
    // The opened file keeps its old text, because Save now writes to moved.slg.
    QCOMPARE(textOf(opened), QStringLiteral("opened"));
}

// The extension chosen in Save As does not change the format: all three files must hold the same
// bytes.
void TestFileCommands::everyKindIsTheSameRtf()
{
    scrivlet &w = t->load();
    // The text mixes Western accents, the euro sign, CJK text and an emoji with a line break, so
    // every kind of character goes through the writer.
    w.qtext->setText(QStringLiteral("Caf\u00e9 \u20ac5\r\n\u65e5\u672c \U0001F600"));
    w.qtext->selectAll();
    // Bold gives the files formatting to write, not just plain text.
    w.qtext->setSelBold(true);
    for (const char *name : {"kind.slt", "kind.slg", "kind.rtf"}) {
        // Each Save As takes one queued answer, in the order of the list.
        t->dialogs.saveAnswers.enqueue(path(QString::fromLatin1(name)));
        t->trigger("mnuSaveAs");
    }
    const QByteArray slg = bytesOf(path(QStringLiteral("kind.slg")));
    QVERIFY(slg.startsWith("{\\rtf1"));
    QCOMPARE(bytesOf(path(QStringLiteral("kind.slt"))), slg);
    QCOMPARE(bytesOf(path(QStringLiteral("kind.rtf"))), slg);
}

// The name the user accepts is used as given, with no extension added.
void TestFileCommands::nameWithoutExtensionIsSavedBare()
{
    scrivlet &w = t->load(QStringLiteral("Untitled"));
    w.qtext->setText(QStringLiteral("bare"));
    // The user accepts the proposed name in the dialog's folder.
    t->dialogs.saveAnswers.enqueue(path(QStringLiteral("Untitled")));
    t->trigger("mnufilesave");
    const QStringList files = QDir(dir->path()).entryList(QDir::Files);
    // Exactly one file is in the folder, named "Untitled".
    QCOMPARE(files, QStringList{QStringLiteral("Untitled")});
    QVERIFY(bytesOf(path(QStringLiteral("Untitled"))).startsWith("{\\rtf1"));
    QCOMPARE(textOf(path(QStringLiteral("Untitled"))), QStringLiteral("bare"));
}

void TestFileCommands::entriesReachTheirCommands()
{
    // Text is needed so that Open asks first and Save has something to save.
    scrivlet &w = t->load(QStringLiteral("N"));
    w.qtext->setText(QStringLiteral("x"));
    // Save: menu, command button, toolbar.
    for (int i = 0; i < 3; ++i)
        t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufilesave");
    w.Command2->click();
    // The toolbar handler takes the button key as a string.
    w.Toolbar1_ButtonClick(QStringLiteral("save"));
    // Each of the three entries opened the Save dialog once, taking one cancel each.
    QCOMPARE(t->dialogs.saveRequests.size(), 3);
    // Open: menu, command button, toolbar; each asks first, answered Cancel.
    for (int i = 0; i < 3; ++i)
        t->boxes.answer(mb::Cancel);
    t->trigger("mnufileopen");
    w.Command1->click();
    w.Toolbar1_ButtonClick(QStringLiteral("open"));
    // Each Open entry asked the question once, and Cancel stopped every one of them before the
    // dialog.
    QCOMPARE(t->boxes.shown.size(), 3);
    QVERIFY(t->dialogs.openRequests.isEmpty());
    // New from the toolbar closes the window and brings the welcome dialog.
    t->boxes.answer(mb::No);
    w.Toolbar1_ButtonClick(QStringLiteral("new"));
    QVERIFY(!t->program.NoteWindowLoaded);
    QVERIFY(t->program.newNoteDialog() && t->program.newNoteDialog()->isVisible());
}

// The two ways a save can fail to happen after Yes.
void TestFileCommands::closingYesKeepsNoteWhenSaveDoesNotHappen_data()
{
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("save dialog cancelled") << false;
    QTest::newRow("write failed") << true;
}

// Closing with Yes must keep the note when the save does not happen, and close it when the save
// works.
void TestFileCommands::closingYesKeepsNoteWhenSaveDoesNotHappen()
{
    QFETCH(bool, writeFails);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("precious"));
    t->boxes.answer(mb::Yes);
    saveWillNotHappen(writeFails);
    t->trigger("mnufilequit");
    // The question, plus the failure report when the write failed.
    QCOMPARE(t->boxes.shown.size(), writeFails ? 2 : 1);
    QVERIFY(w.isVisible());
    QVERIFY(t->program.NoteWindowLoaded);
    QCOMPARE(w.qtext->Text(), QStringLiteral("precious"));

    // A save that works lets it close.
    const QString file = path(QStringLiteral("precious.slg"));
    t->boxes.answer(mb::Yes);
    t->dialogs.saveAnswers.enqueue(file);
    // close() goes through the same question. This time Yes and a good path let it finish, so it
    // returns true.
    QVERIFY(w.close());
    QVERIFY(!t->program.NoteWindowLoaded);
    QCOMPARE(textOf(file), QStringLiteral("precious"));
}

void TestFileCommands::openCancelChangesNothing_data()
{
    QTest::addColumn<bool>("afterEarlierOpen");
    QTest::newRow("nothing opened before") << false;
    QTest::newRow("after an earlier open") << true;
}

// A cancelled Open, after No to saving first, must leave the text, the title, the caption,
// FileName and IsSaved as they were.
void TestFileCommands::openCancelChangesNothing()
{
    QFETCH(bool, afterEarlierOpen);
    scrivlet &w = t->load(QStringLiteral("Mine"));
    // Left empty when nothing was opened, so FileName is expected to stay empty too.
    QString earlier;
    if (afterEarlierOpen) {
        earlier = noteFile(QStringLiteral("earlier.slg"), QStringLiteral("as on disk"));
        openFile(w, earlier);
    }
    // Taken after the earlier open, so both rows compare against the state the cancel must keep.
    const QString title = t->program.NoteTitle;
    const QString caption = w.windowTitle();
    const bool isSaved = t->program.IsSaved;
    w.qtext->setText(QStringLiteral("edited since"));

    t->boxes.answer(mb::No);
    t->dialogs.openAnswers.enqueue(std::nullopt);
    t->trigger("mnufileopen");
    QCOMPARE(w.qtext->Text(), QStringLiteral("edited since"));
    QCOMPARE(t->program.NoteTitle, title);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.CommonDialog1.FileName, earlier);
    QCOMPARE(t->program.IsSaved, isSaved);
    // The earlier file on disk is untouched as well.
    if (afterEarlierOpen)
        QCOMPARE(textOf(earlier), QStringLiteral("as on disk"));
}

void TestFileCommands::failedWriteIsReportedAndNoteStays_data()
{
    QTest::addColumn<bool>("throughDialog");
    // The two ways to make the target impossible to write.
    QTest::addColumn<QString>("target"); // "missing folder" or "folder in the way"
    QTest::newRow("Save to a missing folder") << false << "missing folder";
    QTest::newRow("Save over a folder") << false << "folder in the way";
    QTest::newRow("Save dialog to a missing folder") << true << "missing folder";
    QTest::newRow("Save dialog over a folder") << true << "folder in the way";
}

void TestFileCommands::failedWriteIsReportedAndNoteStays()
{
    QFETCH(bool, throughDialog);
    QFETCH(QString, target);
    // Its folder does not exist.
    QString file = unwritable();
    if (target == QLatin1String("folder in the way")) {
        file = path(QStringLiteral("taken.slg"));
        // A folder made at the file's own path, so opening it as a file for writing fails.
        QVERIFY(QDir().mkdir(file));
    }
    scrivlet &w = t->load(QStringLiteral("Report"));
    w.qtext->setText(QStringLiteral("stays"));
    if (throughDialog) {
        t->dialogs.saveAnswers.enqueue(file);
    } else {
        // With IsSaved True and a file set, Save writes directly without a dialog.
        t->program.IsSaved = true;
        w.CommonDialog1.FileName = file;
    }
    // OK for the critical failure report.
    t->boxes.answer(mb::OK);
    t->trigger("mnufilesave");
    verifyWriteFailureReported(file);
    QCOMPARE(w.qtext->Text(), QStringLiteral("stays"));
    // A failed write leaves the note unsaved, both with and without the dialog.
    QVERIFY(!t->program.IsSaved);

    // The next Save asks for a name; cancelling it is silent.
    t->boxes.reset();
    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufilesave");
    // The direct row had no dialog before, so this is its first request. The dialog row is on its
    // second.
    QCOMPARE(t->dialogs.saveRequests.size(), throughDialog ? 2 : 1);
    // The proposed name is the note's title, not the failed path.
    QCOMPARE(t->dialogs.saveRequests.last().fileName, QStringLiteral("Report"));
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestFileCommands::failedWriteKeepsTheOldFile()
{
    // A disk that fills up halfway through the save: the process may write
    // no more than a few bytes into any file, root or not.
    const QString file = noteFile(QStringLiteral("kept.slg"), QStringLiteral("old text"));
    // Read before the save, both to set the cap and to compare afterwards.
    const QByteArray before = bytesOf(file);
    scrivlet &w = t->load();
    // The freshly loaded window is empty, so Open asks nothing. The file becomes the note's own
    // and IsSaved becomes True.
    openFile(w, file);
    // 20000 characters, far more than the cap allows to be written.
    w.qtext->setText(QString(20000, QLatin1Char('x')));
    // OK for the failure report, which the box queue takes while the cap is still in force.
    t->boxes.answer(mb::OK);
    {
        // The cap lets a file grow only 16 bytes past the old one. The block ends the cap before
        // any checks, because it applies to every write of the test process too.
        FileSizeLimit full(before.size() + 16);
        t->trigger("mnufilesave");
    }
    verifyWriteFailureReported(file);
    // The note file on disk is byte for byte what it was before the save.
    QCOMPARE(bytesOf(file), before);
    QCOMPARE(w.qtext->Text().size(), 20000);
    // The failed save clears IsSaved, even though the file was opened.
    QVERIFY(!t->program.IsSaved);
    // Nothing is left behind beside it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.slg")});
}

void TestFileCommands::cancelledSaveAsKeepsEarlierFile_data()
{
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("Save As cancelled") << false;
    QTest::newRow("Save As write failed") << true;
}

void TestFileCommands::cancelledSaveAsKeepsEarlierFile()
{
    QFETCH(bool, writeFails);
    // Opened first so that the note has its own file and IsSaved True.
    const QString file = noteFile(QStringLiteral("first.slg"), QStringLiteral("first"));
    scrivlet &w = t->load();
    openFile(w, file);
    w.qtext->setText(QStringLiteral("first, edited"));
    saveWillNotHappen(writeFails);
    t->trigger("mnuSaveAs");
    // A failed write shows one report, and a cancel shows nothing.
    QCOMPARE(t->boxes.shown.size(), writeFails ? 1 : 0);
    // Neither outcome moves the note off its own file or clears IsSaved.
    QCOMPARE(w.CommonDialog1.FileName, file);
    QVERIFY(t->program.IsSaved);
    // Save still writes to the note's own file, not to the proposed name.
    t->trigger("mnufilesave");
    QCOMPARE(textOf(file), QStringLiteral("first, edited"));
    // "first" is the name Save As would have proposed, the title taken from first.slg.
    QVERIFY(!QFile::exists(QStringLiteral("first")));
}

void TestFileCommands::saveWithNoPathLeftAsksForOne()
{
    // The note window was closed with its note saved and loaded again from
    // the welcome dialog: IsSaved is still True but the new window has no file.
    t->program.IsSaved = true;
    // Loaded with IsSaved already True and no FileName, which is the state described above.
    scrivlet &w = t->load(QStringLiteral("Again"));
    w.qtext->setText(QStringLiteral("new note"));
    const QString file = path(QStringLiteral("again.slg"));
    t->dialogs.saveAnswers.enqueue(file);
    t->trigger("mnufilesave");
    // Save saw that there was no file and asked, even though IsSaved was True.
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(textOf(file), QStringLiteral("new note"));
    QVERIFY(t->program.IsSaved);
}

void TestFileCommands::openFromWelcomeDialog()
{
    const QString file = noteFile(QStringLiteral("letter.slg"), QStringLiteral("Dear Sir"));
    t->program.NoteTitle = QStringLiteral("Untitled");
    // A QPointer becomes null once the dialog is deleted.
    QPointer<nameNote> welcome = &t->welcomeDialog();
    t->dialogs.openAnswers.enqueue(file);
    welcome->Open->click();
    // The dialog is not deleted at once, so QTRY_VERIFY keeps processing events until the pointer
    // is null.
    QTRY_VERIFY(!welcome);

    // The note window was loaded by the welcome dialog's Open, not by t->load().
    scrivlet *w = t->loadedNoteWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(t->dialogs.openRequests.size(), 1);
    QCOMPARE(t->dialogs.openRequests[0].filter, openFilter);
    QCOMPARE(w->qtext->Text(), QStringLiteral("Dear Sir"));
    // The note keeps the name it had, and has no file of its own yet.
    QCOMPARE(t->program.NoteTitle, QStringLiteral("Untitled"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Scrivlet Gold"));
    // Loading from the welcome dialog does not make the note saved, so Save must ask.
    QVERIFY(!t->program.IsSaved);

    t->dialogs.saveAnswers.enqueue(std::nullopt);
    t->trigger("mnufilesave");
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(t->dialogs.saveRequests[0].fileName, QStringLiteral("Untitled"));
    // The cancelled Save did not write, and the opened letter still holds its text.
    QCOMPARE(textOf(file), QStringLiteral("Dear Sir"));
}

// Cancelling the welcome dialog's Open still loads an empty note window under the current title.
void TestFileCommands::openFromWelcomeDialogCancelled()
{
    t->program.NoteTitle = QStringLiteral("Untitled");
    QPointer<nameNote> welcome = &t->welcomeDialog();
    t->dialogs.openAnswers.enqueue(std::nullopt);
    welcome->Open->click();
    QTRY_VERIFY(!welcome);
    scrivlet *w = t->loadedNoteWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->qtext->Text(), QString());
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Scrivlet Gold"));
}

// The welcome dialog's Open asks about an unsaved note, and Cancel stops it before the Open
// dialog.
void TestFileCommands::welcomeOpenAsksBeforeReplacingANote()
{
    const QString file = noteFile(QStringLiteral("other.slg"), QStringLiteral("other"));
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("unsaved"));
    // Returns the welcome dialog while the note window stays loaded, with the unsaved text.
    QPointer<nameNote> welcome = t->newKeepingTheNote();
    QVERIFY(welcome);

    t->boxes.answer(mb::Cancel);
    welcome->Open->click();
    QCOMPARE(t->boxes.shown.last().prompt,
             QStringLiteral("You already have a note open, do you want to save first?"));
    QCOMPARE(w.qtext->Text(), QStringLiteral("unsaved"));
    // No Open dialog was asked for.
    QVERIFY(t->dialogs.openRequests.isEmpty());
}

void TestFileCommands::newWithTextAndCancelKeepsWindowAndShowsWelcome_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");
    // Close asks the same question as New, and Cancel keeps the window in both.
    QTest::newRow("New, Cancel") << "mnufilenew" << mb::Cancel;
    QTest::newRow("Close, Cancel") << "mnufilecolose" << mb::Cancel;
    QTest::newRow("New, No") << "mnufilenew" << mb::No;
}

// New or Close on a note with text ask whether to save. The answer decides whether the window
// stays, and the welcome dialog shows in every row.
void TestFileCommands::newWithTextAndCancelKeepsWindowAndShowsWelcome()
{
    QFETCH(QString, entry);
    QFETCH(int, answer);
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("draft"));
    // Set True so the check below shows that New and Close clear it even when Cancel keeps the
    // window.
    t->program.IsSaved = true;
    t->boxes.answer(answer);
    t->trigger(entry);
    // Only Cancel keeps the window. No closes it without saving.
    const bool kept = answer == mb::Cancel;
    QCOMPARE(t->boxes.shown.first().prompt, QStringLiteral("Do you wish to save your changes?"));
    QCOMPARE(w.isVisible(), kept);
    QCOMPARE(t->program.NoteWindowLoaded, kept);
    if (kept)
        QCOMPARE(w.qtext->Text(), QStringLiteral("draft"));
    QVERIFY(!t->program.IsSaved);
    nameNote *welcome = t->program.newNoteDialog();
    QVERIFY(welcome && welcome->isVisible());
    // The welcome dialog opens with an empty name field.
    QCOMPARE(welcome->txtNoteName->text(), QString());
}

void TestFileCommands::cipherReplacesSelectionInPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    // a, b, c are codes 97 to 99 in 1252. Plus 128 they become 225 to 227, which is á â ã.
    QTest::newRow("a word") << "say abc now" << 4 << 3 << QString::fromUtf8("say \u00e1\u00e2\u00e3 now");
    // c→ã, a→á, f→æ, é (233)→i (105), space (32)→nbsp (160), i→é.
    QTest::newRow("accents both ways")
        << "caf\u00e9 i" << 0 << 6 << QString::fromUtf8("\u00e3\u00e1\u00e6i\u00a0\u00e9");
    QTest::newRow("one character") << "abc" << 1 << 1 << QString::fromUtf8("a\u00e2c");
    // An empty selection leaves the text as it is.
    QTest::newRow("nothing selected") << "abc" << 2 << 0 << "abc";
    // Tab (9) becomes 137, which is ‰ in 1252, while the euro sign keeps its code.
    QTest::newRow("tab and euro") << "\t\u20ac" << 0 << 2 << QString::fromUtf8("\u2030\u20ac");
}

// Enciphers a selection in place and checks the text and where the caret ends up.
void TestFileCommands::cipherReplacesSelectionInPlace()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    scrivlet &w = t->load();
    w.qtext->setText(text);
    w.qtext->setSelStart(start);
    w.qtext->setSelLength(length);
    w.mnuEnSel_Click();
    QCOMPARE(w.qtext->Text(), after);
    // Afterwards nothing is selected, and the caret sits at the end of the old selection.
    QCOMPARE(w.qtext->SelLength(), 0);
    QCOMPARE(w.qtext->SelStart(), start + length);
}

// A picture inside the selection must stay a picture while the letters around it are enciphered.
void TestFileCommands::cipherKeepsPictures()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("ab"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image is registered under "pic" so the image format can refer to it by name.
    w.qtext->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pic"));
    QTextCursor c(w.qtext->document());
    // Between "a" and "b". The picture counts as one character, U+FFFC, in Text().
    c.setPosition(1);
    c.insertImage(picture);
    w.qtext->setSelStart(0);
    w.qtext->setSelLength(3);
    w.mnuEnSel_Click();
    // Only the letters changed, and U+FFFC stayed in the middle.
    QCOMPARE(w.qtext->Text(), QStringLiteral("\u00e1\ufffc\u00e2"));
    // charFormat() reads the character before the cursor, so position 2 reads the picture at
    // position 1.
    c.setPosition(2);
    QVERIFY(c.charFormat().isImageFormat());
    QCOMPARE(c.charFormat().toImageFormat().name(), QStringLiteral("pic"));
    w.qtext->setSelStart(0);
    w.qtext->setSelLength(3);
    // A second cipher over the same three characters restores the letters.
    w.mnuEnSel_Click();
    QCOMPARE(w.qtext->Text(), QStringLiteral("a\ufffcb"));
}

// A passage across table cells goes back cell by cell: the table keeps its
// shape and each cell its own text; list labels are no text to encipher.
void TestFileCommands::cipherKeepsTableCellsAndListLabels()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("top"));
    QTextCursor c(w.qtext->document());
    c.movePosition(QTextCursor::End);
    // Two by two, after the "top" paragraph.
    QTextTable *table = c.insertTable(2, 2);
    const QStringList cells{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("e"),
                            QStringLiteral("f")};
    // Row-major: i / 2 is the row and i % 2 the column, so "ab" and "cd" fill the first row and
    // "e" and "f" the second.
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(cells[i]);
    // A table of its own in the last cell, after its text.
    QTextTable *nested = table->cellAt(1, 1).lastCursorPosition().insertTable(1, 2);
    nested->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("g"));
    nested->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("h"));
    // The first position after the table's frame, so "item" lands outside the table.
    c.setPosition(table->lastPosition() + 1);
    c.insertText(QStringLiteral("item"));
    // "item" becomes a numbered list item. Its number is a label, not text.
    c.createList(QTextListFormat::ListDecimal);
    const QString before = w.qtext->Text();
    // Text() joins the blocks with CR LF. The empty block between "h" and "item" is where the last
    // cell continues after the nested table.
    QCOMPARE(before, QStringLiteral("top\r\nab\r\ncd\r\ne\r\nf\r\ng\r\nh\r\n\r\nitem"));
    w.qtext->setSelStart(1);
    // Starts at 1 and leaves out one character at each end, so "t" and "m" stay as they are.
    w.qtext->setSelLength(int(before.size()) - 2); // "op" .. "ite"
    w.mnuEnSel_Click();
    // o (111)→ï and p (112)→ð. Every CR LF between blocks stays a break, because each block is
    // enciphered on its own.
    QCOMPARE(w.qtext->Text(),
             QStringLiteral("t\u00ef\u00f0\r\n\u00e1\u00e2\r\n\u00e3\u00e4\r\n\u00e5\r\n\u00e6\r\n"
                            "\u00e7\r\n\u00e8\r\n\r\n\u00e9\u00f4\u00e5m"));
    // The table keeps its shape, and the nested table keeps its parent and its columns.
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(nested->parentFrame(), table);
    QCOMPARE(nested->columns(), 2);
    QCOMPARE(nested->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("\u00e8"));
    QCOMPARE(table->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("\u00e5"));
    // The last block is still a list item after the cipher.
    QVERIFY(w.qtext->document()->lastBlock().textList());
    w.qtext->document()->undo();
    // One undo reverts the whole cipher across every cell.
    QCOMPARE(w.qtext->Text(), before); // one undo step
    w.qtext->document()->redo();
    w.qtext->setSelStart(1);
    w.qtext->setSelLength(int(before.size()) - 2);
    // The same selection, enciphered again, restores the text exactly.
    w.mnuEnSel_Click();
    QCOMPARE(w.qtext->Text(), before);
}

void TestFileCommands::cipherRestoresLineBreaks()
{
    scrivlet &w = t->load();
    // Four paragraphs: "top", "ab", "cd" and "end".
    const QString text = QStringLiteral("top\r\nab\r\ncd\r\nend");
    w.qtext->setText(text);
    w.qtext->setSelStart(5);
    // The selection counts CR LF as two characters: a, b, CR, LF, c, d.
    w.qtext->setSelLength(6); // "ab\r\ncd"
    w.mnuEnSel_Click();
    // The enciphered passage has no line break of its own.
    QCOMPARE(w.qtext->Text(), QStringLiteral("top\r\n\u00e1\u00e2\u008d\u0160\u00e3\u00e4\r\nend"));
    // Four blocks became three.
    QCOMPARE(w.qtext->document()->blockCount(), 3);
    w.qtext->setSelStart(5);
    w.qtext->setSelLength(6);
    w.mnuEnSel_Click();
    QCOMPARE(w.qtext->Text(), text);
    // The second pass turns the pair back into a break and a separate paragraph.
    QCOMPARE(w.qtext->document()->blockCount(), 4);
}

void TestFileCommands::encipheredNoteSurvivesSaveAndOpen()
{
    // Has a line break, an accent and the euro sign, which the cipher keeps as it is.
    const QString plain = QStringLiteral("Meet at noon\r\nby the \u00e9glise, bring 5\u20ac");
    const QString file = path(QStringLiteral("secret.slg"));
    scrivlet &w = t->load(QStringLiteral("secret"));
    w.qtext->setText(plain);
    w.qtext->selectAll();
    w.mnuEnSel_Click();
    const QString enciphered = w.qtext->Text();
    // Enciphering the whole note removes every CR LF, so it is saved as a single paragraph.
    QVERIFY(!enciphered.contains(QStringLiteral("\r\n")));
    QCOMPARE(enciphered.size(), plain.size());
    t->dialogs.saveAnswers.enqueue(file);
    t->trigger("mnufilesave");

    // Emptied so the Open below asks nothing before loading.
    w.qtext->setText(QString());
    openFile(w, file);
    // The file gives back the enciphered text unchanged, and deciphering it then restores the
    // plain text.
    QCOMPARE(w.qtext->Text(), enciphered);
    w.qtext->selectAll();
    w.mnuEnSel_Click();
    QCOMPARE(w.qtext->Text(), plain);
}

namespace {
// Raw bytes with a byte above 127, a CR LF, bare LFs and no final line ending.
const QByteArray kPlainText = "shopping\r\nmilk \x80 eggs\n\nlast line without end";
// As a word processor writes it, with groups our reader skips.
const QByteArray kForeignRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Calibri;}}{\\*\\generator Riched20;}"
    "{\\info{\\author Ann}{\\company Harrowby}}{\\*\\rsidtbl \\rsid123}\\viewkind4"
    "\\pard\\f0\\fs22 Dear {\\b Sir}\\par}\r\n";
} // namespace

// Each foreign kind is saved through each save route, with one extra row where the Save dialog is
// cancelled.
void TestFileCommands::foreignFilesAreNeverWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("via");
    for (const char *via : {"mnufilesave", "Command2", "toolbar", "closing Yes", "welcome Open"}) {
        QTest::addRow(".txt, %s", via) << "list.txt" << kPlainText << QString::fromLatin1(via);
        QTest::addRow(".rtf, %s", via) << "letter.rtf" << kForeignRtf << QString::fromLatin1(via);
    }
    QTest::newRow(".txt, save dialog cancelled") << "list.txt" << kPlainText << "cancel";
}

void TestFileCommands::foreignFilesAreNeverWritten()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, via);
    const QString foreign = plainFile(name, bytes);
    // The title the program gives an opened file: the name without its last four characters, such
    // as "list" from "list.txt".
    const QString title = name.left(name.size() - 4);
    scrivlet *w = nullptr;
    // The welcome dialog's Open keeps the current title, so title checks are made only on the menu
    // path.
    if (via == QLatin1String("welcome Open")) {
        t->program.NoteTitle = QStringLiteral("Untitled");
        t->dialogs.openAnswers.enqueue(foreign);
        t->welcomeDialog().Open->click();
        w = t->loadedNoteWindow();
        QVERIFY(w);
    } else {
        w = &t->load();
        t->dialogs.openAnswers.enqueue(foreign);
        // The window is empty, so Open asks nothing first.
        t->trigger("mnufileopen");
        // The note is named from the file, as for any opened file.
        QCOMPARE(t->program.NoteTitle, title);
        QCOMPARE(w->windowTitle(), title + QStringLiteral(" - Scrivlet Gold"));
    }
    QVERIFY(!w->qtext->Text().isEmpty());
    w->qtext->setSelStart(0);
    // Typed at the start, which gives the save an edited note.
    w->qtext->setSelText(QStringLiteral("edited "));
    const QString noteTitle = t->program.NoteTitle;
    const QString edited = w->qtext->Text();

    const QString mine = path(QStringLiteral("mine.slg"));
    // Queued first: every route ends in the Save dialog. "closing Yes" also answers the question
    // about saving.
    t->dialogs.saveAnswers.enqueue(via == QLatin1String("cancel") ? std::nullopt : std::optional(mine));
    if (via == QLatin1String("Command2"))
        w->Command2->click();
    else if (via == QLatin1String("toolbar"))
        w->Toolbar1_ButtonClick(QStringLiteral("save"));
    else if (via == QLatin1String("closing Yes")) {
        t->boxes.answer(mb::Yes);
        // close() returns true only when the save after Yes went through.
        QVERIFY(w->close());
    } else
        t->trigger("mnufilesave");

    // Save asked for a name of our own kind, proposing the note's title.
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(t->dialogs.saveRequests[0].filter, saveFilter);
    QCOMPARE(t->dialogs.saveRequests[0].fileName, noteTitle);
    // The foreign file still holds the bytes it was made with.
    QCOMPARE(bytesOf(foreign), bytes);
    if (via == QLatin1String("cancel")) {
        QVERIFY(!QFile::exists(mine));
        QVERIFY(!t->program.IsSaved);
        // Asked again, and the file is still never written.
        t->dialogs.saveAnswers.enqueue(std::nullopt);
        // The note is still unsaved, so Save asks again.
        t->trigger("mnufilesave");
        QCOMPARE(t->dialogs.saveRequests.size(), 2);
        QCOMPARE(bytesOf(foreign), bytes);
        return;
    }
    QCOMPARE(textOf(mine), edited);
    // The window is closed, so nothing more can be checked on it.
    if (via == QLatin1String("closing Yes"))
        return;
    QCOMPARE(t->program.NoteTitle, noteTitle);
    // From now on the note's own file is the one written, without a dialog.
    w->qtext->setText(QStringLiteral("again"));
    // The chosen file is now the note's own: Save writes without a second request.
    t->trigger("mnufilesave");
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
    QCOMPARE(textOf(mine), QStringLiteral("again"));
    QCOMPARE(bytesOf(foreign), bytes);
}

void TestFileCommands::unreadableFileIsReported_data()
{
    QTest::addColumn<bool>("fromWelcome");
    // Missing file, a folder at the path, or a file that is not a valid note.
    QTest::addColumn<QString>("kind");
    for (bool fromWelcome : {false, true}) {
        const char *where = fromWelcome ? "welcome Open" : "Open";
        for (const char *kind : {"missing", "folder", "refused"})
            QTest::addRow("%s, %s", where, kind) << fromWelcome << QString::fromLatin1(kind);
    }
}

void TestFileCommands::unreadableFileIsReported()
{
    QFETCH(bool, fromWelcome);
    QFETCH(QString, kind);
    // A path under which nothing exists for the "missing" row.
    QString bad = path(QStringLiteral("bad.slg"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(bad));
    else if (kind == QLatin1String("refused"))
        plainFile(QStringLiteral("bad.slg"), "{\\rtfx1 not a note}");
    const QString earlier = noteFile(QStringLiteral("earlier.slg"), QStringLiteral("on disk"));
    scrivlet &w = t->load();
    // The opened file gives the note the title "earlier" and makes it saved.
    openFile(w, earlier);
    w.qtext->setText(QStringLiteral("edited"));
    if (fromWelcome)
        t->newKeepingTheNote();
    // Captured after any welcome step, so the check below compares against the state just before
    // Open.
    const bool isSaved = t->program.IsSaved;
    // Clears the boxes of earlier steps, so the count below covers only this Open.
    t->boxes.reset();

    // Answers are taken in order: No to saving first, the file from the Open dialog, then OK to
    // the report.
    t->boxes.answer(mb::No); // no save first
    t->dialogs.openAnswers.enqueue(bad);
    t->boxes.answer(mb::OK);
    if (fromWelcome)
        t->program.newNoteDialog()->Open->click();
    else
        t->trigger("mnufileopen");

    // The save question and the report.
    QCOMPARE(t->boxes.shown.size(), 2);
    const auto &box = t->boxes.shown.last();
    QCOMPARE(box.shownTitle(), QStringLiteral("Open Note"));
    QCOMPARE(box.buttons(), mb::OKOnly);
    QCOMPARE(box.icon(), mb::Critical);
    // The prompt starts with this fixed text, the path in native form, then a blank line before
    // the system's reason.
    const QString named = QStringLiteral("The note could not be opened from \"%1\".\r\n\r\n")
                              .arg(QDir::toNativeSeparators(bad));
    QVERIFY2(box.prompt.startsWith(named), qPrintable(box.prompt));
    QVERIFY2(box.prompt.size() > named.size() + 3, "the system's reason follows");

    QCOMPARE(w.qtext->Text(), QStringLiteral("edited"));
    // The failed Open keeps the earlier title and caption.
    QCOMPARE(t->program.NoteTitle, QStringLiteral("earlier"));
    QCOMPARE(w.windowTitle(), QStringLiteral("earlier - Scrivlet Gold"));
    if (fromWelcome) {
        // The welcome dialog's open leaves the note's file as it was.
        QCOMPARE(w.CommonDialog1.FileName, earlier);
        QCOMPARE(t->program.IsSaved, isSaved);
    } else {
        // The menu Open leaves the note unsaved after the failure.
        QVERIFY(!t->program.IsSaved);
    }
    // Answering No means the earlier file was never rewritten.
    QCOMPARE(textOf(earlier), QStringLiteral("on disk"));
}

void TestFileCommands::failedWelcomeOpenKeepsTheSavedFile()
{
    const QString refused = plainFile(QStringLiteral("refused.slg"), "{\\rtfx1 not a note}");
    const QString mine = path(QStringLiteral("mine.slg"));
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("mine"));
    // New kept the note; then the welcome dialog's Open, saving first under
    // a new name, and a file that cannot be read.
    t->newKeepingTheNote();
    // Yes to saving first. The note has no file yet, so the Save dialog takes mine.slg. Open then
    // takes the refused file, and OK answers its report.
    t->boxes.answer(mb::Yes);
    t->dialogs.saveAnswers.enqueue(mine);
    t->dialogs.openAnswers.enqueue(refused);
    t->boxes.answer(mb::OK);
    t->program.newNoteDialog()->Open->click();
    QCOMPARE(t->boxes.shown.size(), 3);
    QCOMPARE(textOf(mine), QStringLiteral("mine"));
    // The save that did go through made mine.slg the note's file, and the failed Open left it so.
    QVERIFY(t->program.IsSaved);
    QCOMPARE(w.CommonDialog1.FileName, mine);

    // Save goes on writing to the saved note's file, not the refused one.
    w.qtext->setText(QStringLiteral("mine, edited"));
    t->trigger("mnufilesave");
    QCOMPARE(textOf(mine), QStringLiteral("mine, edited"));
    // The refused file was never written.
    QCOMPARE(bytesOf(refused), QByteArray("{\\rtfx1 not a note}"));
    // The Save before this one asked for a name and this one did not.
    QCOMPARE(t->dialogs.saveRequests.size(), 1);
}

void TestFileCommands::changedFileAsksBeforeSave_data()
{
    QTest::addColumn<QString>("change");
    // 0 stands for rows where the file is expected to be saved without a question.
    QTest::addColumn<int>("answer");     // 0: no question expected
    // Empty means the Save dialog is cancelled, or is not expected at all.
    QTest::addColumn<QString>("saveAs"); // the Save dialog's answer after No
    QTest::newRow("rewritten, Yes") << "rewritten" << mb::Yes << "";
    QTest::newRow("rewritten, No, saved elsewhere") << "rewritten" << mb::No << "other.slg";
    QTest::newRow("rewritten, No, dialog cancelled") << "rewritten" << mb::No << "";
    QTest::newRow("same size and time, Yes") << "same size and time" << mb::Yes << "";
    QTest::newRow("replaced by another file, No") << "replaced" << mb::No << "other.slg";
    QTest::newRow("deleted: written again") << "deleted" << 0 << "";
    QTest::newRow("saved by us: no question") << "saved by us" << 0 << "";
}

// Another program changes the note's file between Open and Save, and Save must ask before writing
// over it.
void TestFileCommands::changedFileAsksBeforeSave()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    const QString file = noteFile(QStringLiteral("shared.slg"), QStringLiteral("first"));
    scrivlet &w = t->load();
    openFile(w, file);
    QVERIFY(t->program.IsSaved);
    // The opening time, put back on the file in the row that keeps both size and time.
    const QDateTime stamped = QFileInfo(file).lastModified();

    // Another program's version, as long as ours was.
    const QByteArray theirs = bytesOf(file).replace("first", "THEIR");
    if (change == QLatin1String("rewritten")) {
        // "more" makes the file four bytes longer than ours.
        plainFile(QStringLiteral("shared.slg"), theirs + "more");
    } else if (change == QLatin1String("same size and time")) {
        plainFile(QStringLiteral("shared.slg"), theirs);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Same size and old modification time, yet the question is still expected, so the check
        // does not rest on size and time alone.
        QVERIFY(f.setFileTime(stamped, QFileDevice::FileModificationTime));
    } else if (change == QLatin1String("replaced")) {
        // A new file renamed over the old path, as programs do when they save through a temporary
        // file.
        plainFile(QStringLiteral("new.tmp"), theirs);
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(path(QStringLiteral("new.tmp")), file));
    } else if (change == QLatin1String("deleted")) {
        // A deleted file is written again without a question.
        QVERIFY(QFile::remove(file));
    } else {
        // Our own save records the file as ours, so the next save must not ask.
        w.qtext->setText(QStringLiteral("ours"));
        t->trigger("mnufilesave");
    }
    // Taken after the change, for the check that No leaves the file alone.
    const QByteArray before = bytesOf(file);

    w.qtext->setText(QStringLiteral("second"));
    if (answer)
        t->boxes.answer(answer);
    // Only No goes on to the Save dialog, with the new name or a cancel.
    if (answer == mb::No)
        t->dialogs.saveAnswers.enqueue(saveAs.isEmpty() ? std::nullopt : std::optional(path(saveAs)));
    t->trigger("mnufilesave");

    // One question at most, and none in the rows where the answer is 0.
    QCOMPARE(t->boxes.shown.size(), answer ? 1 : 0);
    if (answer)
        t->verifyBox(0, {QStringLiteral("The file \"%1\" was changed by another program since this note "
                                        "was opened or saved.\r\n\r\nReplace it with this note?")
                             .arg(QDir::toNativeSeparators(file)),
                         QStringLiteral("Save Note"), mb::YesNo | mb::Exclamation | mb::DefaultButton2});
    if (answer == mb::No) {
        QCOMPARE(t->dialogs.saveRequests.size(), 1);
        QCOMPARE(t->dialogs.saveRequests[0].filter, saveFilter);
        // The proposed name is the title "shared", taken from shared.slg.
        QCOMPARE(t->dialogs.saveRequests[0].fileName, QStringLiteral("shared"));
        // The other program's file is left alone.
        QCOMPARE(bytesOf(file), before);
        if (saveAs.isEmpty()) {
            // A cancelled dialog after No leaves the note unsaved, and the row ends there.
            QVERIFY(!t->program.IsSaved);
            return;
        }
        QCOMPARE(textOf(path(saveAs)), QStringLiteral("second"));
        QVERIFY(t->program.IsSaved);
        // After No and a new name, the note's file is the new one.
        QCOMPARE(w.CommonDialog1.FileName, path(saveAs));
    } else {
        QCOMPARE(textOf(file), QStringLiteral("second"));
        QVERIFY(t->program.IsSaved);
    }
    // After our own save, the next one asks nothing.
    w.qtext->setText(QStringLiteral("third"));
    t->trigger("mnufilesave");
    // Whichever file the note now has gets the third text.
    QCOMPARE(textOf(w.CommonDialog1.FileName), QStringLiteral("third"));
    // The count has not grown, so there was no second question.
    QCOMPARE(t->boxes.shown.size(), answer ? 1 : 0);
}

// Passages where U+FFFC stands for a picture, named in order by `pictures`.
void TestFileCommands::cipherRestoresEverySelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pictures");
    // Characters that would make or need a line break, each given on its own.
    QTest::newRow("\u0160 alone") << QStringLiteral("\u0160koda") << QStringList();
    QTest::newRow("U+008D alone") << QStringLiteral("a\u008Db") << QStringList();
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringList();
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringList();
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList();
    QTest::newRow("U+008D \u0160 as typed") << QStringLiteral("x\u008D\u0160y") << QStringList();
    // U+008D just before a real break must not pair with the break's characters.
    QTest::newRow("U+008D before a break") << QStringLiteral("\u008D\r\n\u0160") << QStringList();
    // U+000B is a break inside a paragraph, so the passage is still one block.
    QTest::newRow("line break inside a paragraph") << QStringLiteral("a\u000Bb") << QStringList();
    // Pictures named in order of their U+FFFC: first red, then blue.
    QTest::newRow("mixed with pictures")
        << QStringLiteral("\u0160\uFFFCa\r\n\uFFFC\u008D") << QStringList{"red", "blue"};
    // Two identical pictures next to each other can share one fragment, which the counting below
    // has to handle.
    QTest::newRow("identical pictures side by side")
        << QStringLiteral("a\uFFFC\uFFFCb") << QStringList{"red", "red"};
    QTest::newRow("identical pictures, then another")
        << QStringLiteral("\uFFFC\uFFFC\uFFFC\r\n\uFFFC") << QStringList{"red", "red", "blue", "blue"};
    // Codes 1 to 255 of 1252 through the program's code page table, which gives one character per
    // code.
    QString every;
    const auto &cp = *notes::CodePage::singleByteTable(1252);
    for (int code = 1; code < 256; ++code)
        every += QChar(cp[code]);
    QTest::newRow("every code of 1252") << every << QStringList();
}

void TestFileCommands::cipherRestoresEverySelection()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pictures);
    scrivlet &w = t->load();
    QTextDocument *doc = w.qtext->document();
    // Two 4×4 images, registered under the names the rows use.
    for (const auto &[name, colour] : {std::pair{"red", Qt::red}, std::pair{"blue", Qt::blue}}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        doc->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)), image);
    }
    QTextCursor c(doc);
    // A text with n pictures splits into n + 1 pieces.
    const QStringList pieces = text.split(QChar::ObjectReplacementCharacter);
    // Rejects rows whose name list does not match their U+FFFC count.
    QCOMPARE(pieces.size() - 1, pictures.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        c.insertText(RichTextBox::toDocumentText(pieces[i]));
        // A picture goes after every piece but the last.
        if (i < pictures.size()) {
            QTextImageFormat f;
            f.setName(pictures[i]);
            c.insertImage(f);
        }
    }
    auto pictureNames = [doc] {
        QStringList names;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    for (int i = 0; i < it.fragment().length(); ++i)
                        names << it.fragment().charFormat().toImageFormat().name();
        return names;
    };
    // The pictures went in as named, before any cipher.
    QCOMPARE(pictureNames(), pictures);
    const QString before = w.qtext->Text();

    w.qtext->selectAll();
    // The selection covers the whole note.
    QCOMPARE(w.qtext->SelText(), before);
    t->trigger("mnuEnSel");
    const QString enciphered = w.qtext->Text();
    // The text differs after one pass but keeps its length.
    QVERIFY(enciphered != before);
    QCOMPARE(enciphered.size(), before.size());

    w.qtext->selectAll();
    t->trigger("mnuEnSel");
    // The second pass restores the text and keeps every picture and its place.
    QCOMPARE(w.qtext->Text(), before);
    QCOMPARE(pictureNames(), pictures);
}

SCRIVLET_TEST_MAIN(TestFileCommands)
#include "tst_FileCommands.moc"
