#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <climits>
#include <cstddef>

namespace notes::rtf {

// The font table (\fonttbl) and the code pages text is written in: the
// document's (\ansi, \ansicpgN...) and each font's (\fcharsetN, \cpgN).
class RtfFontTable
{
public:
    // The font table entry being read.
    struct Entry
    {
        bool active = false;
        int number = 0;
        int charset = -1; // \fcharsetN, -1: none given
        int cpg = 0;      // \cpgN, 0: none given
        QString name;
    };

    void setDocCodePage(int codePage);  // \ansi, \mac, \pc, \pca
    void setAnsiCodePage(int codePage); // \ansicpgN: a positive N only
    void setDefaultFont(int font);      // \deffN

    // \fN in the table: a new entry, the one before it finished first.
    void beginEntry(int number);
    Entry &entry() { return m_entry; }
    // The entry's name has been read (up to its ";" or the table's end).
    void finishEntry();
    // The code page of the entry's own text (its name).
    int entryCodePage() const;

    // The code page of text in `font` (-1: the default font).
    int codePageOf(int font);
    // The family `font` names, or nullptr if the table has no such font.
    const QString *familyOf(int font) const;

private:
    struct Font
    {
        QString name;
        int codePage = 0; // 0: the document's code page
    };

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_cachedFont = INT_MIN; // font whose code page m_cachedCodePage holds
    int m_cachedCodePage = 1252;
    Entry m_entry;
};

// CodePage::decode, with the table of the last single-byte code page kept at
// hand and plain ASCII copied in one go: text runs are the bulk of a file.
class RtfTextDecoder
{
public:
    void decode(int codePage, const char *bytes, size_t size, QString &out);

private:
    int m_tableCodePage = 0; // code page whose table m_table is
    const std::array<char16_t, 256> *m_table = nullptr;
};

} // namespace notes::rtf
