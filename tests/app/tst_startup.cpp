/*
 * Tests Main's start-up and the welcome dialog it may open. Main reads newnote and DTitle from the
 * settings store to choose between that dialog and a note window named from DTitle, and it writes
 * its own marks on every start. In the dialog, OK names the note and stores the tick of Check1
 * into newnote, Open loads a note, and closing asks whether to quit. The splash screen's closing
 * is checked as well. Settings, message boxes, file dialogs and the screen pointer are doubles
 * reached through t.
 */
#include "app/SettingsKeys.h"
#include "app/frmSplash.h"
#include "app/nameNote.h"
#include "app/startup.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "window/scrivlet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Main, the settings it reads, and the welcome dialog it may show.
class TestStartup : public WindowTest
{
    Q_OBJECT

    QString stored(const SettingKey &key) { return readSetting(t->settings, key); }

private slots:
    void freshStoreDefaults_data();
    void freshStoreDefaults();
    void mainLeavesMarksEveryStart();
    void mainChoosesWindow_data();
    void mainChoosesWindow();

    void welcomeCheckBoxFollowsSetting_data();
    void welcomeCheckBoxFollowsSetting();
    void okStartsNote_data();
    void okStartsNote();
    void okRejectsLongName();
    void thankYouPhraseThenLengthError();
    void closingWelcomeAsksToQuit_data();
    void closingWelcomeAsksToQuit();
    void openNoteWithCancelledDialogShowsEmptyNote();
    void splashClosesOnKeyOrClick_data();
    void splashClosesOnKeyOrClick();
};

void TestStartup::freshStoreDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // These are the values a store that has never been written returns. The key column holds each
    // setting's stored name, which for the path key is Path.
    QTest::newRow("newnote") << "newnote"
                             << "1";
    QTest::newRow("DTitle") << "DTitle"
                            << "Untitled";
    QTest::newRow("NoteColour") << "NoteColour"
                                << "&HC0FFFF";
    QTest::newRow("pack") << "pack"
                          << "False";
    QTest::newRow("Path") << "Path"
                          << "No";
}

void TestStartup::freshStoreDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The row's key is looked up by name among the five SettingKeys, and only that one is
    // compared.
    for (const SettingKey *k :
         {&keys::NewNote, &keys::DTitle, &keys::NoteColour, &keys::Pack, &keys::WrenfoldPath})
        if (QLatin1String(k->key) == key)
            QCOMPARE(stored(*k), value);
    // The default text False for pack reads as false through readBoolean, whichever row runs.
    QVERIFY(!readBoolean(t->settings, keys::Pack));
}

void TestStartup::mainLeavesMarksEveryStart()
{
    // A stale path is stored first, so the later comparison shows that Main replaces it with
    // /opt/scrivlet.
    writeSetting(t->settings, keys::ScrivletPath, QStringLiteral("/elsewhere"));
    Main(t->program);
    QCOMPARE(t->settings.value(QStringLiteral("Scrivlet Gold"), QStringLiteral("Info"),
                               QStringLiteral("I am here")),
             QStringLiteral("yes"));
    QCOMPARE(stored(keys::ScrivletPath), QStringLiteral("/opt/scrivlet"));
    // The dialog from the first start is deleted so that Main can show a fresh one. The second
    // start must add exactly two writes, so the marks are written again even though they already
    // hold these values.
    const int writes = t->settings.writes;
    delete t->program.newNoteDialog();
    Main(t->program);
    QCOMPARE(t->settings.writes, writes + 2);
    delete t->program.newNoteDialog();
}

void TestStartup::mainChoosesWindow_data()
{
    QTest::addColumn<QString>("newnote"); // null: not stored
    QTest::addColumn<QString>("dtitle");  // null: not stored
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<QString>("caption");
    // The dialog shows for any newnote other than 0, including a missing one, 2 and non-numeric
    // text; caption is unused in these rows.
    QTest::newRow("first start") << QString() << QString() << true << "";
    QTest::newRow("any other number") << "2" << QString() << true << "";
    QTest::newRow("not a number shows the dialog") << "yes" << QString() << true << "";
    QTest::newRow("switched off, default name") << "0" << QString() << false << "Untitled - Scrivlet Gold";
    // With the dialog off, DTitle is used as it is. There is no 30-character limit as there is on
    // OK, and an empty name leaves only the separator in the caption.
    QTest::newRow("switched off, stored name of any length")
        << "0"
        << "A default name longer than thirty characters" << false
        << "A default name longer than thirty characters - Scrivlet Gold";
    QTest::newRow("switched off, empty name") << "0"
                                              << "" << false << " - Scrivlet Gold";
}

void TestStartup::mainChoosesWindow()
{
    QFETCH(QString, newnote);
    QFETCH(QString, dtitle);
    QFETCH(bool, welcome);
    QFETCH(QString, caption);
    if (!newnote.isNull())
        writeSetting(t->settings, keys::NewNote, newnote);
    if (!dtitle.isNull())
        writeSetting(t->settings, keys::DTitle, dtitle);
    Main(t->program);
    QCOMPARE(t->program.newNoteDialog() != nullptr, welcome);
    QCOMPARE(t->loadedNoteWindow() != nullptr, !welcome);
    if (welcome) {
        QCOMPARE(t->program.newNoteDialog()->windowTitle(), QStringLiteral("Welcome to Scrivlet Gold."));
        // While the dialog is up, no note has been named or loaded.
        QVERIFY(t->program.NoteTitle.isEmpty());
        QVERIFY(!t->program.NoteWindowLoaded);
    } else {
        QCOMPARE(t->loadedNoteWindow()->windowTitle(), caption);
        QVERIFY(t->program.NoteWindowLoaded);
    }
}

void TestStartup::welcomeCheckBoxFollowsSetting_data()
{
    QTest::addColumn<QString>("newnote");
    QTest::addColumn<bool>("ticked");
    // A missing newnote ticks the box, in line with the fresh default of 1.
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
}

void TestStartup::welcomeCheckBoxFollowsSetting()
{
    QFETCH(QString, newnote);
    QFETCH(bool, ticked);
    if (!newnote.isNull())
        writeSetting(t->settings, keys::NewNote, newnote);
    t->program.showNewNoteDialog();
    QCOMPARE(t->program.newNoteDialog()->Check1->isChecked(), ticked);
}

void TestStartup::okStartsNote_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("plain name, unticked") << "Shopping" << false;
    // Thirty is the longest name OK accepts; okRejectsLongName covers thirty-one. Blanks are not
    // trimmed, and an empty name is accepted.
    QTest::newRow("exactly 30 characters") << QString(30, QLatin1Char('x')) << true;
    QTest::newRow("blanks kept") << "  padded  " << true;
    QTest::newRow("empty name") << "" << true;
}

void TestStartup::okStartsNote()
{
    QFETCH(QString, name);
    QFETCH(bool, ticked);
    t->program.showNewNoteDialog();
    nameNote *dialog = t->program.newNoteDialog();
    dialog->txtNoteName->setText(name);
    dialog->Check1->setChecked(ticked);
    // OK takes the name as typed, stores the tick as 1 or 0 in newnote, hides the dialog and loads
    // the note window.
    dialog->Command1->click();
    QCOMPARE(t->program.NoteTitle, name);
    QVERIFY(t->loadedNoteWindow());
    QCOMPARE(t->loadedNoteWindow()->windowTitle(), name + QStringLiteral(" - Scrivlet Gold"));
    QCOMPARE(stored(keys::NewNote), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(!dialog->isVisible());
    // The hourglass of OK is gone once the note window has loaded.
    QCOMPARE(t->screen.pointerHistory, (QList<Screen::Pointer>{Screen::Hourglass, Screen::Default}));
}

void TestStartup::okRejectsLongName()
{
    t->program.showNewNoteDialog();
    nameNote *dialog = t->program.newNoteDialog();
    // One character past the 30-character limit.
    const QString name(31, QLatin1Char('y'));
    dialog->txtNoteName->setText(name);
    t->boxes.answer(mb::OK);
    dialog->Command1->click();
    t->verifyBoxes({{QStringLiteral("Error: \r\nA note name cannot be longer than 30 charactors long."),
                     QStringLiteral("Scrivlet Gold"), mb::OKOnly | mb::Critical}});
    // The call passed no title, so the Scrivlet Gold heading checked above is the default heading.
    QVERIFY(!t->boxes.shown.first().title.has_value());
    // After the error the dialog stays open with its text untouched, and newnote is not written at
    // all.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->txtNoteName->text(), name);
    QVERIFY(!t->loadedNoteWindow());
    QVERIFY(!t->settings.has(QStringLiteral("Scrivlet Gold"), QStringLiteral("Settings"),
                             QStringLiteral("newnote")));
}

void TestStartup::thankYouPhraseThenLengthError()
{
    t->program.showNewNoteDialog();
    nameNote *dialog = t->program.newNoteDialog();
    // A 31-character name that first draws a thank-you box and then still fails the length check,
    // so OK shows two boxes and loads no note.
    dialog->txtNoteName->setText(QStringLiteral("Diyvqeom exyd eim jokl fqhippod"));
    t->answerBoxes({mb::OK, mb::OK});
    dialog->Command1->click();
    QCOMPARE(t->boxes.shown.size(), 2);
    t->verifyBox(0, {QStringLiteral("They sure do! Thank you for noticing that."),
                     QStringLiteral("Yep, they certainly do!"), mb::OKOnly | mb::Exclamation});
    QVERIFY(t->boxes.shown[1].prompt.startsWith(QStringLiteral("Error: ")));
    QVERIFY(!t->loadedNoteWindow());
}

void TestStartup::closingWelcomeAsksToQuit_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK ends the program") << mb::OK;
    QTest::newRow("Cancel keeps the dialog") << mb::Cancel;
}

void TestStartup::closingWelcomeAsksToQuit()
{
    QFETCH(int, answer);
    t->program.showNewNoteDialog();
    nameNote *dialog = t->program.newNoteDialog();
    // Unticking before closing shows that newnote is saved as 0 even when the close is cancelled.
    dialog->Check1->setChecked(false);
    t->boxes.answer(answer);
    // close() returns whether the window closed, which happens only when the confirmation is
    // answered OK.
    QCOMPARE(dialog->close(), answer == mb::OK);
    t->verifyBoxes({{QStringLiteral("This means quitting Scrivlet, continue?"),
                     QStringLiteral("Exit Scrivlet"), mb::OKCancel | mb::Question}});
    QCOMPARE(t->screen.ended, answer == mb::OK);
    // Written whatever the answer.
    QCOMPARE(stored(keys::NewNote), QStringLiteral("0"));
}

void TestStartup::openNoteWithCancelledDialogShowsEmptyNote()
{
    // The preset NoteTitle gives the empty note window its caption once the Open dialog is
    // cancelled.
    t->program.NoteTitle = QStringLiteral("Untitled");
    t->program.showNewNoteDialog();
    nameNote *dialog = t->program.newNoteDialog();
    // std::nullopt is the answer of a cancelled Open dialog.
    t->dialogs.openAnswers.enqueue(std::nullopt);
    dialog->Open->click();
    QVERIFY(t->dialogs.allAnswered());
    const FileRequest &request = t->dialogs.openRequests.first();
    // The filter is a list of description|pattern pairs joined by bars.
    QCOMPARE(
        request.filter,
        QStringLiteral(
            "Scrivlet Gold Files (*.slg)|*.slg|Scrivlets (*.slt)|*.slt|Ritch Text Format (*.rtf)|*.rtf |Text Files (.*txt)|*.txt"));
    scrivlet *w = t->loadedNoteWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Scrivlet Gold"));
    QVERIFY(!w->CommonDialog1.CancelError);
    // The welcome dialog goes away after a delay rather than at once, so QTRY_VERIFY polls until
    // it is gone.
    QTRY_VERIFY(!t->program.newNoteDialog());
}

void TestStartup::splashClosesOnKeyOrClick_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("any key") << false;
    QTest::newRow("click on the frame") << true;
}

void TestStartup::splashClosesOnKeyOrClick()
{
    QFETCH(bool, click);
    // QPointer becomes null once the splash is deleted, which is how the test sees that it closed.
    QPointer<frmSplash> splash = new frmSplash;
    splash->show();
    QCOMPARE(splash->lblProductName->text(), QStringLiteral("Loading..........."));
    // The splash has no title bar.
    QVERIFY(!(splash->windowFlags() & Qt::WindowTitleHint));
    if (click)
        QTest::mouseClick(splash->Frame1, Qt::LeftButton);
    else
        QTest::keyClick(splash, Qt::Key_A);
    QTRY_VERIFY(!splash);
}

SCRIVLET_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
