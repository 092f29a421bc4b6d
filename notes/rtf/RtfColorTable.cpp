/*
 * Builds the colour table: channel words fill the entry being read and mark it as holding a
 * colour, and each ";" in the table's text stores that entry and starts an empty one, so entry
 * numbers follow the order of the semicolons.
 */
#include "notes/rtf/RtfColorTable.h"

namespace notes::rtf {

void RtfColorTable::begin()
{
    m_seen = false;
    m_entry = {};
}

void RtfColorTable::setRed(int value)
{
    m_entry.rgb = qRgb(value, qGreen(m_entry.rgb), qBlue(m_entry.rgb));
    m_seen = true;
}

void RtfColorTable::setGreen(int value)
{
    m_entry.rgb = qRgb(qRed(m_entry.rgb), value, qBlue(m_entry.rgb));
    m_seen = true;
}

void RtfColorTable::setBlue(int value)
{
    m_entry.rgb = qRgb(qRed(m_entry.rgb), qGreen(m_entry.rgb), value);
    m_seen = true;
}

void RtfColorTable::text(std::string_view bytes)
{
    for (char c : bytes) {
        if (c == ';') {
            // An entry closed without any channel word stays invalid, and lookup reports no colour
            // for it.
            m_entry.valid = m_seen;
            m_colors.push_back(m_entry);
            m_entry = {};
            m_seen = false;
        }
    }
}

} // namespace notes::rtf
