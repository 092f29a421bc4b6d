#include "platform/Timing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>

Q_LOGGING_CATEGORY(lcTiming, "scrivlet.timing", QtWarningMsg)

namespace timing {
namespace {

double monotonicMs()
{
    // steady_clock is CLOCK_MONOTONIC here, the clock of Python's
    // time.monotonic() and of the shell's own timers.
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Lets one paint event through to the widget, then prints the mark and goes.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(QWidget *widget, const char *what) : QObject(widget), m_what(what) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        watched->removeEventFilter(this);
        // The widget paints now, inside the same paint pass; the mark then
        // says when its picture was ready.
        QCoreApplication::sendEvent(watched, event);
        mark(m_what);
        deleteLater();
        return true;
    }

private:
    const char *m_what;
};

} // namespace

bool enabled()
{
    return lcTiming().isInfoEnabled();
}

void mark(const char *what)
{
    if (enabled())
        qCInfo(lcTiming, "%s %.3f", what, monotonicMs());
}

void markAfterNextPaint(QWidget *widget, const char *what)
{
    if (!enabled() || !widget)
        return;
    widget->installEventFilter(new PaintWatcher(widget, what));
}

} // namespace timing
