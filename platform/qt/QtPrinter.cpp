#include "platform/qt/QtPrinter.h"

#include <QCoreApplication>

// Printing arrives with the print back-end; until then every job is refused
// with a reason, never silently dropped.
std::unique_ptr<PrintJob> QtPrinter::startJob(QString *error)
{
    if (error)
        *error = QCoreApplication::translate("QtPrinter", "Printing is not available yet.");
    return nullptr;
}
