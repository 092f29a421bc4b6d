#include "window/CountWords.h"

int countWordStarts(QStringView text, bool blankBefore)
{
    // Branch-free: a word starts wherever a non-blank follows a blank.
    int starts = 0;
    unsigned previousBlank = blankBefore ? 1u : 0u;
    for (const QChar ch : text) {
        const unsigned blank = ch.unicode() == u' ' ? 1u : 0u;
        starts += int(previousBlank & (blank ^ 1u));
        previousBlank = blank;
    }
    return starts;
}

int CountWords(QStringView text)
{
    return countWordStarts(text, true);
}
