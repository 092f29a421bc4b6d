#include "app/SettingsKeys.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "platform/RichTextBox.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtWindowManager.h"
#include "window/frmClock.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace {
// A clock stopped at one moment, formatted as the real clock formats it for
// a given locale.
class StoppedClock : public Clock
{
public:
    StoppedClock(const QLocale &locale, QTime time) : m_format(locale), m_time(time) { }
    QString timeText() override { return m_format.formatTime(m_time); }
    QString dateText() override { return m_format.formatDate(QDate(2026, 12, 12)); }

private:
    QtClock m_format;
    QTime m_time;
};

class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

// What a user sees of the main window's layout.
struct Layout
{
    QRect frame;
    QSize client;
    QRect note;
    int noteFrame;
    bool toolbarShown;
    QString text;
    bool operator==(const Layout &) const = default;
};

Layout layoutOf(const scrivlet &w)
{
    return {w.geometry(),          w.centralWidget()->size(), w.qtext->geometry(),
            w.qtext->frameStyle(), w.Toolbar1->isVisible(),   w.qtext->Text()};
}

char *describe(const Layout &l)
{
    return qstrdup(QStringLiteral("window %1,%2 %3x%4 client %5x%6 note %7,%8 %9x%10 frame %11 toolbar %12")
                       .arg(l.frame.x())
                       .arg(l.frame.y())
                       .arg(l.frame.width())
                       .arg(l.frame.height())
                       .arg(l.client.width())
                       .arg(l.client.height())
                       .arg(l.note.x())
                       .arg(l.note.y())
                       .arg(l.note.width())
                       .arg(l.note.height())
                       .arg(l.noteFrame)
                       .arg(l.toolbarShown)
                       .toUtf8()
                       .constData());
}
} // namespace

namespace QTest {
template <>
inline char *toString(const Layout &l)
{
    return describe(l);
}
} // namespace QTest

// Always on top, compact mode, the Tools menu's clock and the clock window.
class TestWindowModes : public WindowTest
{
    Q_OBJECT

private slots:
    void compactShrinksToTheNoteBox();
    void compactTwiceRestoresNormalLayout();
    void compactRememberedAcrossLoads_data();
    void compactRememberedAcrossLoads();

    void alwaysOnTop_data();
    void alwaysOnTop();
    void alwaysOnTopSurvivesCompactMode();

    void clockEntryCaption_data();
    void clockEntryCaption();
    void clockEntryFollowsTheTimer();

    void clockWindowDesign();
    void clockWindowShowsTheTime();
    void clockWindowIsSingleAndClosesOnClick();
    void clockWindowOutlivesMainWindow();
    void programEndsOnlyWhenClockWindowClosesToo();
};

void TestWindowModes::compactShrinksToTheNoteBox()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("kept as it is"));
    const Layout normal = layoutOf(w);
    t->trigger("mnuCompact");

    QVERIFY(w.action(QStringLiteral("mnuCompact"))->isChecked());
    QVERIFY(!w.Toolbar1->isVisible());
    // The note box moves to the top, keeps its size and loses its border...
    QCOMPARE(w.qtext->geometry(), QRect(QPoint(0, 0), normal.note.size()));
    QCOMPARE(w.qtext->frameShape(), QFrame::NoFrame);
    // ...and is the last thing in the window: the client area ends with it.
    QCOMPARE(w.centralWidget()->height(), w.qtext->geometry().bottom() + 1);
    QCOMPARE(w.height(), normal.frame.height() - (normal.client.height() - normal.note.height()));
    // Width, place and text stay.
    QCOMPARE(w.width(), normal.frame.width());
    QCOMPARE(w.geometry().topLeft(), normal.frame.topLeft());
    QCOMPARE(w.qtext->Text(), QStringLiteral("kept as it is"));
    // The buttons lie outside the window, out of the mouse's reach.
    for (int i = 1; i <= 8; ++i) {
        QPushButton *b = w.commandButton(i);
        QCOMPARE(w.childAt(b->mapTo(&w, b->rect().center())), nullptr);
    }
    // Their menu equivalents still work.
    t->boxes.answer(mb::OK);
    t->trigger("mnuInsertPic");
    QCOMPARE(t->boxes.shown.size(), 1);
}

void TestWindowModes::compactTwiceRestoresNormalLayout()
{
    scrivlet &w = t->load();
    w.qtext->setText(QStringLiteral("two\r\nlines"));
    const Layout normal = layoutOf(w);
    QVERIFY(normal.toolbarShown);
    QCOMPARE(normal.note.topLeft(), QPoint(0, 24));
    QCOMPARE(normal.client, QSize(321, 273));

    for (int round = 0; round < 2; ++round) {
        t->trigger("mnuCompact");
        QVERIFY(w.action(QStringLiteral("mnuCompact"))->isChecked());
        t->trigger("mnuCompact");
        QVERIFY(!w.action(QStringLiteral("mnuCompact"))->isChecked());
        QCOMPARE(layoutOf(w), normal);
        // The buttons are back within reach.
        QCOMPARE(w.childAt(w.Command8->mapTo(&w, w.Command8->rect().center())), w.Command8);
    }
}

void TestWindowModes::compactRememberedAcrossLoads_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("compactAtLoad");
    QTest::addColumn<int>("toggles");
    QTest::addColumn<QString>("storedAfterClose");
    QTest::newRow("True starts compact and stays") << "True" << true << 0 << "True";
    QTest::newRow("True, switched back") << "True" << true << 1 << "False";
    QTest::newRow("missing starts normal") << QString() << false << 0 << "False";
    QTest::newRow("False, switched on") << "False" << false << 1 << "True";
    QTest::newRow("any non-zero number counts as True") << "-1" << true << 0 << "True";
}

void TestWindowModes::compactRememberedAcrossLoads()
{
    QFETCH(QString, stored);
    QFETCH(bool, compactAtLoad);
    QFETCH(int, toggles);
    QFETCH(QString, storedAfterClose);
    if (!stored.isNull())
        writeSetting(t->settings, keys::Pack, stored);
    scrivlet &w = t->load();
    QCOMPARE(w.action(QStringLiteral("mnuCompact"))->isChecked(), compactAtLoad);
    QCOMPARE(w.Toolbar1->isVisible(), !compactAtLoad);
    QCOMPARE(w.qtext->y(), compactAtLoad ? 0 : 24);
    for (int i = 0; i < toggles; ++i)
        t->trigger("mnuCompact");
    QVERIFY(w.close());
    QCOMPARE(readSetting(t->settings, keys::Pack), storedAfterClose);

    // The next window starts as the last one ended.
    scrivlet &again = t->load();
    QCOMPARE(again.action(QStringLiteral("mnuCompact"))->isChecked(),
             storedAfterClose == QLatin1String("True"));
}

void TestWindowModes::alwaysOnTop_data()
{
    QTest::addColumn<bool>("granted");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

void TestWindowModes::alwaysOnTop()
{
    QFETCH(bool, granted);
    scrivlet &w = t->load();
    t->windowManager.result = granted;
    if (!granted)
        t->boxes.answer(mb::OK);

    t->trigger("mnuTop");
    QCOMPARE(t->windowManager.calls, QList<bool>{true});
    // The tick stays even when the window system said no.
    QVERIFY(w.action(QStringLiteral("mnuTop"))->isChecked());
    QCOMPARE(t->boxes.shown.size(), granted ? 0 : 1);
    if (!granted)
        t->verifyBox(0, {QStringLiteral("err"), QStringLiteral("Scrivlet Gold"), mb::OKOnly});

    // Letting go is not checked: no box, whatever the answer.
    t->trigger("mnuTop");
    QCOMPARE(t->windowManager.calls, (QList<bool>{true, false}));
    QVERIFY(!w.action(QStringLiteral("mnuTop"))->isChecked());
    QCOMPARE(t->boxes.shown.size(), granted ? 0 : 1);

    // Not remembered: the next window starts as any other.
    QVERIFY(w.close());
    QVERIFY(!t->load().action(QStringLiteral("mnuTop"))->isChecked());
}

void TestWindowModes::alwaysOnTopSurvivesCompactMode()
{
    // The real window manager service, on the window the user sees.
    QtWindowManager windowManager;
    WindowDriver real(*t, {.windowManager = &windowManager});
    scrivlet &w = real.load();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWindow *const native = w.windowHandle();
    const WId id = w.winId();
    const QPoint place = w.pos();
    // Hiding and showing again would unmap the window under X11: it would
    // flicker, lose its place and come back under another id.
    int hides = 0;
    EventCounter counter(QEvent::Hide, &hides);
    w.installEventFilter(&counter);

    real.trigger("mnuTop");
    // The same native window, still shown where it was, now kept on top.
    QCOMPARE(hides, 0);
    QCOMPARE(w.winId(), id);
    QCOMPARE(w.windowHandle(), native);
    QVERIFY(w.isVisible());
    QCOMPARE(w.pos(), place);
    QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    real.trigger("mnuCompact");
    real.trigger("mnuCompact");
    QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.action(QStringLiteral("mnuTop"))->isChecked());

    real.trigger("mnuTop");
    QCOMPARE(hides, 0);
    QCOMPARE(w.winId(), id);
    QVERIFY(w.isVisible());
    QVERIFY(!native->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Other flags of the window are untouched.
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

void TestWindowModes::clockEntryCaption_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("caption");
    // Five characters of the long time, whatever they hold.
    QTest::newRow("24-hour") << "en_GB" << QTime(14, 5, 33) << "Clock.. (14:05)";
    QTest::newRow("24-hour, early") << "de_DE" << QTime(9, 5, 33) << "Clock.. (09:05)";
    QTest::newRow("12-hour, one-digit hour") << "en_US" << QTime(9, 5, 33) << "Clock.. (9:05:)";
    QTest::newRow("12-hour, afternoon") << "en_US" << QTime(21, 5, 33) << "Clock.. (9:05:)";
    QTest::newRow("12-hour, two-digit hour") << "en_US" << QTime(23, 59, 59) << "Clock.. (11:59)";
    // Zones placed before the time or in brackets must not leak in.
    QTest::newRow("zone in front") << "zh_CN" << QTime(14, 5, 33) << "Clock.. (14:05)";
    QTest::newRow("zone in brackets") << "es_ES" << QTime(9, 5, 33) << "Clock.. (9:05:)";
}

void TestWindowModes::clockEntryCaption()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, caption);
    StoppedClock clock(QLocale(locale), time);
    WindowDriver stopped(*t, {.clock = &clock});
    scrivlet &w = stopped.noteWindow();
    QCOMPARE(w.action(QStringLiteral("mnuClock"))->text(), caption);
}

void TestWindowModes::clockEntryFollowsTheTimer()
{
    t->clock.time = QStringLiteral("14:05:33");
    scrivlet &w = t->load();
    QAction *clock = w.action(QStringLiteral("mnuClock"));
    QCOMPARE(clock->text(), QStringLiteral("Clock.. (14:05)"));
    QVERIFY(w.trmClockChange->isActive());
    QCOMPARE(w.trmClockChange->interval(), 5000);

    t->clock.time = QStringLiteral("9:07:01 PM");
    QMetaObject::invokeMethod(w.trmClockChange, "timeout");
    QCOMPARE(clock->text(), QStringLiteral("Clock.. (9:07:)"));
    t->clock.time = QStringLiteral("23:59:59");
    QMetaObject::invokeMethod(w.trmClockChange, "timeout");
    QCOMPARE(clock->text(), QStringLiteral("Clock.. (23:59)"));
}

void TestWindowModes::clockWindowDesign()
{
    t->load();
    t->trigger("mnuClock");
    auto *clock = qobject_cast<frmClock *>(t->program.clockWindow.data());
    QVERIFY(clock);
    QVERIFY(clock->isVisible());
    QCOMPARE(clock->windowTitle(), QStringLiteral("Scrivlet Clock"));
    // Client area 3360 x 945 twips at 5400, 1080 on the screen; fixed.
    QCOMPARE(clock->geometry(), QRect(360, 72, 224, 63));
    QCOMPARE(clock->minimumSize(), clock->maximumSize());
    QVERIFY(!clock->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!clock->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!clock->windowIcon().isNull());

    QCOMPARE(clock->Picture1->geometry(), QRect(8, 8, 33, 33));
    QCOMPARE(clock->Picture1->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(clock->Command1->geometry(), QRect(48, 8, 145, 49));
    QCOMPARE(clock->Command1->text(), QStringLiteral("&Close"));
    QCOMPARE(clock->Command1->toolTip(), QStringLiteral("Close"));
    QCOMPARE(clock->Command1->font().family(), Program::dialogFont().family());
    QCOMPARE(clock->Command1->font().pointSizeF(), 17.25);
    QCOMPARE(clock->Timer1->interval(), 500);
    QVERIFY(clock->Timer1->isActive());
}

void TestWindowModes::clockWindowShowsTheTime()
{
    t->clock.time = QStringLiteral("9:05:33 PM");
    t->load();
    t->trigger("mnuClock");
    auto *clock = qobject_cast<frmClock *>(t->program.clockWindow.data());
    QVERIFY(clock);
    // "&Close" until the first tick, then the whole long time.
    QCOMPARE(clock->Command1->text(), QStringLiteral("&Close"));
    QTRY_COMPARE(clock->Command1->text(), QStringLiteral("9:05:33 PM"));
    t->clock.time = QStringLiteral("21:05:34");
    QTRY_COMPARE(clock->Command1->text(), QStringLiteral("21:05:34"));
}

void TestWindowModes::clockWindowIsSingleAndClosesOnClick()
{
    t->load();
    t->trigger("mnuClock");
    QPointer<QWidget> first = t->program.clockWindow;
    QVERIFY(first);
    t->trigger("mnuClock");
    QCOMPARE(t->program.clockWindow, first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *x) { return qobject_cast<frmClock *>(x) != nullptr; }),
             1);

    // A click closes it, whatever the button shows; nothing is stored.
    const int writes = t->settings.writes;
    auto *clock = qobject_cast<frmClock *>(first.data());
    QTRY_VERIFY(clock->Command1->text() != QLatin1String("&Close"));
    clock->Command1->click();
    QVERIFY(!clock->isVisible());
    QTRY_VERIFY(!first);
    QCOMPARE(t->settings.writes, writes);

    // Asked again, a fresh window starts from its design state.
    t->trigger("mnuClock");
    auto *fresh = qobject_cast<frmClock *>(t->program.clockWindow.data());
    QVERIFY(fresh);
    QCOMPARE(fresh->Command1->text(), QStringLiteral("&Close"));
    QVERIFY(fresh->close());
}

void TestWindowModes::clockWindowOutlivesMainWindow()
{
    scrivlet &w = t->load();
    t->trigger("mnuClock");
    QPointer<QWidget> clock = t->program.clockWindow;
    QPointer<scrivlet> main = &w;
    // Exit closes the note window only.
    w.Command8->click();
    QTRY_VERIFY(!main);
    QVERIFY(!t->program.NoteWindowLoaded);
    QVERIFY(clock);
    QVERIFY(clock->isVisible());
    QVERIFY(clock->isWindow());
    QCOMPARE(clock->parentWidget(), nullptr);
    // It keeps ticking with the note window gone.
    t->clock.time = QStringLiteral("10:00:00");
    QTRY_COMPARE(static_cast<frmClock *>(clock.data())->Command1->text(), QStringLiteral("10:00:00"));
}

// The program ends when its last window closes: with the clock open, closing
// the note window must not end it, and closing the clock then must.
void TestWindowModes::programEndsOnlyWhenClockWindowClosesToo()
{
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    scrivlet &w = t->load();
    t->trigger("mnuClock");
    QPointer<QWidget> clock = t->program.clockWindow;

    bool runningWithClockAlone = false;
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    QTimer::singleShot(200, clock, [&] {
        runningWithClockAlone = !t->loadedNoteWindow() && clock->isVisible();
        clock->close();
    });
    // A program that never ends fails here instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guard.start(10000);
    const int code = QCoreApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY(runningWithClockAlone);
    QVERIFY(!clock || !clock->isVisible());
}

SCRIVLET_TEST_MAIN(TestWindowModes)
#include "tst_windowmodes.moc"
