#pragma once

#include <QString>

// The note cipher: each character is taken by its Windows-1252 code; codes 0
// to 127 become 128 to 255 and codes 129 to 255 become 1 to 127. It is its own
// inverse. Transforms `text` in place and returns it.
//
// Characters with no Windows-1252 code (everything outside the 256 characters
// of the code page, including both halves of a surrogate pair) stay as they
// are, and so do the euro sign (code 128) and NUL (code 0, whose partner would
// be the euro sign): that way a second pass restores every text exactly. The
// five codes 1252 leaves undefined count as U+0081, U+008D, U+008F, U+0090 and
// U+009D, as Windows converts them.
//
// A line break, CR LF, becomes codes 141 and 138 (U+008D, Š) and that pair
// becomes CR LF again. A CR, LF, U+008D or Š that is not part of such a pair
// stays as it is: changed alone, it would give or need a lone CR or LF, and a
// note turns either into a paragraph break of two characters, so Š would not
// come back. Reading pairs from the left, the transform is still its own
// inverse for every text.
QString EncryptText(QString &text);
