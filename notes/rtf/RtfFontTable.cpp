/*
 * Records the document's code page, its default font and the fonts of the table, and answers which
 * code page and family a font number stands for. An entry is filled through entry() between
 * beginEntry and finishEntry. Each setter that can change an answer resets the one-font cache of
 * codePageOf to INT_MIN. RtfTextDecoder turns bytes in a given code page into text.
 */
#include "notes/rtf/RtfFontTable.h"

#include "notes/CodePage.h"

namespace notes::rtf {

void RtfFontTable::setDocCodePage(int codePage)
{
    m_docCodePage = codePage;
    m_cachedFont = INT_MIN;
}

void RtfFontTable::setAnsiCodePage(int codePage)
{
    // Zero or a negative N keeps the code page already set.
    if (codePage > 0)
        m_docCodePage = codePage;
    m_cachedFont = INT_MIN;
}

void RtfFontTable::setDefaultFont(int font)
{
    m_defaultFont = font;
    m_cachedFont = INT_MIN;
}

void RtfFontTable::beginEntry(int number)
{
    m_entry.active = true;
    m_entry.number = number;
    m_entry.charset = -1;
    m_entry.cpg = 0;
    m_entry.name.clear();
}

void RtfFontTable::finishEntry()
{
    Font font;
    font.name = m_entry.name.trimmed();
    // \cpg wins over \fcharset, which wins over the name: an entry with \cpg1251 and a charset
    // takes 1251.
    if (m_entry.cpg > 0)
        font.codePage = m_entry.cpg;
    else if (m_entry.charset >= 0)
        font.codePage = CodePage::fromCharset(m_entry.charset);
    else if (font.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        font.codePage = CodePage::Symbol; // old writers name the font but not its charset
    // A number already in the table has its earlier font replaced.
    m_fonts.insert(m_entry.number, font);
    m_entry.active = false;
    m_entry.name.clear();
    m_cachedFont = INT_MIN;
}

int RtfFontTable::entryCodePage() const
{
    if (m_entry.cpg > 0)
        return m_entry.cpg;
    // A charset that fromCharset maps to 0 falls back to the document's code page.
    const int cp = m_entry.charset >= 0 ? CodePage::fromCharset(m_entry.charset) : 0;
    return cp ? cp : m_docCodePage;
}

int RtfFontTable::codePageOf(int font)
{
    if (font < 0)
        font = m_defaultFont;
    if (font != m_cachedFont) {
        m_cachedFont = font;
        const auto it = m_fonts.constFind(font);
        // An unknown font, or one whose code page is 0, takes the document's code page.
        m_cachedCodePage = (it != m_fonts.cend() && it->codePage) ? it->codePage : m_docCodePage;
    }
    return m_cachedCodePage;
}

const QString *RtfFontTable::familyOf(int font) const
{
    const auto it = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    return it == m_fonts.cend() ? nullptr : &it->name;
}

void RtfTextDecoder::decode(int cp, const char *bytes, size_t size, QString &out)
{
    // Multi-byte code pages decode without a byte table.
    if (CodePage::isMultiByte(cp)) {
        CodePage::decode(cp, bytes, size, out);
        return;
    }
    if (cp != m_tableCodePage) {
        m_tableCodePage = cp;
        m_table = CodePage::singleByteTable(cp);
        // A code page with no table of its own decodes through the 1252 table.
        if (!m_table)
            m_table = CodePage::singleByteTable(1252);
    }
    // Symbol text always goes through its table, even bytes below 0x80.
    bool ascii = cp != CodePage::Symbol;
    for (size_t i = 0; ascii && i < size; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) {
        // Bytes below 0x80 read as Latin-1 are the same characters as ASCII.
        out.append(QLatin1StringView(bytes, qsizetype(size)));
        return;
    }
    CodePage::decode(*m_table, bytes, size, out);
}

} // namespace notes::rtf
