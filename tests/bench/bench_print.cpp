// Printing a note to PDF: pages per second for notes of 10, 100 and 1000
// pages, through the whole File > Print path of the window, beside
// LibreOffice converting the same text to PDF in the same run (skipped when
// soffice is not installed: apt-get install libreoffice-writer-nogui).
//   cmake --build build --target bench_print && build/tests/bench/bench_print

#include "doubles/WindowDriver.h"
#include "platform/RichTextBox.h"
#include "platform/qt/QtPrinter.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

// One temporary directory for the whole run, made on the first call; the calibration PDF, the
// printed PDF, the text notes and the soffice profile all go under it, and it is removed at exit.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Lines of prose, some wider than the page, like a long note.
QString noteOfLines(int lines)
{
    static const QStringList words =
        QStringLiteral(
            "the quick brown fox jumps over a lazy dog while shopping lists grow longer every week "
            "remember to call about the meeting on thursday and bring the printed notes along")
            .split(QLatin1Char(' '));
    QString text;
    for (int i = 0; i < lines; ++i) {
        const int count = 6 + (i * 7) % 9 + (i % 17 == 0 ? 20 : 0);
        for (int w = 0; w < count; ++w) {
            text += words[(i * 3 + w * 5) % words.size()];
            // The last word of a line takes a CR and the line then adds LF, so every line ends in
            // CR LF.
            text += QLatin1Char(w + 1 < count ? ' ' : '\r');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// If pdfinfo is missing or prints no Pages line, the capture is empty and the count is 0, which
// fails the check in BM_PrintNote.
int pdfPages(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(60000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// The number of note lines that print on `pages` pages, found once.
int linesForPages(int pages)
{
    // Runs once per program, printing 3000 lines at 14 points to get lines per page. If 3000 lines
    // fill 60 pages, that is 50 a page, so 100 pages ask for 4992 lines.
    static double perPage = [] {
        const QString file = workDir().filePath(QStringLiteral("calibrate.pdf"));
        QtPrinter printer(file);
        auto job = printer.startJob(nullptr);
        job->setFontSize(14);
        const int lines = 3000;
        job->print(noteOfLines(lines));
        const int used = job->page();
        job->endDoc(nullptr);
        return double(lines) / used;
    }();
    return int(pages * perPage) - 8; // room for the header and the footer
}

// Built once per page count, so both benchmarks of a size print the same text and neither the
// building nor the calibration falls in their timing.
QString noteFor(int pages)
{
    static QHash<int, QString> notes;
    if (!notes.contains(pages))
        notes[pages] = noteOfLines(linesForPages(pages));
    return notes[pages];
}

void BM_PrintNote(benchmark::State &state)
{
    const int pages = int(state.range(0));
    WindowDriver d;
    const QString file = workDir().filePath(QStringLiteral("note.pdf"));
    QtPrinter printer(file);
    WindowDriver pdf(d, {.printer = &printer});
    scrivlet &w = pdf.load();
    w.qtext->setText(noteFor(pages));
    QAction *print = w.action(QStringLiteral("mnufileprint"));

    // Each round gives one OK answer and prints the whole note over the same PDF, so the file read
    // after the loop holds a single print.
    for (auto _ : state) {
        d.boxes.answer(mb::OK);
        print->trigger();
    }
    const int printed = pdfPages(file);
    // The check expects one box per round and at least 95% of the asked pages; 949 of 1000 fails,
    // as does a count of 0 from pdfinfo.
    if (d.boxes.shown.size() != qsizetype(state.iterations()) || printed < pages * 0.95)
        state.SkipWithError("the note did not print");
    state.counters["pages"] = printed;
    // Pages times rounds over the measured time: 100 pages printed in 0.5 s a round give 200
    // pages/s.
    state.counters["pages/s"] = benchmark::Counter(printed, benchmark::Counter::kIsIterationInvariantRate);
    w.close();
}

void BM_LibreOffice(benchmark::State &state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return;
    }
    const int pages = int(state.range(0));
    // Each size gets its own folder; soffice names its output after the input, so note.pdf lands
    // beside note.txt.
    const QString dir = workDir().filePath(QStringLiteral("lo-%1").arg(pages));
    QDir().mkpath(dir);
    const QString text = dir + QStringLiteral("/note.txt");
    QFile f(text);
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the note");
        return;
    }
    f.write(noteFor(pages).toUtf8());
    f.close();
    // A profile of its own, so that no LibreOffice already running takes
    // the job over (or is disturbed by it).
    const QString profile = QUrl::fromLocalFile(workDir().filePath(QStringLiteral("lo-profile"))).toString();
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + profile,
                                QStringLiteral("--headless"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                dir,
                                text};
    // The first start makes the profile; it is not part of the measure.
    static bool warmed = [&] { return QProcess::execute(soffice, arguments) == 0; }();
    // Static, so the untimed first conversion happens only for the first size run; if it fails,
    // that size and every later one is skipped.
    if (!warmed) {
        state.SkipWithError("soffice failed");
        return;
    }
    for (auto _ : state) {
        if (QProcess::execute(soffice, arguments) != 0)
            state.SkipWithError("soffice failed");
    }
    const int printed = pdfPages(dir + QStringLiteral("/note.pdf"));
    state.counters["pages"] = printed;
    state.counters["pages/s"] = benchmark::Counter(printed, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_PrintNote)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time, since the conversion runs in child processes whose CPU time this process does not
// count; three rounds, each starting soffice anew.
BENCHMARK(BM_LibreOffice)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The console table, then each note size's pages per second set against
// LibreOffice's for the same text.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours on a terminal, a plain table when the output is piped.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto rate = run.counters.find("pages/s");
            if (run.error_occurred || rate == run.counters.end())
                continue;
            const QString name = QString::fromStdString(run.benchmark_name());
            // The page count is the name's second part:
            // "BM_LibreOffice/100/iterations:3/real_time" gives 100. Runs with an error or without
            // a rate were passed over above.
            const int pages = name.section(QLatin1Char('/'), 1, 1).toInt();
            auto &side = name.startsWith(QLatin1String("BM_PrintNote")) ? m_ours : m_theirs;
            // Real time per round in the report's unit, milliseconds for both benchmarks, so the
            // time ratio printed later has no unit.
            side[pages] = {rate->second.value, run.GetAdjustedRealTime()};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // QMap visits page counts in ascending order, and a size only one side reported is left
        // out. For 100 pages, 500 ms against 2000 ms prints 200 and 50 pages/s, 4.0 times, and 4.0
        // times less time.
        for (auto it = m_ours.cbegin(); it != m_ours.cend(); ++it) {
            if (!m_theirs.contains(it.key()))
                continue;
            const Figures ours = it.value(), theirs = m_theirs[it.key()];
            std::printf("%4d pages: Scrivlet %.1f pages/s, LibreOffice %.1f pages/s (%.1f times); "
                        "the same text in %.1f times less time\n",
                        it.key(), ours.pagesPerSecond, theirs.pagesPerSecond,
                        ours.pagesPerSecond / theirs.pagesPerSecond, theirs.time / ours.time);
        }
    }

private:
    struct Figures
    {
        double pagesPerSecond = 0, time = 0;
    };
    QMap<int, Figures> m_ours, m_theirs;
};

int main(int argc, char **argv)
{
    // Offscreen unless a platform is already set. QApplication is built before
    // benchmark::Initialize so that it removes its own Qt options from argv first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode moves the standard writable locations away from the user's own, so runs leave the
    // real settings alone.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
