#pragma once

#include <QStringView>

// The number of words in `text`: maximal runs of characters other than the
// blank (U+0020). Only the blank separates words; tabs, line breaks and every
// other character belong to words, so two lines joined by a CR LF without a
// blank make one word. One pass over the text.
int CountWords(QStringView text);

// The words that start inside `text`, a piece of a longer text: characters
// other than a blank that follow a blank. `blankBefore` tells whether the
// piece is preceded by a blank or by nothing at all (the start of the whole
// text counts as a blank). Adding the pieces' counts gives CountWords of the
// whole.
int countWordStarts(QStringView text, bool blankBefore);
