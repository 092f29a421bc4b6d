// What keeping a recovery copy costs the user-interface thread, in notes of
// about 1 MB and 10 MB of formatted text:
//
// - a keystroke while the copy is kept (typing only restarts the pause timer);
// - the snapshot taken when typing pauses (the document's runs, in slices;
//   the RTF is built and written on the worker thread): its longest slice
//   and its whole work, beside a clone of the document;
// - a keystroke typed while the worker is writing a copy of the whole note;
// - for comparison, writing the copy on this thread (what a snapshot saves).
#include "BenchNotes.h"
#include "app/NoteRecovery.h"
#include "notes/RecoveryCopy.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// A note of about `size` characters: paragraphs of words, every seventh run
// bold or italic.
void fillNote(QTextDocument *doc, int size)
{
    QRandomGenerator random(size);
    QTextCursor c(doc);
    c.beginEditBlock();
    QTextCharFormat plain, bold, italic;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    int written = 0, run = 0;
    while (written < size) {
        QString text;
        for (int i = 0; i < 8; ++i) {
            text += bench::noteWord(random);
            text += QLatin1Char(' ');
        }
        const int kind = ++run % 7;
        c.insertText(text, kind == 3 ? bold : kind == 5 ? italic : plain);
        written += int(text.size());
        if (run % 10 == 0) {
            c.insertBlock();
            written += 2;
        }
    }
    c.endEditBlock();
}

RichTextBox &noteBox(int size)
{
    return bench::noteBox(size, fillNote);
}

notes::RecoveryInfo info()
{
    return {QStringLiteral("Bench"), QString(), {}};
}

// The editor's own cost of a keystroke, for comparison.
void BM_KeystrokeWithoutRecovery(benchmark::State &state)
{
    bench::typeKeystrokes(state, noteBox(int(state.range(0))), 41);
}

// Typing into a note whose copy is kept: the change only restarts the timer.
void BM_KeystrokeWithRecovery(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    QTemporaryDir dir;
    NoteRecovery recovery(dir.path());
    recovery.watch(&box, info);
    bench::typeKeystrokes(state, box, 42);
}

// The longest the snapshot holds this thread at once: it is taken in slices
// of a few milliseconds after a pause, keystrokes handled between them. The
// figure is the longest slice of each snapshot (the first one also copies
// the text and the formats).
void BM_SnapshotLongestSlice(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    int slices = 0;
    for (auto _ : state) {
        Clock::duration longest{};
        auto start = Clock::now();
        notes::NoteSnapshot::Taking taking(*box.document());
        bool done = false;
        while (!done) {
            done = taking.step(QDeadlineTimer(4));
            const auto now = Clock::now();
            longest = std::max(longest, now - start);
            start = now;
            ++slices;
        }
        benchmark::DoNotOptimize(taking.result().blocks.size());
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
    }
    state.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
}

// The whole snapshot's work on this thread, were it taken in one go.
void BM_SnapshotOnPause(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    for (auto _ : state) {
        notes::NoteSnapshot s = notes::NoteSnapshot::take(*box.document());
        benchmark::DoNotOptimize(s.blocks.data());
    }
}

// The snapshot Qt offers, for comparison: a deep clone of the document.
void BM_CloneOnPause(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> copy(box.document()->clone(nullptr));
        benchmark::DoNotOptimize(copy.get());
    }
}

// Keystrokes while the worker writes the whole note: before each keystroke
// (outside the timing) the pause timer is let fire, so a fresh snapshot is
// handed to the worker and it is writing nearly all the time.
void BM_KeystrokeWhileCopyIsWritten(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    QTemporaryDir dir;
    NoteRecovery recovery(dir.path());
    recovery.setDelay(0);
    recovery.watch(&box, info);
    QRandomGenerator random(43);
    bench::typeAt(box, random);
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        bench::typeAt(box, random);
    }
    recovery.waitIdle();
}

// For comparison: the whole copy written on this thread.
void BM_CopyWrittenOnThisThread(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.recovery"));
    for (auto _ : state)
        notes::writeRecoveryCopy(path, *box.document(), info());
}

} // namespace

#define NOTE_SIZES ->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_KeystrokeWithoutRecovery) NOTE_SIZES;
BENCHMARK(BM_KeystrokeWithRecovery) NOTE_SIZES;
BENCHMARK(BM_SnapshotLongestSlice) NOTE_SIZES->UseManualTime();
BENCHMARK(BM_SnapshotOnPause) NOTE_SIZES;
BENCHMARK(BM_CloneOnPause) NOTE_SIZES;
BENCHMARK(BM_KeystrokeWhileCopyIsWritten) NOTE_SIZES;
BENCHMARK(BM_CopyWrittenOnThisThread) NOTE_SIZES;
