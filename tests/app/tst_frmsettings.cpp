/*
 * Tests the settings dialog as opened from the note window: its fixed layout, the name it starts
 * with, that only one modeless copy exists, what OK stores and how it animates, which ways out
 * leave the store untouched, and which keys it ignores. The helpers open the dialog through the
 * driver, loading a note window first if none is up. They read the settings double using each
 * key's application, section and key fields.
 */
#include "app/SettingsKeys.h"
#include "app/frmsettings.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// The settings dialog: the default note name, its progress animation on OK,
// and what each way out stores.
class TestFrmSettings : public WindowTest
{
    Q_OBJECT

    // Opens the dialog the way the user does, from the main window.
    frmsettings *open()
    {
        // The dialog belongs to the note window, so one is loaded here when no earlier step has
        // done so.
        if (!t->loadedNoteWindow())
            t->load(QStringLiteral("Current"));
        return t->openSettings();
    }
    QString stored(const SettingKey &key) const
    {
        // The key fields are byte strings converted from UTF-8, because the settings double is
        // looked up by QString.
        return t->settings.value(QString::fromUtf8(key.application), QString::fromUtf8(key.section),
                                 QString::fromUtf8(key.key));
    }
    bool has(const SettingKey &key) const
    {
        return t->settings.has(QString::fromUtf8(key.application), QString::fromUtf8(key.section),
                               QString::fromUtf8(key.key));
    }

private slots:
    void design();
    void opensWithStoredName_data();
    void opensWithStoredName();
    void oneModelessInstance();
    void okStoresNameAsTyped_data();
    void okStoresNameAsTyped();
    void okAnimatesWithoutLettingEventsRun();
    void waysOutWithoutStoring_data();
    void waysOutWithoutStoring();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void closingMainWindowClosesDialog();
};

void TestFrmSettings::design()
{
    frmsettings *d = open();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Scrivlet Settings"));
    // Fixed at 378 by 202: equal minimum and maximum sizes leave the user no way to resize it.
    QCOMPARE(d->size(), QSize(378, 202));
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Owned by the main window: no task bar entry of its own.
    QCOMPARE(d->parentWidget(), t->loadedNoteWindow());
    QCOMPARE(d->Frame1->title(), QStringLiteral("Default Note Name:"));
    QCOMPARE(d->Frame1->geometry(), QRect(8, 16, 361, 97));
    QCOMPARE(d->txtFileName->geometry(), QRect(112, 62, 241, 19));
    QCOMPARE(d->ProgressBar2->geometry(), QRect(8, 168, 169, 17));
    QVERIFY(!d->ProgressBar2->isVisible());
    QCOMPARE(d->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(d->cmdOK->geometry(), QRect(184, 160, 81, 25));
    QCOMPARE(d->cmdCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(d->cmdCancel->geometry(), QRect(280, 160, 81, 25));
    // The label's right-aligned text fits, ending where it was designed to.
    QVERIFY(d->Label1->width() >= d->Label1->sizeHint().width());
    // The label starts at x 16 and is 90 wide, so its right edge is pixel 105. Checking the right
    // edge rather than the left lets the label widen leftwards to fit its text.
    QCOMPARE(d->Label1->geometry().right(), 16 + 90 - 1);
    QCOMPARE(d->Label1->text(), QStringLiteral("Default note name:"));
    QVERIFY(
        d->Label2->text().startsWith(QStringLiteral("If you choose not to display the 'new note' screen")));
}

void TestFrmSettings::opensWithStoredName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // With nothing stored the box shows Untitled, but a stored empty name is shown empty rather
    // than replaced by the default.
    QTest::newRow("fresh store") << QString() << "Untitled";
    QTest::newRow("a name") << "Shopping"
                            << "Shopping";
    QTest::newRow("empty name") << ""
                                << "";
}

void TestFrmSettings::opensWithStoredName()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    if (!stored.isNull())
        writeSetting(t->settings, keys::DTitle, stored);
    frmsettings *d = open();
    QCOMPARE(d->txtFileName->text(), shown);
    QCOMPARE(d->focusWidget(), d->txtFileName);
}

void TestFrmSettings::oneModelessInstance()
{
    frmsettings *d = open();
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    // No modal widget is active, so the note window stays usable while the dialog is open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    d->txtFileName->setText(QStringLiteral("being edited"));
    // Asking again brings the same dialog forward, edits and all.
    QCOMPARE(open(), d);
    QCOMPARE(d->txtFileName->text(), QStringLiteral("being edited"));
    QVERIFY(t->loadedNoteWindow()->isEnabled());
}

void TestFrmSettings::okStoresNameAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a name") << "Weekly plan";
    QTest::newRow("empty") << "";
    // Longer than the welcome dialog allows: stored all the same.
    QTest::newRow("40 characters") << "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    QTest::newRow("spaces kept") << "  padded  ";
}

void TestFrmSettings::okStoresNameAsTyped()
{
    QFETCH(QString, typed);
    // Twip31 must be absent before OK, so that the later check proves OK itself writes it, with an
    // empty value.
    QVERIFY(!has(keys::Twip31));
    frmsettings *d = open();
    QPointer<frmsettings> guard = d;
    d->txtFileName->clear();
    // Typed key by key rather than set, so any input limit on the line edit would show up in the
    // next comparison.
    QTest::keyClicks(d->txtFileName, typed);
    QCOMPARE(d->txtFileName->text(), typed);
    d->cmdOK->click();

    QCOMPARE(stored(keys::DTitle), typed);
    QVERIFY(has(keys::Twip31));
    QCOMPARE(stored(keys::Twip31), QString());
    // The dialog goes away after OK, possibly later in the event loop, so the guard is polled
    // until it clears. After that, the program's pointer to the dialog must be null as well.
    QTRY_VERIFY(!guard);
    QVERIFY(!t->program.settingsDialog);
    // The name is for later starts; the open note keeps its own.
    QCOMPARE(t->loadedNoteWindow()->windowTitle(), QStringLiteral("Current - Scrivlet Gold"));

    // Opened again, the dialog shows what was stored.
    QCOMPARE(open()->txtFileName->text(), typed);
}

void TestFrmSettings::okAnimatesWithoutLettingEventsRun()
{
    frmsettings *d = open();
    struct Step
    {
        int value;
        QString okCaption;
        bool cancelEnabled;
        bool barShown;
        Screen::Pointer pointer;
    };
    QList<Step> steps;
    int eventsRunDuringLoop = 0;
    bool timerFired = false;
    const int doEventsBefore = t->screen.doEventsCalls;
    // A zero-delay timer queued before OK fires only when events are processed. If it has fired
    // while the bar is still moving, events ran during the loop.
    QTimer::singleShot(0, d, [&] { timerFired = true; });
    connect(d->ProgressBar2, &QProgressBar::valueChanged, d, [&](int value) {
        // Each change of the bar's value records the OK caption, whether Cancel is enabled,
        // whether the bar is visible, and the pointer at that moment.
        steps << Step{value, d->cmdOK->text(), d->cmdCancel->isEnabled(), d->ProgressBar2->isVisible(),
                      t->screen.pointer};
        if (timerFired)
            ++eventsRunDuringLoop;
    });
    d->cmdOK->click();

    // Every value from 0 to 4000 in turn, then back to the minimum.
    QCOMPARE(steps.size(), 4001 + 1);
    for (int n = 0; n <= 4000; ++n)
        QCOMPARE(steps[n].value, n);
    QCOMPARE(steps.last().value, 0);
    QVERIFY(!steps.last().barShown);
    // Step 2000 falls in the middle of the loop, where the changed caption, the disabled Cancel,
    // the visible bar and the hourglass must all hold.
    const Step &middle = steps[2000];
    QCOMPARE(middle.okCaption, QStringLiteral("Updating.."));
    QVERIFY(!middle.cancelEnabled);
    QVERIFY(middle.barShown);
    QCOMPARE(middle.pointer, Screen::Hourglass);
    // No event ran while the bar filled; the pending ones run once after.
    QCOMPARE(eventsRunDuringLoop, 0);
    // Exactly one event-processing call is made for the whole OK, counted from before the click.
    QCOMPARE(t->screen.doEventsCalls, doEventsBefore + 1);
    // The last two pointer changes must be the hourglass and then the default, so the hourglass is
    // cleared last.
    QCOMPARE(t->screen.pointerHistory.mid(t->screen.pointerHistory.size() - 2),
             (QList<Screen::Pointer>{Screen::Hourglass, Screen::Default}));
    QCOMPARE(t->screen.pointer, Screen::Default);
}

void TestFrmSettings::waysOutWithoutStoring_data()
{
    QTest::addColumn<bool>("cancelButton");
    QTest::newRow("Cancel") << true;
    QTest::newRow("close box") << false;
}

void TestFrmSettings::waysOutWithoutStoring()
{
    QFETCH(bool, cancelButton);
    writeSetting(t->settings, keys::DTitle, QStringLiteral("Kept"));
    frmsettings *d = open();
    QPointer<frmsettings> guard = d;
    d->txtFileName->setText(QStringLiteral("Edited but not stored"));
    // A copy of the whole store, so the comparison after closing catches any key written, not only
    // DTitle.
    const auto before = t->settings.values;
    if (cancelButton)
        d->cmdCancel->click();
    else
        QVERIFY(d->close());
    QTRY_VERIFY(!guard);
    QCOMPARE(t->settings.values, before);
    QVERIFY(!has(keys::Twip31));
    // Reopening shows the stored name, which proves the edit was discarded rather than kept in a
    // hidden dialog.
    QCOMPARE(open()->txtFileName->text(), QStringLiteral("Kept"));
}

void TestFrmSettings::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onOkButton");
    QTest::newRow("Enter in the text box") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter in the text box") << int(Qt::Key_Enter) << false;
    QTest::newRow("Esc in the text box") << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc on OK") << int(Qt::Key_Escape) << true;
    // Enter on a focused button clicks that button, as Space does: the
    // desktop keys test covers it.
}

void TestFrmSettings::enterAndEscapeDoNothing()
{
    QFETCH(int, key);
    QFETCH(bool, onOkButton);
    frmsettings *d = open();
    // Key events need an active window, so the test waits for activation before sending the key.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QWidget *target = onOkButton ? static_cast<QWidget *>(d->cmdOK) : d->txtFileName;
    target->setFocus();
    const auto before = t->settings.values;
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(d->isVisible());
    // The registered dialog is still this same instance, so the key neither closed it nor replaced
    // it.
    QCOMPARE(t->program.settingsDialog, d);
    QCOMPARE(t->settings.values, before);
    // Nor does the key reach the main window, where Esc means Exit.
    QVERIFY(t->program.NoteWindowLoaded);
}

void TestFrmSettings::closingMainWindowClosesDialog()
{
    frmsettings *d = open();
    QPointer<frmsettings> guard = d;
    // Closing the note window must take its dialog with it, and the guard is polled until the
    // deferred deletion has run.
    QVERIFY(t->loadedNoteWindow()->close());
    QTRY_VERIFY(!guard);
    QVERIFY(!t->program.settingsDialog);
}

SCRIVLET_TEST_MAIN(TestFrmSettings)
#include "tst_frmsettings.moc"
