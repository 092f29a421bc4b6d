#pragma once

#include "platform/Clock.h"

#include <QLocale>

class QTime;
class QDate;

// The system clock, formatted with the system locale.
class QtClock : public Clock
{
public:
    explicit QtClock(const QLocale &locale = QLocale::system()) : m_locale(locale) { }
    QString timeText() override;
    QString dateText() override;

    // The locale's long time format without its time zone: hours, minutes
    // and seconds.
    static QString longTimeFormat(const QLocale &locale);
    QString formatTime(const QTime &time) const;
    QString formatDate(const QDate &date) const;

private:
    QLocale m_locale;
};
