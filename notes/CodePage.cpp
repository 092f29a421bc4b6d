/*
 * Converts bytes in numbered Windows code pages to UTF-16 through iconv, and maps UTF-16 back to
 * single Windows-1252 codes. Single-byte code pages are built once into 256-entry tables in a
 * static map shared by all threads and guarded by a mutex. Multi-byte code pages keep one iconv
 * handle per code page in a thread-local cache, because iconv handles carry shift state. decode
 * picks the table or the iconv path and falls back to the 1252 table for code pages iconv cannot
 * open.
 */
#include "notes/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace notes {

namespace {

// Code pages with no explicit case become "CP" plus the number, so 1251 becomes "CP1251".
std::string iconvName(int codePage)
{
    switch (codePage) {
    case 65001:
        return "UTF-8";
    case 10000:
        return "MACINTOSH";
    case 10001:
        return "SHIFT_JIS"; // Mac Japanese: glibc has no own converter
    case 10002:
        return "BIG5";
    case 10003:
        return "UHC";
    case 10007:
        return "MAC-CYRILLIC";
    case 10008:
        return "GBK";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 1361:
        return "JOHAB";
    case 874:
        return "CP874";
    default:
        return "CP" + std::to_string(codePage);
    }
}

// Opens a converter to UTF-16LE, or returns (iconv_t)-1.
iconv_t openToUtf16(int codePage)
{
    return iconv_open("UTF-16LE", iconvName(codePage).c_str());
}

std::mutex s_tableMutex;

// Returns null only when iconv cannot open the code page. That null is then cached, so the open is
// not retried.
std::unique_ptr<std::array<char16_t, 256>> buildTable(int codePage)
{
    // With the symbol table, byte 0x41 becomes U+F041, while byte 0x1F stays U+001F.
    if (codePage == CodePage::Symbol) {
        auto table = std::make_unique<std::array<char16_t, 256>>();
        for (int b = 0; b < 256; ++b)
            (*table)[b] = b < 0x20 ? char16_t(b) : char16_t(0xF000 + b);
        (*table)[0xB7] = 0x2022;
        return table;
    }
    iconv_t cd = openToUtf16(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto table = std::make_unique<std::array<char16_t, 256>>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[4] = {};
        char *inPtr = &in;
        size_t inLeft = 1;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        // Each byte starts from the initial shift state, so one byte's result cannot leak into the
        // next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (rc != static_cast<size_t>(-1))
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft); // flush held-back bases (1255, 1258)
        const size_t units = (sizeof out - outLeft) / sizeof(char16_t);
        // A byte counts only when it converts to exactly one UTF-16 unit. Otherwise it takes
        // U+FFFD, or itself in 1252.
        if (rc == static_cast<size_t>(-1) || inLeft != 0 || units != 1)
            (*table)[b] = codePage == 1252 ? char16_t(b) : char16_t(0xFFFD);
        else
            (*table)[b] = out[0];
    }
    iconv_close(cd);
    return table;
}

// Multi-byte converters are kept per thread: iconv_t holds shift state.
struct IconvCache
{
    // The cache stores failed opens as (iconv_t)-1 too, so they are not retried. The destructor
    // skips those entries.
    std::map<int, iconv_t> handles;
    ~IconvCache()
    {
        for (auto &[cp, cd] : handles) {
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
        }
    }
    iconv_t get(int codePage)
    {
        auto it = handles.find(codePage);
        if (it == handles.end())
            it = handles.emplace(codePage, openToUtf16(codePage)).first;
        return it->second;
    }
};

} // namespace

int CodePage::fromCharset(int charset)
{
    switch (charset) {
    case 2:
        return Symbol;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // 0 (ANSI), 1 (default) and unknown ones
    }
}

// UTF-8 is counted here, so it goes through iconv rather than a table.
bool CodePage::isMultiByte(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
    case 10002:
    case 10003:
    case 10008:
    case 20932:
    case 54936:
    case 65001:
        return true;
    default:
        return false;
    }
}

// Map entries are never removed, so a returned pointer stays valid until exit. The multi-byte
// check runs before the lock is taken.
const std::array<char16_t, 256> *CodePage::singleByteTable(int codePage)
{
    if (isMultiByte(codePage))
        return nullptr;
    static std::map<int, std::unique_ptr<std::array<char16_t, 256>>> tables;
    std::lock_guard lock(s_tableMutex);
    auto it = tables.find(codePage);
    if (it == tables.end())
        it = tables.emplace(codePage, buildTable(codePage)).first;
    return it->second.get();
}

void CodePage::decode(const std::array<char16_t, 256> &table, const char *bytes, std::size_t size,
                      QString &out)
{
    const qsizetype start = out.size();
    // Each byte gives exactly one character, so out grows by size and is written in place.
    out.resize(start + qsizetype(size));
    QChar *dst = out.data() + start;
    for (std::size_t i = 0; i < size; ++i)
        dst[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
}

void CodePage::decode(int codePage, const char *bytes, std::size_t size, QString &out)
{
    if (size == 0)
        return;
    if (!isMultiByte(codePage)) {
        const auto *table = singleByteTable(codePage);
        // A single-byte code page that iconv does not know is read as 1252.
        if (!table)
            table = singleByteTable(1252);
        decode(*table, bytes, size, out);
        return;
    }

    thread_local IconvCache cache;
    iconv_t cd = cache.get(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // A multi-byte code page that iconv cannot open is also read as 1252, through its table.
        decode(1252, bytes, size, out);
        return;
    }
    // Resets any shift state left from an earlier call on this thread.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // No code page here gives more UTF-16 units than it has bytes, but leave
    // room for a surrogate pair per chunk anyway.
    const qsizetype start = out.size();
    // One unit per byte, plus two for a surrogate pair. E2BIG grows the buffer by the bytes still
    // unread plus two.
    out.resize(start + qsizetype(size) + 2);
    char *inPtr = const_cast<char *>(bytes);
    size_t inLeft = size;
    qsizetype written = start;
    while (inLeft > 0) {
        char *outPtr = reinterpret_cast<char *>(out.data() + written);
        size_t outLeft = size_t(out.size() - written) * sizeof(char16_t);
        const size_t before = outLeft;
        size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // written counts the UTF-16 units iconv produced, even when it stopped early.
        written += qsizetype((before - outLeft) / sizeof(char16_t));
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() + qsizetype(inLeft) + 2);
            continue;
        }
        // EILSEQ or EINVAL (a lead byte without its trail): one U+FFFD for
        // the offending byte, then go on after it.
        if (written >= out.size())
            out.resize(written + qsizetype(inLeft) + 2);
        // For example, three bytes whose last is a lead byte with no trail give the first two
        // characters and then one U+FFFD.
        out[written++] = QChar(0xFFFD);
        ++inPtr;
        --inLeft;
        // Resets the shift state after the skipped byte, so decoding resumes cleanly from the next
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Trims out to the characters actually written.
    out.resize(written);
}

int CodePage::toWindows1252(char16_t c, bool withUndefined)
{
    if (c < 0x80)
        return c;
    // Built once from the 1252 table and sorted by character, so lower_bound can find the code for
    // a character.
    static const auto reverse = [] {
        std::array<std::pair<char16_t, unsigned char>, 128> r{};
        const auto *table = singleByteTable(1252);
        for (int b = 0x80; b < 0x100; ++b)
            r[b - 0x80] = {(*table)[b], static_cast<unsigned char>(b)};
        std::sort(r.begin(), r.end());
        return r;
    }();
    auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char16_t, unsigned char>(c, 0));
    if (it == reverse.end() || it->first != c)
        return -1;
    // Only the codes 1252 leaves undefined map to themselves below 0xA0.
    if (!withUndefined && it->second < 0xA0 && it->first == it->second)
        return -1;
    return it->second;
}

} // namespace notes
