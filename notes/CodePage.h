#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace notes {

// Windows code pages decoded through glibc's iconv. Single-byte code pages are
// turned into a 256-entry table once (iconv is asked byte by byte), so the hot
// path of the RTF reader never calls iconv for them; multi-byte code pages
// (Shift-JIS, GBK, UHC, Big5, UTF-8...) go through iconv for each run of bytes.
class CodePage
{
public:
    // Windows' number for the byte encoding of symbol fonts (Symbol,
    // Wingdings...): byte b stands for U+F000 + b, as Windows and LibreOffice
    // read it, save 0xB7, the bullet that word processors write for lists,
    // which becomes U+2022 so that a list shows its bullets.
    static constexpr int Symbol = 42;

    // The code page that RTF's \fcharsetN stands for, or 0 when the charset
    // means "the document's own code page" (default and unknown charsets).
    static int fromCharset(int charset);

    // True for code pages in which one character may take more than one byte.
    static bool isMultiByte(int codePage);

    // The table for a single-byte code page, or nullptr for a multi-byte one
    // or one iconv does not know. Bytes the code page leaves undefined map to
    // U+FFFD, except in 1252 where they map to U+0080..U+009F as Windows does.
    static const std::array<char16_t, 256> *singleByteTable(int codePage);

    // Appends `size` bytes of text in `codePage` to `out`. Invalid or
    // incomplete sequences become U+FFFD; an unknown code page falls back to
    // Windows-1252. Always consumes all the bytes.
    static void decode(int codePage, const char *bytes, std::size_t size, QString &out);
    // The same through a single-byte table already in hand.
    static void decode(const std::array<char16_t, 256> &table, const char *bytes, std::size_t size,
                       QString &out);

    // The Windows-1252 code for `c`, or -1 when `c` has none. With
    // `withUndefined` the five codes 1252 leaves undefined count as
    // U+0081, U+008D, U+008F, U+0090 and U+009D (as Windows converts them), so
    // all 256 codes have a character; without it they have none.
    static int toWindows1252(char16_t c, bool withUndefined = false);
};

} // namespace notes
