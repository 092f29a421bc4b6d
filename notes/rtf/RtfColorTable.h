#pragma once

#include <QRgb>

#include <string_view>
#include <vector>

namespace notes::rtf {

// The colour table (\colortbl): entries of \redN\greenN\blueN, each ended by
// ";". An entry without a colour word (the usual first one) is "auto": no
// colour.
class RtfColorTable
{
public:
    void begin(); // \colortbl
    // A channel of the entry being read, 0 to 255.
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    // Text in the table: each ";" ends an entry.
    void text(std::string_view bytes);

    // Whether entry `index` exists and has a colour, and if so which.
    bool lookup(int index, QRgb &rgb) const
    {
        if (index < 0 || size_t(index) >= m_colors.size() || !m_colors[size_t(index)].valid)
            return false;
        rgb = m_colors[size_t(index)].rgb;
        return true;
    }

private:
    struct Entry
    {
        bool valid = false;
        QRgb rgb = 0;
    };
    std::vector<Entry> m_colors;
    Entry m_entry; // the one being read
    bool m_seen = false;
};

} // namespace notes::rtf
