/*
 * Each test loads a note window, runs one of its menu entries or command buttons through run, and
 * checks what the shell, message box, screen and printer doubles recorded. Link rows expect
 * exactly one opened target and no box or pointer change. Question rows queue one answer per
 * expected box and compare the first box's prompt and title, the targets opened and the print jobs
 * ended. The window caption is set before the entry runs so that titles and printouts built from
 * it can be checked.
 */
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QPushButton>

// The note window's entries whose work lives in another subsystem (links,
// help, the companion suite, printing): each reaches its own command, with
// the window's caption where the command shows it. What the commands do is
// tested with them.
class TestForwards : public WindowTest
{
    Q_OBJECT

    // Runs a menu entry by its name, or a command button by "CommandN".
    void run(scrivlet &w, const QString &entry)
    {
        // Menu entries go to the fixture by name; a name starting "Command" is a button whose
        // number follows those seven letters, so "Command5" gives button 5.
        if (!entry.startsWith(QLatin1String("Command"))) {
            t->trigger(entry);
            return;
        }
        QPushButton *b = w.commandButton(entry.mid(7).toInt());
        // A failed QVERIFY here returns from this helper only; the failure is still recorded for
        // the test, which goes on running.
        QVERIFY(b && b->isEnabled());
        b->click();
    }

private slots:
    void linkOpensItsTarget_data();
    void linkOpensItsTarget();
    void linksReportNothingWhenNothingOpens();
    void entryAsksItsQuestion_data();
    void entryAsksItsQuestion();
};

void TestForwards::linkOpensItsTarget_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    // The first two rows share one target, so the button and the menu entry lead to the same page.
    const QString home = QStringLiteral("https://www.harrowby.example/");
    QTest::newRow("Harrowby Online button") << "Command5"
                                            << "&Harrowby Online" << home;
    QTest::newRow("Harrowby Homepage") << "mnuHarrowbyHomePage"
                                       << "Harrowby Homepage" << home;
    QTest::newRow("Orrin's Homepage") << "mnuAuthorsOrrin"
                                      << "Orrin's Homepage"
                                      << "https://orrin.harrowby.example/";
    QTest::newRow("Start with Linux") << "mnuSwlOnline"
                                      << "Start with Linux"
                                      << "http://www.startwithlinux.com/";
    // The Top Sites entries are captioned with the names of the sites they open.
    QTest::newRow("SGI") << "mnuSGI"
                         << "sgi.com"
                         << "https://www.sgi.com/";
    QTest::newRow("Spunge") << "mnuSpounge"
                            << "spunge.org"
                            << "http://www.spunge.org/";
    QTest::newRow("BBC News") << "mnuBBCNews"
                              << "BBC News"
                              << "https://www.bbc.co.uk/news";
    QTest::newRow("CNET Download") << "mnuCnetDownload"
                                   << "CNET Download.com"
                                   << "https://download.cnet.com/";
}

void TestForwards::linkOpensItsTarget()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, target);
    scrivlet &w = t->load();
    // Load may change the pointer, so its history is cleared before the entry runs.
    t->screen.pointerHistory.clear();
    // The only button row uses Command5, so button captions are read from button 5 and all others
    // from the named action.
    QCOMPARE(entry.startsWith(QLatin1String("Command")) ? w.commandButton(5)->text()
                                                        : w.action(entry)->text(),
             caption);
    run(w, entry);
    // The list must hold exactly this one target, showing the entry opened it once.
    QCOMPARE(t->shell.opened, QStringList{target});
    // A plain link asks nothing and leaves the pointer alone.
    QVERIFY(t->boxes.shown.isEmpty());
    QVERIFY(t->screen.pointerHistory.isEmpty());
}

void TestForwards::linksReportNothingWhenNothingOpens()
{
    scrivlet &w = t->load();
    // Every open now reports failure.
    t->shell.openResult = false;
    for (const char *entry : {"mnuHarrowbyHomePage", "mnuAuthorsOrrin", "mnuBBCNews"})
        w.action(QString::fromLatin1(entry))->trigger();
    w.Command5->click();
    // All four attempts still reach the shell: three menu entries and button 5.
    QCOMPARE(t->shell.opened.size(), 4);
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestForwards::entryAsksItsQuestion_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("prompt"); // of the first box
    QTest::addColumn<QString>("title");  // as the user sees it
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("printed");

    // The prompt must match with its CR LF line breaks.
    const QString help = QStringLiteral("Harrowby offer free help via email and phone.\r\n"
                                        "Phone: 01632 960123\r\n"
                                        "Email: support@harrowby.example\r\n"
                                        "Do you wish to email our support team now?");
    const QStringList support{QStringLiteral("mailto:support@harrowby.example")};
    const QString caption = QStringLiteral("There's life Jim..");
    // A Yes to the help question opens the mail target, and a No opens nothing.
    QTest::newRow("Help Topics, Yes")
        << "mnuHelpTopics" << QList<int>{mb::Yes} << help << "Scrivlet Help..." << support << 0;
    QTest::newRow("Help button, Yes")
        << "Command7" << QList<int>{mb::Yes} << help << "Scrivlet Help..." << support << 0;
    QTest::newRow("Help button, No") << "Command7" << QList<int>{mb::No} << help << "Scrivlet Help..."
                                     << QStringList() << 0;
    // Titled with the window's caption as it is when the entry runs.
    QTest::newRow("Tavis") << "mnuAuthorsTavis" << QList<int>{mb::OK} << "Tavis doesn't have a site yet."
                           << caption << QStringList{QStringLiteral("mailto:tavis@harrowby.example")} << 0;
    // Two OK answers mean two boxes are expected, and nothing is opened.
    QTest::newRow("Wrenfold, not installed")
        << "mnuWrenfold" << QList<int>{mb::OK, mb::OK}
        << "Wrenfold is a productivity suite from Harrowby\r\nScrivlet will now search your hard drive for it."
        << "Scrivlet Gold" << QStringList() << 0;
    QTest::newRow("Print entry, OK") << "mnufileprint" << QList<int>{mb::OK} << "Click OK to print."
                                     << "Scrivlet" << QStringList() << 1;
    // A Cancel at the print question is followed by a second box answered OK, and no job ends.
    QTest::newRow("Print entry, Cancel")
        << "mnufileprint" << QList<int>{mb::Cancel, mb::OK} << "Click OK to print."
        << "Scrivlet" << QStringList() << 0;
    // The button's box title joins a fixed prefix with the window caption.
    QTest::newRow("Print button, OK")
        << "Command3" << QList<int>{mb::OK} << "You are about to print. If you are sure, then press OK"
        << "Scrivlet Print: " + caption << QStringList() << 1;
}

void TestForwards::entryAsksItsQuestion()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, answers);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QStringList, opened);
    QFETCH(int, printed);
    scrivlet &w = t->load();
    // Set after load so that entries reading the caption see this text rather than the caption
    // load gave.
    w.setWindowTitle(QStringLiteral("There's life Jim.."));
    for (int answer : answers)
        t->boxes.answer(answer);
    run(w, entry);

    // The box count must equal the answer count, so every queued answer is taken by a box.
    QCOMPARE(t->boxes.shown.size(), answers.size());
    QCOMPARE(t->boxes.shown[0].prompt, prompt);
    QCOMPARE(t->boxes.shown[0].shownTitle(), title);
    QCOMPARE(t->shell.opened, opened);
    QCOMPARE(t->printer.jobsEnded, printed);
    // A finished job is checked at its third printed line, which carries the caption.
    if (printed)
        QCOMPARE(t->printer.lines[2].text, QStringLiteral("Harrowby Scrivlet: There's life Jim.."));
}

SCRIVLET_TEST_MAIN(TestForwards)
#include "tst_forwards.moc"
