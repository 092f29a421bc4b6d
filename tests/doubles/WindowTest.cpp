/*
 * The answer check runs in cleanup, before the driver and its windows are destroyed.
 */
#include "doubles/WindowTest.h"

#include <QTest>

void WindowTest::init()
{
    t = std::make_unique<WindowDriver>();
    prepare();
}

void WindowTest::cleanup()
{
    VERIFY_ALL_ANSWERED(*t);
    t.reset();
}
