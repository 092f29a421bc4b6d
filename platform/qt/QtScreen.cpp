/*
 * Shows the hourglass as an application override cursor and pops it when leaving a non-default
 * shape. It also runs pending events and ends the event loop.
 */
#include "platform/qt/QtScreen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

void QtScreen::setMousePointer(Pointer pointer)
{
    if (pointer == m_pointer)
        return;
    if (m_pointer != Default)
        QGuiApplication::restoreOverrideCursor();
    if (pointer == Hourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_pointer = pointer;
}

void QtScreen::doEvents()
{
    QCoreApplication::processEvents();
}

void QtScreen::endProgram()
{
    QCoreApplication::exit(0);
}
