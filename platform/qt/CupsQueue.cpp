#include "platform/qt/CupsQueue.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>

#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// The CUPS library, opened on the first print rather than linked: linking it
// brings in some thirty libraries (TLS, Kerberos, service discovery), whose
// loading and set-up every start of the program would pay, printing or not.
struct Cups
{
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsPrintFile) printFile = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    QString failure; // why the library could not be used, if it could not
};

template <typename F>
bool resolve(void *library, const char *name, F &out)
{
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

const Cups &cups()
{
    static const Cups loaded = [] {
        Cups c;
        void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            c.failure = QString::fromLocal8Bit(dlerror());
            return c;
        }
        // Kept open for the rest of the program.
        if (!resolve(library, "cupsAddOption", c.addOption)
            || !resolve(library, "cupsGetNamedDest", c.getNamedDest)
            || !resolve(library, "cupsGetOption", c.getOption)
            || !resolve(library, "cupsFreeDests", c.freeDests)
            || !resolve(library, "cupsPrintFile", c.printFile)
            || !resolve(library, "cupsFreeOptions", c.freeOptions)
            || !resolve(library, "cupsLastErrorString", c.lastErrorString))
            c.failure = QString::fromLocal8Bit(dlerror());
        return c;
    }();
    return loaded;
}

} // namespace

bool CupsQueue::submit(const QString &pdfFile, const QString &title, const QPageSize &media,
                       QString *error) const
{
    const Cups &c = cups();
    if (!c.failure.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("CupsQueue",
                                                 "The printing system (CUPS) could not be used: %1")
                         .arg(c.failure);
        return false;
    }
    const QByteArray queue = m_name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = m_name.section(QLatin1Char('/'), 1).toLocal8Bit();

    int count = 0;
    cups_option_t *options = nullptr;
    if (media.isValid())
        count = c.addOption("media", media.key().toUtf8().constData(), count, &options);
    // The options the user saved for this queue (lpoptions), as lp uses them.
    if (cups_dest_t *dest = c.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                           instance.isEmpty() ? nullptr : instance.constData())) {
        for (int i = 0; i < dest->num_options; ++i) {
            const cups_option_t &o = dest->options[i];
            if (!c.getOption(o.name, count, options))
                count = c.addOption(o.name, o.value, count, &options);
        }
        c.freeDests(1, dest);
    }

    const int job = c.printFile(queue.constData(), QFile::encodeName(pdfFile).constData(),
                                title.toUtf8().constData(), count, options);
    c.freeOptions(count, options);
    if (job == 0) {
        if (error)
            *error = QCoreApplication::translate("CupsQueue", "The printer %1 refused the job: %2")
                         .arg(m_name, QString::fromUtf8(c.lastErrorString()));
        return false;
    }
    return true;
}
