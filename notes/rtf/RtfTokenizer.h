#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string_view>

namespace notes::rtf {

// The value of a hexadecimal digit, or -1 for any other byte.
int hexDigitValue(unsigned char c);

struct RtfToken
{
    enum Kind : std::uint8_t {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,   // `text` is the name; `param` valid when `hasParam`
        ControlSymbol, // `symbol` is the character after the backslash
        Text,          // `text` is a run of literal bytes (no CR/LF, braces, backslashes)
        HexByte,       // \'hh; `param` is the byte
    };

    Kind kind = End;
    bool hasParam = false;
    char symbol = 0;
    int param = 0;
    std::string_view text;
    qsizetype offset = 0; // where the token starts in the input
};

// A pull tokenizer over an RTF byte buffer. It never allocates, never
// recurses and looks at each byte a bounded number of times, so the time it
// takes is linear in the input whatever the input holds.
class RtfTokenizer
{
public:
    // Longer control-word names are consumed whole but come back with an empty
    // name, which no reader knows.
    static constexpr int MaxWordLength = 32;

    RtfTokenizer(const char *data, qsizetype size);

    RtfToken next();

    // Takes up to `count` raw bytes after a \bin control word (fewer when the
    // input ends first).
    std::string_view takeBinary(qint64 count);

    qsizetype offset() const { return m_pos; }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace notes::rtf
