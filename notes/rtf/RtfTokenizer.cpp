/*
 * Splits an RTF byte buffer into tokens, one per call to next(): braces, runs of literal text,
 * \'hh bytes, control symbols and control words with an optional signed parameter. The only state
 * is m_pos, which only moves forward. Token text is a view into the caller's buffer, so that
 * buffer must outlive every token taken from it. After \bin the reader calls takeBinary to step
 * over the raw payload, which next() would otherwise split into tokens.
 */
#include "notes/rtf/RtfTokenizer.h"

#include <climits>

namespace notes::rtf {

namespace {

constexpr bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Bytes that end a run of literal text.
struct StopTable
{
    // Any byte left unmarked, whether NUL or a byte above 0x7F, stays part of a text run.
    bool stop[256] = {};
    constexpr StopTable()
    {
        stop[static_cast<unsigned char>('\\')] = true;
        stop[static_cast<unsigned char>('{')] = true;
        stop[static_cast<unsigned char>('}')] = true;
        stop[static_cast<unsigned char>('\r')] = true;
        stop[static_cast<unsigned char>('\n')] = true;
    }
};
constexpr StopTable s_stops;

} // namespace

int hexDigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A negative size is treated as an empty buffer, so next() returns End at once.
RtfTokenizer::RtfTokenizer(const char *data, qsizetype size) : m_data(data), m_size(size < 0 ? 0 : size)
{ }

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    // Line ends carry no meaning in RTF outside control words.
    while (m_pos < m_size && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n'))
        ++m_pos;
    token.offset = m_pos;
    // At the end the token stays End with offset equal to the size, and later calls return the
    // same.
    if (m_pos >= m_size)
        return token;

    const unsigned char c = static_cast<unsigned char>(m_data[m_pos]);
    if (c == '{') {
        ++m_pos;
        token.kind = RtfToken::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.kind = RtfToken::GroupEnd;
        return token;
    }
    if (c != '\\') {
        const qsizetype start = m_pos;
        // The first byte is not a stop byte, so each Text token holds at least one byte and the
        // loop always advances.
        while (m_pos < m_size && !s_stops.stop[static_cast<unsigned char>(m_data[m_pos])])
            ++m_pos;
        token.kind = RtfToken::Text;
        token.text = std::string_view(m_data + start, size_t(m_pos - start));
        return token;
    }

    // A backslash: control word, control symbol or \'hh.
    ++m_pos;
    if (m_pos >= m_size)
        return token; // a lone backslash at the very end: nothing more to read
    const unsigned char first = static_cast<unsigned char>(m_data[m_pos]);
    if (!isLetter(first)) {
        ++m_pos;
        // A \' needs two more bytes that are both hex digits. Otherwise only the quote is taken as
        // a ControlSymbol: \'4g gives the symbol ' and then the text 4g.
        if (first == '\'' && m_pos + 1 < m_size) {
            const int hi = hexDigitValue(static_cast<unsigned char>(m_data[m_pos]));
            const int lo = hexDigitValue(static_cast<unsigned char>(m_data[m_pos + 1]));
            if (hi >= 0 && lo >= 0) {
                m_pos += 2;
                token.kind = RtfToken::HexByte;
                // For example, \'e9 gives 14 * 16 + 9 = 233.
                token.param = hi * 16 + lo;
                return token;
            }
        }
        token.kind = RtfToken::ControlSymbol;
        token.symbol = static_cast<char>(first);
        return token;
    }

    const qsizetype start = m_pos;
    while (m_pos < m_size && isLetter(static_cast<unsigned char>(m_data[m_pos])))
        ++m_pos;
    token.kind = RtfToken::ControlWord;
    // If the name is longer than the limit, its letters are still consumed and the name stays
    // empty.
    if (m_pos - start <= MaxWordLength)
        token.text = std::string_view(m_data + start, size_t(m_pos - start));

    bool negative = false;
    // A minus counts only when a digit follows. In \li-x the '-' is not consumed and the next
    // token reads it as text.
    if (m_pos + 1 < m_size && m_data[m_pos] == '-'
        && isDigit(static_cast<unsigned char>(m_data[m_pos + 1]))) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_size && isDigit(static_cast<unsigned char>(m_data[m_pos]))) {
        // Every digit is consumed; the value saturates instead of overflowing.
        long long value = 0;
        while (m_pos < m_size && isDigit(static_cast<unsigned char>(m_data[m_pos]))) {
            // Once the value passes INT_MAX it stops growing, so it can hold at most INT_MAX * 10
            // + 9, well inside long long. \fs99999999999 gives INT_MAX, and its negative form
            // gives -INT_MAX.
            if (value <= INT_MAX)
                value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        if (value > INT_MAX)
            value = INT_MAX;
        token.hasParam = true;
        token.param = negative ? -int(value) : int(value);
    }
    // Only one space is taken, so \b  x leaves " x" as text.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the control word
    return token;
}

std::string_view RtfTokenizer::takeBinary(qint64 count)
{
    // A negative count reads nothing. The count is also cut to the bytes left, so \bin100 with 40
    // bytes remaining returns 40 bytes and leaves m_pos at the end.
    if (count < 0)
        count = 0;
    const qint64 available = m_size - m_pos;
    if (count > available)
        count = available;
    std::string_view bytes(m_data + m_pos, size_t(count));
    m_pos += qsizetype(count);
    return bytes;
}

} // namespace notes::rtf
