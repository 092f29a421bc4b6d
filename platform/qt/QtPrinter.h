#pragma once

#include "platform/Printer.h"

// The system's default printer, or a PDF file in its place.
class QtPrinter : public Printer
{
public:
    // Every job goes to the default printer of the system (CUPS).
    QtPrinter() = default;
    // Every job is written to this PDF file instead, replacing it.
    explicit QtPrinter(const QString &pdfFile) : m_pdfFile(pdfFile) { }

    std::unique_ptr<PrintJob> startJob(QString *error) override;

private:
    QString m_pdfFile;
};
