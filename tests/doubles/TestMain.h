/*
 * Sets up the process a QtTest class runs in. The main() macro defaults QT_QPA_PLATFORM to
 * offscreen unless the environment already names a platform. It pins paths and locale before the
 * QApplication exists, then sets the Fusion style and the 96-DPI attribute and runs the test
 * object with qExec.
 */
#pragma once

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

// The environment every test runs in: offscreen, the C locale, the Fusion
// style, and settings and data folders of its own.
inline void pinTestEnvironment()
{
    // Test mode points QStandardPaths at test-only locations, so tests never touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // The C locale keeps number and date formatting the same on every machine.
    QLocale::setDefault(QLocale::c());
}

// A platform already set in the environment wins, so a test can still be run on a real display.
#define SCRIVLET_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        pinTestEnvironment();                                                                                \
        QApplication app(argc, argv);                                                                        \
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
