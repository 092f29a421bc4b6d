/*
 * Drives the about box through the window driver `t`, whose fakes record pointer changes, message
 * boxes, shell opens and starts, and registry opens and closes. Each test opens the box by the
 * menu entry, a button or the phrase, acts on it, then checks both its widgets and what the fakes
 * recorded. Registry values and installed tools are seeded before the box opens, and the System
 * Info button reads them when clicked. The last test swaps in a registry read from an INI file, so
 * the same folder lookup runs over a real store.
 */
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "links/frmAbout.h"
#include "platform/RichTextBox.h"
#include "platform/qt/QtRegistry.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

// The about box: how it opens, what it shows, its links, and the way it
// finds the system information tool.
class TestAbout : public WindowTest
{
    Q_OBJECT

    frmAbout *openAbout()
    {
        // Loading comes first so the note window exists when the driver opens the box from it.
        t->load();
        return t->openAbout();
    }

    // The exact prompt expected whenever no system information tool is found or one fails to
    // start.
    static const QString unavailable;
    // Key whose PATH value names the tool file itself; startSysInfo stores PATH here.
    static const QString toolKey;
    // Key whose MSINFO value names a folder to look for the tool in; every other name is stored
    // here.
    static const QString folderKey;

private slots:
    void opensModal_data();
    void opensModal();
    void showsItsContents();
    void versionFromTheProgramsNumbers_data();
    void versionFromTheProgramsNumbers();
    void okAndEscapeClose_data();
    void okAndEscapeClose();
    void homepageLink();
    void mailLinkThenPhone();
    void pictureMessage();
    void eggShowsModelessWithItsDescription();
    void aboutWhileOpenBringsItForward();
    void exitClosesTheBox();

    // Registry lookup and the System Info button, over the fake registry and shell.
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void startSysInfoFromTheSystemFile();
};

const QString TestAbout::unavailable = QStringLiteral("System Information Is Unavailable At This Time");
const QString TestAbout::toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString TestAbout::folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

void TestAbout::opensModal_data()
{
    QTest::addColumn<QString>("entry");
    // Both entries must reach the same modal box; the button is clicked and the menu entry is
    // fired by name.
    QTest::newRow("Help > About") << "mnuhepabout";
    QTest::newRow("About button") << "Command6";
}

void TestAbout::opensModal()
{
    QFETCH(QString, entry);
    scrivlet &w = t->load();
    // Cleared so that only the pointer changes made while opening the box are compared.
    t->screen.pointerHistory.clear();
    if (entry == QLatin1String("Command6"))
        w.Command6->click();
    else
        t->trigger(entry);
    frmAbout *box = t->aboutBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Application modal: the note window takes no input until this box closes.
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // The hourglass shows only until the box has loaded.
    QCOMPARE(t->screen.pointerHistory, (QList<Screen::Pointer>{Screen::Hourglass, Screen::Default}));
    QCOMPARE(box->windowTitle(), QStringLiteral("About Scrivlet Gold"));
    // Opening the box shows no message box on the way.
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestAbout::showsItsContents()
{
    frmAbout *box = openAbout();
    QCOMPARE(box->lblTitle->text(), QStringLiteral("Scrivlet Gold"));
    QCOMPARE(box->lblVersion->text(), QStringLiteral("Version 0.1.1"));
    QCOMPARE(
        box->lblDescription->text(),
        QStringLiteral("An enhanched version of Scrivlet. For the heavy Scrivlet user. A cut down "
                       "version, and much more can be found in Wrenfold, Harrowby's productivity suite."));
    QCOMPARE(box->Label3->text(), QStringLiteral("By Orrin Ashdown and Tavis Pengelly"));
    QCOMPARE(box->Label2->text(), QStringLiteral("support@harrowby.example"));
    QCOMPARE(box->Label1->text(), QStringLiteral("https://www.harrowby.example/"));
    // Both links are drawn in pure blue, (0, 0, 255).
    QCOMPARE(box->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(box->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(box->Text1->toPlainText(),
             QStringLiteral("The Harrowby group is dedicated to creating quality \n"
                            "free software. If you have any comments or wish to \n"
                            "email the authors of this product, just send an email to \n"
                            "support@harrowby.example  or see our web site, \n"
                            "https://www.harrowby.example/\n"
                            "\n"
                            "Harrowby is a non-profit organisation and is not a \n"
                            "commercial company.\n"));
    // The long text sits inside Frame1, so it is not a direct child and the geometry loop below
    // does not see it.
    QCOMPARE(box->Text1->parentWidget(), box->Frame1);
    QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("&System Info..."));
    // OK is the box's default button.
    QVERIFY(box->cmdOK->isDefault());
    QVERIFY(!box->picIcon->pixmap().isNull());
    // Compared in device-independent pixels so the check holds on high-DPI screens as well.
    QCOMPARE(box->Image1->pixmap().deviceIndependentSize(), QSizeF(214, 40));
    QCOMPARE(box->lblDescription->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(box->Text1->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(box->lblTitle->font().family(), QStringLiteral("MS Sans Serif"));
    // Every control lies inside the box, and the texts fit their labels.
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(box->rect().contains(child->geometry()), qPrintable(child->objectName()));
    // A label's size hint is the width its text needs; a hint wider than the label means clipped
    // text.
    for (QLabel *label : {box->lblTitle, box->lblVersion, box->Label3, box->Label2, box->Label1})
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    // The description wraps, so it is judged by the height its text needs at the label's set width
    // instead.
    QVERIFY(box->lblDescription->heightForWidth(box->lblDescription->width())
            <= box->lblDescription->height());
    // All eight lines of the frame's text show without scrolling.
    QCOMPARE(box->Text1->verticalScrollBar()->maximum(), 0);
    // A horizontal maximum of 0 also means no line runs past the right edge.
    QCOMPARE(box->Text1->horizontalScrollBar()->maximum(), 0);
}

void TestAbout::versionFromTheProgramsNumbers_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("label");
    // The numbers are joined with dots and no padding: 2, 10 and 0 give 2.10.0, not 2.10.00.
    QTest::newRow("this release") << 0 << 1 << 1 << "Version 0.1.1";
    QTest::newRow("no leading zeros") << 2 << 10 << 0 << "Version 2.10.0";
    QTest::newRow("large") << 12 << 0 << 345 << "Version 12.0.345";
}

void TestAbout::versionFromTheProgramsNumbers()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, label);
    // Set before the box opens, since the label is built from them when it loads.
    t->platform.program.major = major;
    t->platform.program.minor = minor;
    t->platform.program.revision = revision;
    QCOMPARE(openAbout()->lblVersion->text(), label);
}

void TestAbout::okAndEscapeClose_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void TestAbout::okAndEscapeClose()
{
    QFETCH(bool, escape);
    // A QPointer, because closing deletes the box and the pointer must then read null instead of
    // dangling.
    QPointer<frmAbout> box = openAbout();
    if (escape)
        QTest::keyClick(box.data(), Qt::Key_Escape);
    else
        box->cmdOK->click();
    // Polled, since the deletion may happen in the event loop after the click or key returns.
    QTRY_VERIFY(!box);
    // The program no longer holds the closed box either.
    QVERIFY(!t->program.aboutBox);
    // The next opening loads a fresh box.
    t->screen.pointerHistory.clear();
    QVERIFY(openAbout());
    // Seeing the hourglass again shows the box was loaded anew, not reused.
    QCOMPARE(t->screen.pointerHistory, (QList<Screen::Pointer>{Screen::Hourglass, Screen::Default}));
}

void TestAbout::homepageLink()
{
    frmAbout *box = openAbout();
    // A left click on the web label hands its address to the shell.
    QTest::mouseClick(box->Label1, Qt::LeftButton);
    QCOMPARE(t->shell.opened, QStringList{QStringLiteral("https://www.harrowby.example/")});
    // The same address as the Harrowby Online button.
    t->load().Command5->click();
    QCOMPARE(t->shell.opened.last(), t->shell.opened.first());
    QVERIFY(t->boxes.shown.isEmpty());
}

void TestAbout::mailLinkThenPhone()
{
    frmAbout *box = openAbout();
    t->shell.openResult = false; // no mail program: the message comes all the same
    QStringList openedDuringBox;
    t->boxes.answer(mb::OK);
    // Records what the shell had opened when the message box appears, so the order is fixed: mail
    // first, then the message.
    t->boxes.onNextBox([&] { openedDuringBox = t->shell.opened; });
    QTest::mouseClick(box->Label2, Qt::LeftButton);
    QCOMPARE(openedDuringBox, QStringList{QStringLiteral("mailto:support@harrowby.example")});
    QCOMPARE(t->boxes.shown.size(), 1);
    // The prompt keeps its trailing space.
    QCOMPARE(t->boxes.shown[0].prompt, QStringLiteral("You can also ring 01632 960123 "));
    QCOMPARE(t->boxes.shown[0].style, mb::OKOnly | mb::Information);
    // A null title means none was passed to the message box.
    QVERIFY(!t->boxes.shown[0].title);
}

void TestAbout::pictureMessage()
{
    frmAbout *box = openAbout();
    t->boxes.answer(mb::OK);
    // A left click on the picture shows its message.
    QTest::mouseClick(box->Image1, Qt::LeftButton);
    QCOMPARE(t->boxes.shown.size(), 1);
    QCOMPARE(t->boxes.shown[0].prompt, QStringLiteral("Harrowby\r\nThis is the FUTURE... Make it YOURS"));
    QCOMPARE(t->boxes.shown[0].style, mb::OKOnly);
    QVERIFY(!t->boxes.shown[0].title);
    // A right click is no click on the picture.
    QTest::mouseClick(box->Image1, Qt::RightButton);
    QCOMPARE(t->boxes.shown.size(), 1);
}

void TestAbout::eggShowsModelessWithItsDescription()
{
    t->load();
    // The phrase is the second way in, and it opens the box without modality.
    frmAbout *box = t->openAboutByThePhrase();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // NonModal, unlike the menu and button routes, which are ApplicationModal.
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->lblDescription->text(),
             QStringLiteral("A brilliant program... you knew that though didn't you?"));
    // Only the description differs from the menu's box; the version and title are the same.
    QCOMPARE(box->lblVersion->text(), QStringLiteral("Version 0.1.1"));
    QCOMPARE(box->windowTitle(), QStringLiteral("About Scrivlet Gold"));
    // The note window stays usable.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAbout::aboutWhileOpenBringsItForward()
{
    scrivlet &w = t->load();
    QPointer<frmAbout> box = t->openAboutByThePhrase();
    QVERIFY(box);
    w.activateWindow();
    // Waits until the note window really is active, so the box coming forward later can be seen.
    QTRY_COMPARE(QApplication::activeWindow(), &w);

    t->screen.pointerHistory.clear();
    // About from the menu while the phrase's box is still open.
    t->trigger("mnuhepabout");
    // The open box is returned, not a new one.
    QCOMPARE(t->aboutBox(), box.data());
    QCOMPARE(t->program.platform.program.title, QStringLiteral("Scrivlet Gold"));
    QTRY_COMPARE(QApplication::activeWindow(), box.data());
    // Still the box the phrase opened, with its description; no hourglass
    // is left behind.
    QCOMPARE(box->lblDescription->text(),
             QStringLiteral("A brilliant program... you knew that though didn't you?"));
    QVERIFY(t->screen.pointerHistory.isEmpty());
    QCOMPARE(t->screen.pointer, Screen::Default);
    // Exactly one about box among all top-level windows, so none was created in the background.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](QWidget *x) { return qobject_cast<frmAbout *>(x) != nullptr; }),
             1);
}

void TestAbout::exitClosesTheBox()
{
    scrivlet &w = t->load();
    QPointer<frmAbout> box = t->openAboutByThePhrase();
    QVERIFY(box && box->isVisible());
    t->boxes.answer(mb::No); // do not save the phrase
    QPointer<scrivlet> window = &w;
    // Command8 exits the program; the modeless box must close along with the note window.
    w.Command8->click();
    QTRY_VERIFY(!box);
    QTRY_VERIFY(!window);
    // The program records the note window as no longer loaded.
    QVERIFY(!t->program.NoteWindowLoaded);
}

void TestAbout::getKeyValue_data()
{
    QTest::addColumn<int>("type"); // -1: no value stored
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key"); // the key asked for
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("keyVal"); // it held "before" until the call
    // Text values are stored with their ending zero byte, as registry strings are.
    auto text = [](const QByteArray &s) { return s + '\0'; };
    // Built by RegistryValue itself so the stored byte order matches what the reader expects.
    auto number = [](quint32 n) { return RegistryValue::number(n).bytes; };
    const int sz = int(reg::REG_SZ), dword = int(reg::REG_DWORD);
    QTest::newRow("text") << sz << text("/usr/bin/hardinfo") << toolKey << true << "/usr/bin/hardinfo";
    QTest::newRow("text in UTF-8") << sz << text("/opt/Übersicht/tool") << toolKey << true
                                   << QStringLiteral("/opt/Übersicht/tool");
    // Text stored without the zero is read whole, not cut short by one character.
    QTest::newRow("text without ending zero") << sz << QByteArray("abc") << toolKey << true << "abc";
    QTest::newRow("empty text") << sz << text("") << toolKey << true << "";
    // The key path is matched ignoring case, with / taken the same as a backslash.
    QTest::newRow("key path in any case, either separator")
        << sz << text("x") << "software/microsoft/shared tools/msinfo" << true << "x";
    QTest::newRow("number") << dword << number(42) << toolKey << true << "42";
    // 0x00010203 is 65536 + 512 + 3 = 66051; the zero high byte must not end or spoil the number.
    QTest::newRow("number with a zero high byte")
        << dword << number(0x00010203) << toolKey << true << "66051";
    QTest::newRow("number zero") << dword << number(0) << toolKey << true << "0";
    // Read as unsigned: 0xFFFFFFFF gives 4294967295, not -1.
    QTest::newRow("largest number") << dword << number(0xFFFFFFFF) << toolKey << true << "4294967295";
    // The value is found, so the result is true, but only text and numbers are copied; other types
    // leave the string as it was.
    QTest::newRow("other type leaves the text")
        << int(reg::REG_BINARY) << QByteArray("\x01\x02", 2) << toolKey << true << "before";
    // A missing value or key returns false and empties the string instead of keeping "before".
    QTest::newRow("missing value") << -1 << QByteArray() << toolKey << false << "";
    QTest::newRow("missing key") << sz << text("x") << "SOFTWARE\\Nobody" << false << "";
    // The read buffer holds 1024 bytes: 1023 characters plus the ending zero just fit.
    QTest::newRow("longest that fits: 1024 bytes")
        << sz << text(QByteArray(1023, 'a')) << toolKey << true << QString(1023, QLatin1Char('a'));
    // One byte more does not fit; the lookup fails and the string is emptied.
    QTest::newRow("over-long: 1025 bytes") << sz << text(QByteArray(1024, 'a')) << toolKey << false << "";
    // A value of zero bytes gives empty text, whatever its type.
    QTest::newRow("zero-length text") << sz << QByteArray() << toolKey << true << "";
    QTest::newRow("zero-length number") << dword << QByteArray() << toolKey << true << "";
}

void TestAbout::getKeyValue()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(bool, result);
    QFETCH(QString, keyVal);
    // A second value under the same key, so PATH must be picked out by its name.
    t->registry.setText(toolKey, QStringLiteral("Other"), QStringLiteral("x"));
    // Type -1 stores no PATH value at all.
    if (type >= 0)
        t->registry.set(toolKey, QStringLiteral("PATH"), RegistryValue{quint32(type), bytes});
    frmAbout *box = openAbout();
    QString value = QStringLiteral("before");
    QCOMPARE(box->GetKeyValue(reg::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"), value), result);
    QCOMPARE(value, keyVal);
    // No key is left open after the call, whichever way it ended.
    QCOMPARE(t->registry.openKeys(), 0);
    // Every open is closed, and a failed open is closed too.
    QCOMPARE(t->registry.closes, t->registry.opens);
    if (result)
        QCOMPARE(t->registry.queriedCapacity, 1024u);
}

void TestAbout::startSysInfo_data()
{
    QTest::addColumn<QStringList>("values"); // "PATH=..." and "MSINFO=..." stored
    QTest::addColumn<QStringList>("executables");
    QTest::addColumn<QStringList>("onPath"); // desktop tools installed
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("started"); // empty: the unavailable message
    const QStringList none;
    const QStringList allTools{QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
                               QStringLiteral("gnome-system-monitor")};
    // A stored tool path is used as it is, even though the fake holds no such file.
    QTest::newRow("tool named in full, taken as it is")
        << QStringList{"PATH=/opt/si/sysinfo"} << none << allTools << true << "/opt/si/sysinfo";
    QTest::newRow("tool named in full that will not start")
        << QStringList{"PATH=/opt/si/sysinfo"} << none << allTools << false << "";
    // An empty tool path brings the message at once, without trying the desktop tools.
    QTest::newRow("tool named empty") << QStringList{"PATH="} << none << allTools << true << "";
    // Otherwise the folder is joined with the tool's file name, which must exist there.
    QTest::newRow("folder holding the tool")
        << QStringList{"MSINFO=/opt/si"} << QStringList{"/opt/si/MSINFO32.EXE"} << none << true
        << "/opt/si/MSINFO32.EXE";
    // A trailing separator on the folder is not doubled in the joined path.
    QTest::newRow("folder with a trailing separator")
        << QStringList{"MSINFO=/opt/si/"} << QStringList{"/opt/si/MSINFO32.EXE"} << none << true
        << "/opt/si/MSINFO32.EXE";
    QTest::newRow("folder without the tool, none installed")
        << QStringList{"MSINFO=/opt/si"} << none << none << true << "";
    // A folder without the tool still falls back to the desktop tools on the search path.
    QTest::newRow("folder without the tool, desktop tool installed")
        << QStringList{"MSINFO=/opt/si"} << none << QStringList{"kinfocenter"} << true
        << "/usr/bin/kinfocenter";
    QTest::newRow("nothing named: first desktop tool")
        << none << none << allTools << true << "/usr/bin/hardinfo";
    // The fixed order of allTools decides, not the order they are installed in: this pair picks
    // the second tool in allTools.
    QTest::newRow("nothing named: second desktop tool")
        << none << none << QStringList{"gnome-system-monitor", "kinfocenter"} << true
        << "/usr/bin/kinfocenter";
    QTest::newRow("nothing named: third desktop tool")
        << none << none << QStringList{"gnome-system-monitor"} << true << "/usr/bin/gnome-system-monitor";
    QTest::newRow("nothing named, nothing installed") << none << none << none << true << "";
    QTest::newRow("desktop tool that will not start") << none << none << allTools << false << "";
    // A tool path longer than the 1024-byte buffer fails to read, so the folder value is used
    // next.
    QTest::newRow("over-long tool path falls back to the folder")
        << QStringList{"PATH=/" + QString(1100, QLatin1Char('x')), "MSINFO=/opt/si"}
        << QStringList{"/opt/si/MSINFO32.EXE"} << none << true << "/opt/si/MSINFO32.EXE";
}

void TestAbout::startSysInfo()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, executables);
    QFETCH(QStringList, onPath);
    QFETCH(bool, startWorks);
    QFETCH(QString, started);
    for (const QString &v : values) {
        const QString name = v.section(QLatin1Char('='), 0, 0);
        const QString value = v.section(QLatin1Char('='), 1);
        // PATH is stored under the tool key, every other name under the folder key.
        t->registry.setText(name == QLatin1String("PATH") ? toolKey : folderKey, name, value);
    }
    for (const QString &e : executables)
        t->shell.executables.insert(e);
    for (const QString &p : onPath)
        t->shell.onPath.insert(p, QStringLiteral("/usr/bin/") + p);
    t->shell.startResult = startWorks;
    frmAbout *box = openAbout();
    // The message box comes when nothing is started or the start fails; only then is an answer
    // queued for it.
    const bool works = startWorks && !started.isEmpty();
    if (!works)
        t->boxes.answer(mb::OK);
    box->cmdSysInfo->click();

    if (!started.isEmpty()) {
        QCOMPARE(t->shell.started.size(), 1);
        QCOMPARE(t->shell.started[0].first, started);
        // The tool is started with no arguments.
        QVERIFY(t->shell.started[0].second.isEmpty());
    }
    if (works) {
        QVERIFY(t->boxes.shown.isEmpty());
    } else {
        QCOMPARE(t->boxes.shown.size(), 1);
        QCOMPARE(t->boxes.shown[0].prompt, unavailable);
        QCOMPARE(t->boxes.shown[0].style, mb::OKOnly);
        QVERIFY(!t->boxes.shown[0].title);
    }
    // The box stays open.
    QVERIFY(box->isVisible());
}

void TestAbout::startSysInfoFromTheSystemFile()
{
    // The same steps over the real store: an administrator's INI file.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ini = tmp.filePath(QStringLiteral("registry.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The section is the folder key, and the folder has a trailing separator to be handled.
    file.write("[SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=/opt/sysinfo/\n");
    file.close();
    QtRegistry registry(ini);
    // A second driver with the INI-backed registry; t's shell fakes are the ones checked below.
    WindowDriver system(*t, {.registry = &registry, .program = ProgramInfo{}});
    t->shell.executables.insert(QStringLiteral("/opt/sysinfo/MSINFO32.EXE"));
    // Opened through the About button of this driver's note window.
    system.load().Command6->click();
    frmAbout *box = system.aboutBox();
    QVERIFY(box);
    box->cmdSysInfo->click();
    QCOMPARE(t->shell.started.size(), 1);
    QCOMPARE(t->shell.started[0].first, QStringLiteral("/opt/sysinfo/MSINFO32.EXE"));
}

SCRIVLET_TEST_MAIN(TestAbout)
#include "tst_frmAbout.moc"
