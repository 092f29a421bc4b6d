// What the benchmarks that type into a note box share: the words their notes
// are made of, one filled note box per size, keystrokes as the keyboard
// brings them, and the program's main (BenchNotes.cpp): it runs the
// benchmarks named on the command line with a QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, and lets the note boxes go
// before the application does.
#pragma once

#include <QString>

class QRandomGenerator;
class QTextDocument;
class RichTextBox;
namespace benchmark {
class State;
}

namespace bench {

// One of a dozen short words, drawn by `random`.
QString noteWord(QRandomGenerator &random);

// Writes a note of about `size` characters into `doc`.
using FillNote = void (*)(QTextDocument *doc, int size);

// The note box of `size` characters, filled by `fill` the first time and
// shared by the benchmarks of the program from then on.
RichTextBox &noteBox(int size, FillNote fill);

// One keystroke, as the keyboard brings it, at a random place of the note.
void typeAt(RichTextBox &box, QRandomGenerator &random);

// One keystroke a round; the first one, before the rounds, lays the note out.
void typeKeystrokes(benchmark::State &state, RichTextBox &box, quint32 seed);

} // namespace bench
