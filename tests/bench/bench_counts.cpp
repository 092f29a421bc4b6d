// What one keystroke costs in notes of 100 KB, 1 MB and 10 MB: typing into
// the note box with the running counts and the Quick Info tool tip kept
// current, the same typing without them, and the whole-text recount that the
// running counts save (the note's plain text plus one linear count).
#include "BenchNotes.h"
#include "platform/RichTextBox.h"
#include "window/CountWords.h"
#include "window/WordCounter.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
// A note of about `size` characters: lines of 40 to 120 characters of words.
QString noteOfSize(int size)
{
    QRandomGenerator random(size);
    QString text;
    text.reserve(size + 200);
    int line = 0;
    const int lineLength = 40 + random.bounded(80);
    while (text.size() < size) {
        const QString word = bench::noteWord(random);
        text += word;
        line += int(word.size()) + 1;
        if (line > lineLength) {
            text += QStringLiteral("\r\n");
            line = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

void fillNote(QTextDocument *doc, int size)
{
    QTextCursor(doc).insertText(RichTextBox::toDocumentText(noteOfSize(size)));
}

RichTextBox &noteBox(int size)
{
    return bench::noteBox(size, fillNote);
}

// What the note window does on every change of the note: follow the box's
// document and rewrite the tool tip from the running counts.
void keepQuickInfo(RichTextBox &box, WordCounter &counter)
{
    counter.follow(box.document());
    box.setToolTipText(QStringLiteral("Quick Info: ") + QString::number(counter.words())
                       + QStringLiteral(" words and ") + QString::number(counter.characters())
                       + QStringLiteral(" characters"));
}

void checkCounts(benchmark::State &state, RichTextBox &box, WordCounter &counter)
{
    const QString text = box.Text();
    if (counter.words() != CountWords(text) || counter.characters() != text.size())
        state.SkipWithError("running counts differ from a whole count");
}

// The change handling of one keystroke alone, timed from inside: the running
// count's update from the document's change report, then the tool tip.
void BM_ChangeHandlingPerKeystroke(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    QTextDocument *doc = box.document();
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    Clock::duration spent{};
    QObject context;
    // Slots run in the order they were connected: the clock starts before
    // the counter hears of the change and stops after it.
    QObject::connect(doc, &QTextDocument::contentsChange, &context, [&] { start = Clock::now(); });
    WordCounter counter;
    counter.follow(doc);
    QObject::connect(doc, &QTextDocument::contentsChange, &context, [&] { spent += Clock::now() - start; });
    QObject::connect(&box, &RichTextBox::Change, &context, [&] {
        const auto t0 = Clock::now();
        keepQuickInfo(box, counter);
        spent += Clock::now() - t0;
    });
    QRandomGenerator random(7);
    QTextCursor c(doc);
    for (auto _ : state) {
        spent = {};
        c.setPosition(random.bounded(doc->characterCount()));
        c.insertText(QString(QChar(random.bounded(5) == 0 ? u' ' : u'a' + random.bounded(26))));
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    checkCounts(state, box, counter);
}

// Whole keystrokes through the keyboard into the note box (not shown), with
// and without the change handling: the editor's own work dominates.
void typing(benchmark::State &state, bool counted)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    WordCounter counter;
    QObject context;
    if (counted) {
        QObject::connect(&box, &RichTextBox::Change, &context, [&] { keepQuickInfo(box, counter); });
        counter.follow(box.document());
    }
    bench::typeKeystrokes(state, box, 42);
    if (counted)
        checkCounts(state, box, counter);
}

void BM_KeystrokeInNoteBoxCounted(benchmark::State &state)
{
    typing(state, true);
}
void BM_KeystrokeInNoteBoxUncounted(benchmark::State &state)
{
    typing(state, false);
}

// The floor of counting everything again on each keystroke.
void BM_WholeTextRecount(benchmark::State &state)
{
    const QTextDocument &doc = *noteBox(int(state.range(0))).document();
    for (auto _ : state) {
        const QString text = doc.toPlainText();
        benchmark::DoNotOptimize(CountWords(text));
        benchmark::DoNotOptimize(text.size());
    }
}

// The same through the note's own text, with CR LF line breaks.
void BM_WholeNoteTextRecount(benchmark::State &state)
{
    RichTextBox &box = noteBox(int(state.range(0)));
    for (auto _ : state) {
        const QString text = box.Text();
        benchmark::DoNotOptimize(CountWords(text));
    }
}
} // namespace

#define NOTE_SIZES ->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ChangeHandlingPerKeystroke) NOTE_SIZES->UseManualTime()->Iterations(400);
BENCHMARK(BM_KeystrokeInNoteBoxCounted) NOTE_SIZES;
BENCHMARK(BM_KeystrokeInNoteBoxUncounted) NOTE_SIZES;
BENCHMARK(BM_WholeTextRecount) NOTE_SIZES;
BENCHMARK(BM_WholeNoteTextRecount) NOTE_SIZES;
