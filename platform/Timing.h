#pragma once

#include <QLoggingCategory>

class QWidget;

Q_DECLARE_LOGGING_CATEGORY(lcTiming)

// Time marks for measuring start-up and opening a note from outside the
// program. Silent unless the category is switched on, for instance with
//   QT_LOGGING_RULES=scrivlet.timing.info=true
// Each mark prints "<what> <ms>" where <ms> is the system's monotonic clock
// in milliseconds, so a script can set the marks beside its own clock.
namespace timing {

bool enabled();
// Prints a mark now.
void mark(const char *what);
// Prints a mark once `widget` has finished its next paint.
void markAfterNextPaint(QWidget *widget, const char *what);

} // namespace timing
