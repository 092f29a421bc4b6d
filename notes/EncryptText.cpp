#include "notes/EncryptText.h"

#include "notes/CodePage.h"

#include <array>

namespace {
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
// What CR and LF become: codes 141 and 138 of 1252 (U+008D and Š).
constexpr char16_t kCipheredCR = 0x008D;
constexpr char16_t kCipheredLF = 0x0160;

bool isPair(const QChar *data, qsizetype i, qsizetype n, char16_t first, char16_t second)
{
    return data[i].unicode() == first && i + 1 < n && data[i + 1].unicode() == second;
}
} // namespace

QString EncryptText(QString &text)
{
    static const std::array<char16_t, 256> &table = *notes::CodePage::singleByteTable(1252);
    const qsizetype n = text.size();
    QChar *data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        // A line break and its ciphered form trade places as a whole.
        if (isPair(data, i, n, kCR, kLF) || isPair(data, i, n, kCipheredCR, kCipheredLF)) {
            const bool lineBreak = data[i].unicode() == kCR;
            data[i] = QChar(lineBreak ? kCipheredCR : kCR);
            data[i + 1] = QChar(lineBreak ? kCipheredLF : kLF);
            ++i;
            continue;
        }
        const char16_t ch = data[i].unicode();
        // Alone, each of the four would become a lone CR or LF, which a note
        // cannot hold: it turns into a paragraph break, two characters.
        if (ch == kCR || ch == kLF || ch == kCipheredCR || ch == kCipheredLF)
            continue;
        const int code = notes::CodePage::toWindows1252(ch, true);
        if (code <= 0 || code == 128)
            continue;
        data[i] = QChar(table[code < 128 ? code + 128 : code - 128]);
    }
    return text;
}
