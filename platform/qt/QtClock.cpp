/*
 * Formats the current time and date with the held locale. The time uses the locale's long format
 * with its zone removed, and the date uses the short format.
 */
#include "platform/qt/QtClock.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

QString QtClock::longTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drop the zone ("t", "tttt") and whatever separates it from the rest.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    // The zone is replaced with a space rather than nothing, so the parts on either side of it
    // stay apart; trimmed() then drops that space when the zone was at an end.
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

QString QtClock::formatTime(const QTime &time) const
{
    return m_locale.toString(time, longTimeFormat(m_locale));
}

QString QtClock::formatDate(const QDate &date) const
{
    return m_locale.toString(date, QLocale::ShortFormat);
}

QString QtClock::timeText()
{
    return formatTime(QTime::currentTime());
}

QString QtClock::dateText()
{
    return formatDate(QDate::currentDate());
}
