// RTF reading and writing on generated notes of about 100 KB, 1 MB and 10 MB:
// prose with bold, italic, colour and font runs and some non-Latin text.
//
//   bench_rtf                      all benchmarks
//   bench_rtf --write-note=PATH    only write the 10 MB note (for comparisons)
#include "notes/FileStamp.h"
#include "notes/NoteFile.h"
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfSink.h"
#include "notes/rtf/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include <sys/resource.h>

namespace {

// Builds a note of about `bytes` of RTF.
void buildNote(QTextDocument &doc, qint64 bytes)
{
    // Plain, accented, Greek, Cyrillic, Chinese, Japanese and Korean words, a dash and curly
    // quotes, so the RTF must carry characters beyond ASCII both when written and when read.
    static const char *words[] = {"the",  "note",   "quiet",  "river",   "ran",      "under",
                                  "a",    "stone",  "bridge", "while",   "lanterns", "burned",
                                  "café", "naïve",  "Zürich", "Ελλάδα",  "мир",      "日本語",
                                  "中文", "한국어", "—",      "“quoted”"};
    // A fixed seed makes every size the same text, a smaller note being the start of a larger one.
    std::mt19937 rng(1234);
    QTextCursor c(&doc);
    c.beginEditBlock();
    QTextCharFormat plain, bold, italic, colour, font;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    colour.setForeground(QColor(0x20, 0x60, 0xa0));
    font.setFontFamilies({QStringLiteral("Times New Roman")});
    font.setFontPointSize(14);
    // Plain is three of the seven choices, so about 3/7 of runs are unformatted and 1/7 each bold,
    // italic, coloured or in the 14-point font.
    const QTextCharFormat *formats[] = {&plain, &plain, &plain, &bold, &italic, &colour, &font};
    qint64 written = 0;
    int sentence = 0;
    // The estimate counts each run's UTF-8 bytes plus 8; for 1 MB the loop stops once it passes
    // 850,000. Every eighth run ends a paragraph.
    while (written < bytes * 85 / 100) { // escapes and control words add the rest
        QString run;
        const int n = std::uniform_int_distribution<int>(3, 12)(rng);
        for (int i = 0; i < n; ++i) {
            run += QString::fromUtf8(
                words[std::uniform_int_distribution<int>(0, int(std::size(words)) - 1)(rng)]);
            run += QLatin1Char(' ');
        }
        c.insertText(run, *formats[std::uniform_int_distribution<int>(0, int(std::size(formats)) - 1)(rng)]);
        written += run.toUtf8().size() + 8;
        if (++sentence % 8 == 0)
            c.insertBlock();
    }
    c.endEditBlock();
}

struct Note
{
    QByteArray rtf;
    QString path;
};

// Each size is built, written as RTF and saved to a file once. std::map keeps its entries in
// place, so references already handed out stay valid as other sizes are added.
const Note &note(qint64 bytes)
{
    static QTemporaryDir dir;
    static std::map<qint64, Note> notes;
    auto it = notes.find(bytes);
    if (it == notes.end()) {
        QTextDocument doc;
        buildNote(doc, bytes);
        Note n;
        n.rtf = notes::rtf::RtfWriter::write(doc);
        n.path = dir.filePath(QStringLiteral("note-%1.slg").arg(bytes));
        QFile f(n.path);
        f.open(QIODevice::WriteOnly);
        f.write(n.rtf);
        it = notes.emplace(bytes, n).first;
    }
    return it->second;
}

// ru_maxrss is the process's peak so far, in kilobytes on Linux, so a later benchmark reports at
// least the peak of any earlier one.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Counts characters and paragraphs and drops pictures, so the parse is timed without building a
// document.
class NullSink : public notes::rtf::RtfSink
{
public:
    void text(const QString &t, const notes::rtf::RtfCharFormat &) override { chars += t.size(); }
    void endParagraph(const notes::rtf::RtfParaFormat &) override { ++paragraphs; }
    void picture(const notes::rtf::RtfPicture &) override { }
    void finish(const notes::rtf::RtfParaFormat &) override { }
    qint64 chars = 0;
    qint64 paragraphs = 0;
};

void setCounters(benchmark::State &state, qint64 bytes)
{
    // File size times rounds, giving a bytes-per-second column.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = double(peakRssKb()) / 1024.0;
}

void BM_RtfParse(benchmark::State &state)
{
    const Note &n = note(state.range(0));
    for (auto _ : state) {
        NullSink sink;
        notes::rtf::RtfReader::read(n.rtf, sink);
        benchmark::DoNotOptimize(sink.chars);
    }
    setCounters(state, n.rtf.size());
}

void BM_LoadNoteFile(benchmark::State &state)
{
    const Note &n = note(state.range(0));
    // A fresh document each round, so a round covers reading the file, parsing the RTF and
    // building the document.
    for (auto _ : state) {
        QTextDocument doc;
        QString error;
        if (!notes::loadNoteFile(n.path, doc, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(doc.characterCount());
    }
    setCounters(state, n.rtf.size());
}

void BM_SaveNoteFile(benchmark::State &state)
{
    const Note &n = note(state.range(0));
    // The document is built once before the loop; each round writes it over the same file.
    QTextDocument doc;
    notes::rtf::readRtfDocument(n.rtf, doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.slg"));
    for (auto _ : state) {
        QString error;
        if (!notes::saveNoteFile(path, doc, &error))
            state.SkipWithError(qPrintable(error));
    }
    setCounters(state, n.rtf.size());
}

// The stamp an open takes of the file it read: by reading the file again
// (0) or from the bytes the load read (1).
void BM_OpenStamp(benchmark::State &state)
{
    const Note &n = note(state.range(0));
    // The difference between the two rows is what reading the file a second time costs.
    const bool fromContent = state.range(1) != 0;
    for (auto _ : state) {
        const notes::FileStamp stamp = fromContent ? notes::FileStamp::of(n.path, n.rtf)
                                                   : notes::FileStamp::of(n.path);
        benchmark::DoNotOptimize(stamp.isTaken());
    }
    setCounters(state, n.rtf.size());
}

constexpr qint64 KB100 = 100'000, MB1 = 1'000'000, MB10 = 10'000'000;

BENCHMARK(BM_RtfParse)->Arg(KB100)->Arg(MB1)->Arg(MB10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNoteFile)->Arg(KB100)->Arg(MB1)->Arg(MB10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNoteFile)->Arg(KB100)->Arg(MB1)->Arg(MB10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStamp)->Args({MB10, 0})->Args({MB10, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Always offscreen here. A --write-note= argument, matched on its 13-character prefix, writes
    // the 10 MB note to the rest of the argument and exits before any benchmark runs: 0 on
    // success, 1 if the file cannot be written.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-note=", 13) == 0) {
            QFile f(QString::fromLocal8Bit(argv[i] + 13));
            if (!f.open(QIODevice::WriteOnly) || f.write(note(MB10).rtf) < 0)
                return 1;
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
