#pragma once

#include <QWidget>

class Clock;
class QLabel;
class QPushButton;
class QTimer;

// The clock window: one big button that shows the time to the second and
// closes the window when clicked. It lives on its own, apart from the note
// window, and keeps the program running while it is open.
class frmClock : public QWidget
{
    Q_OBJECT
public:
    explicit frmClock(Clock &clock, QWidget *parent = nullptr);

    QLabel *Picture1;
    QPushButton *Command1;
    QTimer *Timer1;

public slots:
    void Command1_Click();
    void Timer1_Timer();

private:
    Clock &m_clock;
};
