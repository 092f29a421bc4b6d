#pragma once

#include <QString>

// The current date and time, as text in the user's formats.
class Clock
{
public:
    virtual ~Clock() = default;
    // The time in the long time format: hours, minutes and seconds
    // ("14:05:33", or "9:05:33 PM" with a 12-hour locale).
    virtual QString timeText() = 0;
    // The date in the short date format.
    virtual QString dateText() = 0;
};
