#include "window/CountWords.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

int countWordStarts(QStringView text, bool blankBefore)
{
    // A word starts at every character other than a blank that follows a
    // blank; each place is decided by itself and its predecessor alone, so
    // many places can be decided at once. A loaded note is counted whole
    // (millions of characters), so this loop is what opening it waits for.
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    if (n == 0)
        return 0;
    int starts = (blankBefore && p[0] != u' ') ? 1 : 0;
    qsizetype i = 1;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi16(short(u' '));
    const __m128i ones = _mm_set1_epi16(1);
    while (i + 8 <= n) {
        // Eight 16-bit tallies, each gaining at most one a round: folded into
        // the total before they can overflow.
        __m128i tally = _mm_setzero_si128();
        const qsizetype stop = std::min(n - 8, i + 8 * 16384) + 1;
        for (; i < stop; i += 8) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 1));
            const __m128i start = _mm_andnot_si128(_mm_cmpeq_epi16(here, blank),
                                                   _mm_cmpeq_epi16(before, blank));
            tally = _mm_sub_epi16(tally, start); // a match is -1 in its lane
        }
        int lanes[4];
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), _mm_madd_epi16(tally, ones));
        starts += lanes[0] + lanes[1] + lanes[2] + lanes[3];
    }
#endif
    for (; i < n; ++i)
        starts += int(p[i] != u' ' && p[i - 1] == u' ');
    return starts;
}

int CountWords(QStringView text)
{
    return countWordStarts(text, true);
}
