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
// U+009D, as Windows converts them, so a line break (13, 10) comes back too.
QString EncryptText(QString &text);
