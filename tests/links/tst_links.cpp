/*
 * Runs the link commands on their own, over PlatformDoubles' fake message boxes, shell, screen and
 * settings, created anew for each test in init and checked in cleanup. Most tests queue message
 * box answers, call one link function, then compare the recorded prompts, styles, pointer and
 * shell opens or starts; onNextBox hooks fix the order between a box and the shell calls. The
 * companion suite tests also run against the desktop's real shell: they write a small script as
 * the suite's program file in a temporary folder and wait for the mark file it leaves. Those runs
 * also check that shell syntax in the stored folder is taken as part of the path and never run.
 */
#include "app/SettingsKeys.h"
#include "doubles/PlatformDoubles.h"
#include "doubles/TestMain.h"
#include "links/LinkCommands.h"
#include "links/LinkTargets.h"
#include "links/OpenDocument.h"
#include "platform/qt/QtShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// The web and mail links, Help > Topics and the companion suite launcher, on
// their own; which entries of the note window reach them is the window's
// business.
class TestLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformDoubles> t;

    static const QString wrenfoldInfo;
    static const QString wrenfoldFailure;

private slots:
    // A fresh set of fakes for each test, so no recorded call carries over into the next.
    void init() { t = std::make_unique<PlatformDoubles>(); }
    void cleanup()
    {
        VERIFY_BOXES_DONE(t->boxes);
        t.reset();
    }

    void targetsAreValidAddresses_data();
    void targetsAreValidAddresses();
    void linksReportNothingWhenNothingOpens();
    void help_data();
    void help();
    void tavisMessageThenMail();

    void wrenfold_data();
    void wrenfold();
    void wrenfoldRunsForReal_data();
    void wrenfoldRunsForReal();
    void wrenfoldShellSyntaxRunsNothingElse_data();
    void wrenfoldShellSyntaxRunsNothingElse();
};

// The first box the suite launcher shows, before any search is made.
const QString TestLinks::wrenfoldInfo = QStringLiteral(
    "Wrenfold is a productivity suite from Harrowby\r\nScrivlet will now search your hard drive for it.");
// The critical box shown when the suite is not found or does not start.
const QString TestLinks::wrenfoldFailure = QStringLiteral(
    "Wrenfold does not seem to be installed on your system.\r\nIf you are sure it is installed, run "
    "it from the start menu, then close it, and try again. This should fix the problem.");

void TestLinks::targetsAreValidAddresses_data()
{
    QTest::addColumn<QString>("target");
    // One row per link target, named by the target itself.
    for (const QString &target :
         {links::HarrowbyHomePage, links::OrrinHomePage, links::StartWithLinux, links::SGI, links::Spunge,
          links::BBCNews, links::CnetDownload, links::SupportMail, links::TavisMail})
        QTest::newRow(qPrintable(target)) << target;
}

// A link is a valid address, handed over as it is; it asks nothing and
// leaves the pointer alone.
void TestLinks::targetsAreValidAddresses()
{
    QFETCH(QString, target);
    // StrictMode refuses anything that is not already a well-formed address.
    QVERIFY(QUrl(target, QUrl::StrictMode).isValid());
    OpenDocument(t->platform.shell, target);
    QCOMPARE(t->shell.opened, QStringList{target});
    QVERIFY(t->boxes.shown.isEmpty());
    QVERIFY(t->screen.pointerHistory.isEmpty());
}

void TestLinks::linksReportNothingWhenNothingOpens()
{
    // Every open fails, yet each target is still tried and no error box is shown.
    t->shell.openResult = false;
    for (const QString &target : {links::HarrowbyHomePage, links::OrrinHomePage, links::BBCNews})
        OpenDocument(t->platform.shell, target);
    QCOMPARE(t->shell.opened.size(), 3);
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestLinks::help_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("opened");
    // Only a Yes answer opens the support mail address.
    const QStringList mail{QStringLiteral("mailto:support@harrowby.example")};
    QTest::newRow("Yes mails support") << int(mb::Yes) << mail;
    QTest::newRow("No opens nothing") << int(mb::No) << QStringList();
}

void TestLinks::help()
{
    QFETCH(int, answer);
    QFETCH(QStringList, opened);
    Screen::Pointer pointerDuringBox = Screen::Default;
    t->boxes.answer(answer);
    // Samples the pointer while the question is up: the hourglass is on during it and reset
    // afterwards.
    t->boxes.onNextBox([&] { pointerDuringBox = t->screen.pointer; });
    links::showHelpTopics(t->platform);

    QCOMPARE(t->boxes.shown.size(), 1);
    const auto &box = t->boxes.shown.first();
    QCOMPARE(box.prompt, QStringLiteral("Harrowby offer free help via email and phone.\r\n"
                                        "Phone: 01632 960123\r\n"
                                        "Email: support@harrowby.example\r\n"
                                        "Do you wish to email our support team now?"));
    QCOMPARE(box.shownTitle(), QStringLiteral("Scrivlet Help..."));
    QCOMPARE(box.style, mb::YesNo | mb::Question);
    QCOMPARE(pointerDuringBox, Screen::Hourglass);
    QCOMPARE(t->screen.pointer, Screen::Default);
    QCOMPARE(t->shell.opened, opened);
}

void TestLinks::tavisMessageThenMail()
{
    // Starts non-empty so the hook's run shows: it must find nothing opened yet.
    QStringList openedDuringBox{QStringLiteral("not asked")};
    t->boxes.answer(mb::OK);
    t->boxes.onNextBox([&] { openedDuringBox = t->shell.opened; });
    // The text passed is the window's caption, used as the box title.
    links::showTavisLink(t->platform, QStringLiteral("There's life Jim.."));

    QCOMPARE(t->boxes.shown.size(), 1);
    const auto &box = t->boxes.shown.first();
    QCOMPARE(box.prompt, QStringLiteral("Tavis doesn't have a site yet."));
    // Titled with the window's caption as it is now.
    QCOMPARE(box.shownTitle(), QStringLiteral("There's life Jim.."));
    QCOMPARE(box.style, mb::OKOnly | mb::Information);
    // The mail address is opened only after the message is dismissed.
    QVERIFY(openedDuringBox.isEmpty());
    QCOMPARE(t->shell.opened, QStringList{QStringLiteral("mailto:tavis@harrowby.example")});
}

void TestLinks::wrenfold_data()
{
    QTest::addColumn<QString>("path");       // null: no stored value
    QTest::addColumn<QString>("executable"); // the file the fake system has
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("checked"); // the program file looked for
    QTest::addColumn<bool>("started");
    const QString suite = QStringLiteral("/opt/wrenfold/wrenfold.exe");
    // With no stored Path, the lookup uses the relative folder No, which the fake does not hold,
    // so nothing starts.
    QTest::newRow("no Path: relative No folder, not there")
        << QString() << suite << true << "No/wrenfold.exe" << false;
    QTest::newRow("folder holding the suite") << "/opt/wrenfold" << suite << true << suite << true;
    // A trailing separator on the folder is not doubled.
    QTest::newRow("trailing separator") << "/opt/wrenfold/" << suite << true << suite << true;
    QTest::newRow("folder without the suite")
        << "/opt/other" << suite << true << "/opt/other/wrenfold.exe" << false;
    // Found but failing to start: the file is started once, then the failure box follows.
    QTest::newRow("suite that cannot start") << "/opt/wrenfold" << suite << false << suite << false;
    // Shell syntax stays part of one literal folder name; the file is looked for there and nothing
    // is started.
    QTest::newRow("shell syntax names one odd file") << "/tmp/x; touch /tmp/pwned #" << suite << true
                                                     << "/tmp/x; touch /tmp/pwned #/wrenfold.exe" << false;
}

void TestLinks::wrenfold()
{
    QFETCH(QString, path);
    QFETCH(QString, executable);
    QFETCH(bool, startWorks);
    QFETCH(QString, checked);
    QFETCH(bool, started);
    // A null path stores nothing, leaving the launcher's default folder.
    if (!path.isNull())
        t->settings.SaveSetting(QStringLiteral("Harrowby"), QStringLiteral("Wrenfold"),
                                QStringLiteral("Path"), path);
    t->shell.executables.insert(executable);
    t->shell.startResult = startWorks;
    t->boxes.answer(mb::OK);
    QStringList startedDuringBox{QStringLiteral("not asked")};
    // At the first box, records every program started so far, which must be none.
    t->boxes.onNextBox([&] {
        startedDuringBox.clear();
        for (auto &s : t->shell.started)
            startedDuringBox << s.first;
    });
    // A second OK answers the failure box; the one above answers the explanation.
    if (!started)
        t->boxes.answer(mb::OK);
    // Counted before the call to prove that the launcher writes no setting.
    const int writes = t->settings.writes;
    links::startWrenfold(t->platform);

    // The explanation comes first, every time, before anything is tried.
    QVERIFY(startedDuringBox.isEmpty());
    QCOMPARE(t->boxes.shown.size(), started ? 1 : 2);
    QCOMPARE(t->boxes.shown[0].prompt, wrenfoldInfo);
    QCOMPARE(t->boxes.shown[0].style, mb::OKOnly | mb::Information);
    QVERIFY(!t->boxes.shown[0].title);
    if (started) {
        QCOMPARE(t->shell.started.size(), 1);
        QCOMPARE(t->shell.started[0].first, checked);
        QVERIFY(t->shell.started[0].second.isEmpty());
    } else {
        // A file that is not found is never started; one that is found but fails is started once.
        QCOMPARE(t->shell.started.size(), startWorks ? 0 : 1);
        if (!startWorks)
            QCOMPARE(t->shell.started[0].first, checked);
        QCOMPARE(t->boxes.shown[1].prompt, wrenfoldFailure);
        QCOMPARE(t->boxes.shown[1].style, mb::OKOnly | mb::Critical);
        QVERIFY(!t->boxes.shown[1].title);
    }
    // The suite's folder belongs to the suite: never written here.
    QCOMPARE(t->settings.writes, writes);
    // The stored Path is untouched: present only when the row stored one.
    QCOMPARE(t->settings.has(QStringLiteral("Harrowby"), QStringLiteral("Wrenfold"), QStringLiteral("Path")),
             !path.isNull());
}

// A platform like the test one, but with the desktop's real shell.
struct RealShellPlatform
{
    // Fakes for every part but the shell.
    PlatformDoubles t;
    // The desktop's real shell, which starts real processes.
    QtShell shell;
    // Built from the members above; members are initialized in declaration order, so t and shell
    // must come first.
    Platform platform{t.boxes, t.dialogs, t.settings,      t.clipboard, t.clock,      t.screen,
                      shell,   t.printer, t.windowManager, t.registry,  ProgramInfo{}};
};

// Writes a wrenfold.exe into `folder` that leaves `mark` when it runs.
static bool writeSuite(const QString &folder, const QString &mark, bool executable)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    QFile script(folder + QStringLiteral("/wrenfold.exe"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // A shell script that writes "ran" into the mark file, whose path is single-quoted in the
    // script.
    script.write("#!/bin/sh\necho ran > '" + mark.toUtf8() + "'\n");
    script.close();
    // Owner read and write only; execute is added on request, so a file that cannot run can be
    // tested.
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner;
    // Whether the permissions could be set is the result of the whole write.
    return script.setPermissions(perms);
}

void TestLinks::wrenfoldRunsForReal_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("executable");
    QTest::newRow("folder") << "" << true;
    QTest::newRow("trailing separator") << "/" << true;
    QTest::newRow("file that is not executable") << "" << false;
}

void TestLinks::wrenfoldRunsForReal()
{
    QFETCH(QString, suffix);
    QFETCH(bool, executable);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = tmp.filePath(QStringLiteral("Harrowby/Wrenfold"));
    const QString mark = tmp.filePath(QStringLiteral("mark"));
    QVERIFY(writeSuite(folder, mark, executable));

    RealShellPlatform r;
    // Stored under the key the launcher reads, with or without a trailing separator.
    writeSetting(r.t.settings, keys::WrenfoldPath, folder + suffix);
    r.t.boxes.answer(mb::OK);
    // A file that cannot run brings the failure box too, which needs its own answer.
    if (!executable)
        r.t.boxes.answer(mb::OK);
    links::startWrenfold(r.platform);

    if (executable) {
        // The script runs in its own process, so its mark is awaited for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 10000);
        QCOMPARE(r.t.boxes.shown.size(), 1);
    } else {
        QCOMPARE(r.t.boxes.shown.size(), 2);
        QCOMPARE(r.t.boxes.shown[1].prompt, wrenfoldFailure);
        // The non-executable file was never run.
        QVERIFY(!QFile::exists(mark));
    }
    VERIFY_BOXES_DONE(r.t.boxes);
}

void TestLinks::wrenfoldShellSyntaxRunsNothingElse_data()
{
    // Each is appended to the temporary folder; %1 is that folder again.
    QTest::addColumn<QString>("syntax");
    QTest::newRow("command list") << "/x; touch %1/pwned #";
    QTest::newRow("command substitution") << "/$(touch %1/pwned)";
    QTest::newRow("backticks") << "/`touch %1/pwned`";
    QTest::newRow("and list") << "/x && touch %1/pwned #";
}

void TestLinks::wrenfoldShellSyntaxRunsNothingElse()
{
    QFETCH(QString, syntax);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.path();
    // For example, a root of /tmp/abc and the command-list row give /tmp/abc/x; touch
    // /tmp/abc/pwned #.
    const QString path = root + syntax.arg(root);
    const QString mark = tmp.filePath(QStringLiteral("mark"));
    // This file appears only if the stored text reaches a shell as a command.
    const QString pwned = tmp.filePath(QStringLiteral("pwned"));

    RealShellPlatform r;
    writeSetting(r.t.settings, keys::WrenfoldPath, path);

    // First with nothing there: only the failure box, nothing runs.
    r.t.boxes.answer(mb::OK);
    // Two answers: one for the explanation, one for the failure box.
    r.t.boxes.answer(mb::OK);
    links::startWrenfold(r.platform);
    QCOMPARE(r.t.boxes.shown.size(), 2);
    QCOMPARE(r.t.boxes.shown[1].prompt, wrenfoldFailure);

    // Then with a folder of exactly that odd name holding the suite: the
    // suite runs, and it is the only thing that does.
    QVERIFY(writeSuite(path, mark, true));
    r.t.boxes.answer(mb::OK);
    links::startWrenfold(r.platform);
    // Waits for either file, so a run of the embedded command is not missed by a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark) || QFile::exists(pwned), 10000);
    // A short extra wait gives a slower second process time to leave its file before the check.
    QTest::qWait(200);
    QVERIFY2(!QFile::exists(pwned), "the stored text reached a shell");
    QVERIFY(QFile::exists(mark));
    // Three boxes in all: two from the first run, one from the second.
    QCOMPARE(r.t.boxes.shown.size(), 3);
    VERIFY_BOXES_DONE(r.t.boxes);
}

SCRIVLET_TEST_MAIN(TestLinks)
#include "tst_links.moc"
