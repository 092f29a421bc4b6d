#pragma once

#include "notes/rtf/RtfFormat.h"

#include <optional>
#include <string_view>

namespace notes::rtf {

// The picture being read ({\pict ...}): its kind and size words, then its
// data as hexadecimal text or \binN bytes. Only PNG and JPEG are kept.
class RtfPictureReader
{
public:
    struct Props
    {
        int kind = -1;                  // an RtfPicture::Kind, -1: a kind we do not keep
        int wGoal = 0, hGoal = 0;       // \picwgoalN, \pichgoalN: twips
        int scaleX = 100, scaleY = 100; // \picscalexN, \picscaleyN: percent
    };

    // \pict in a group at `depth`.
    void begin(int depth);
    // The depth of the picture's group; 0: no picture is being read.
    int depth() const { return m_depth; }
    Props &props() { return m_props; }

    void hexText(std::string_view bytes);
    void binary(std::string_view bytes);

    // Ends the picture; gives it if it is one we keep and has data.
    std::optional<RtfPicture> finish();

private:
    int m_depth = 0;
    int m_nibble = -1;
    Props m_props;
    QByteArray m_data;
};

} // namespace notes::rtf
