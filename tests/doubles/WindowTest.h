#pragma once

#include "doubles/WindowDriver.h"

#include <QObject>
#include <memory>

// The base of a QtTest class that drives the windows: each test function
// gets a fresh driver `t`, and ends checked that every message box and
// dialog it brought was expected and answered; its windows then go with
// the driver.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<WindowDriver> t;

    // Runs before each test function, once `t` is made.
    virtual void prepare() { }

private slots:
    void init();
    void cleanup();
};
