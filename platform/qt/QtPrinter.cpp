/*
 * Starts a print job as a LinePrinter. Given a PDF file name, it writes straight to that file.
 * Otherwise it draws the default printer's job into a PDF in a temporary folder, and the delivery
 * step submits that file to the printer's CUPS queue with its page size once the document has
 * ended. Both paths use the application name as document name and 15 mm margins. When there is no
 * default printer, no temporary folder or a begin() that fails, there is no job, and the reason
 * goes to error when one is given.
 */
#include "platform/qt/QtPrinter.h"

#include "platform/qt/CupsQueue.h"
#include "platform/qt/LinePrinter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {
const QMarginsF kMargins(15, 15, 15, 15); // millimetres

QString tr(const char *text)
{
    return QCoreApplication::translate("QtPrinter", text);
}
} // namespace

std::unique_ptr<PrintJob> QtPrinter::startJob(QString *error)
{
    std::unique_ptr<QPrinter> printer;
    LinePrinter::Delivery delivery;

    if (!m_pdfFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdfFile);
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (error)
                *error = tr("No default printer is set up on this computer. Add a printer, or "
                            "choose one as the default, in the system's printer settings.");
            return nullptr;
        }
        // Qt hands the document to CUPS itself but ignores a refusal, so the
        // job is drawn into a PDF of the printer's page size and submitted
        // here, where a refusal can be told to the user.
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // The delivery lambda shares this folder, so the folder and the PDF in it last until that
        // lambda is released, past the end of this function.
        auto folder = std::make_shared<QTemporaryDir>();
        if (!folder->isValid()) {
            if (error)
                *error = tr("No temporary file could be made for the job: %1").arg(folder->errorString());
            return nullptr;
        }
        const QString file = folder->filePath(QStringLiteral("job.pdf"));
        const QPageSize media = printer->pageLayout().pageSize();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        delivery = [folder, file, media, queue = CupsQueue(info.printerName())](QString *why) {
            return queue.submit(file, QCoreApplication::applicationName(), media, why);
        };
    }
    printer->setDocName(QCoreApplication::applicationName());
    printer->setPageMargins(kMargins, QPageLayout::Millimeter);

    auto job = std::make_unique<LinePrinter>(std::move(printer), std::move(delivery));
    if (!job->begin(error))
        return nullptr;
    return job;
}
