#include "platform/qt/CupsQueue.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>

#include <cups/cups.h>

bool CupsQueue::submit(const QString &pdfFile, const QString &title, const QPageSize &media,
                       QString *error) const
{
    const QByteArray queue = m_name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = m_name.section(QLatin1Char('/'), 1).toLocal8Bit();

    int count = 0;
    cups_option_t *options = nullptr;
    if (media.isValid())
        count = cupsAddOption("media", media.key().toUtf8().constData(), count, &options);
    // The options the user saved for this queue (lpoptions), as lp uses them.
    if (cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                             instance.isEmpty() ? nullptr : instance.constData())) {
        for (int i = 0; i < dest->num_options; ++i) {
            const cups_option_t &o = dest->options[i];
            if (!cupsGetOption(o.name, count, options))
                count = cupsAddOption(o.name, o.value, count, &options);
        }
        cupsFreeDests(1, dest);
    }

    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(pdfFile).constData(),
                                  title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) {
        if (error)
            *error = QCoreApplication::translate("CupsQueue", "The printer %1 refused the job: %2")
                         .arg(m_name, QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    return true;
}
