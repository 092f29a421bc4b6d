#include "platform/Timing.h"

#include <QLoggingCategory>
#include <QTest>
#include <QWidget>

#include <chrono>

// The time marks the start-up and open benchmarks read: silent unless the
// category is on, and a paint mark that lets the paint through and speaks
// once.
namespace {
QStringList g_messages;

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("scrivlet.timing"))
        g_messages << message;
}

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

class TestTiming : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_messages.clear();
        m_previous = qInstallMessageHandler(capture);
    }
    void cleanup()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    void silentByDefault();
    void paintMarkSpeaksOnceAfterThePaint();

private:
    QtMessageHandler m_previous = nullptr;
};

void TestTiming::silentByDefault()
{
    QVERIFY(!timing::enabled());
    PaintCounter w;
    timing::mark("start");
    timing::markAfterNextPaint(&w, "painted");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.paints > 0);
    QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('|'))));
}

void TestTiming::paintMarkSpeaksOnceAfterThePaint()
{
    QLoggingCategory::setFilterRules(QStringLiteral("scrivlet.timing.info=true"));
    QVERIFY(timing::enabled());
    const double before = nowMs();
    timing::mark("start");
    QCOMPARE(g_messages.size(), 1);
    const QStringList parts = g_messages.first().split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QStringLiteral("start"));
    bool ok = false;
    const double at = parts[1].toDouble(&ok);
    // The same clock as the benchmarks' own (a script's time.monotonic()).
    QVERIFY(ok);
    QVERIFY(at >= before - 1 && at <= nowMs() + 1);

    PaintCounter w;
    timing::markAfterNextPaint(&w, "painted");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(g_messages.size(), 2);
    QVERIFY(g_messages[1].startsWith(QLatin1String("painted ")));
    // The paint reached the widget: the mark watches, it does not take.
    QVERIFY(w.paints > 0);
    const int paints = w.paints;
    w.repaint();
    QCOMPARE(w.paints, paints + 1);
    QCOMPARE(g_messages.size(), 2);
}

QTEST_MAIN(TestTiming)
#include "tst_timing.moc"
