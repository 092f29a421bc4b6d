/*
 * Helpers for benchmarks that type into note text boxes. Each document size gets one cached box,
 * filled once by the caller's fill function; random words are available for filling. One random
 * keystroke is sent at a random position per iteration.
 */
#include "BenchNotes.h"

#include "platform/RichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace bench {
namespace {
std::map<int, std::unique_ptr<RichTextBox>> g_noteBoxes;
}

QString noteWord(QRandomGenerator &random)
{
    static const char *const words[] = {"the",      "note", "of",   "a",   "day",   "written",
                                        "quickly,", "and",  "kept", "for", "later", "reading."};
    // bounded(12) gives an index from 0 to 11, one for each of the twelve words.
    return QString::fromLatin1(words[random.bounded(12)]);
}

RichTextBox &noteBox(int size, FillNote fill)
{
    // operator[] inserts an empty pointer for a new size, so a box is built and filled only the
    // first time.
    auto &box = g_noteBoxes[size];
    if (!box) {
        box = std::make_unique<RichTextBox>();
        box->resize(321, 185);
        QTextDocument *doc = box->createNoteDocument();
        fill(doc, size);
        box->replaceDocument(doc);
    }
    return *box;
}

void typeAt(RichTextBox &box, QRandomGenerator &random)
{
    QTextCursor c = box.textCursor();
    c.setPosition(random.bounded(box.document()->characterCount()));
    box.setTextCursor(c);
    // About one key in five is a space; the rest are lowercase letters.
    const QChar ch = random.bounded(5) == 0 ? QChar(u' ') : QChar(u'a' + random.bounded(26));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&box, &press);
}

void typeKeystrokes(benchmark::State &state, RichTextBox &box, quint32 seed)
{
    QRandomGenerator random(seed);
    typeAt(box, random);
    for (auto _ : state)
        typeAt(box, random);
}

} // namespace bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Boxes are destroyed here, while the QApplication still exists.
    bench::g_noteBoxes.clear();
    return 0;
}
