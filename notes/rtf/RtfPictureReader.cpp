/*
 * Collects a picture group's data: hexadecimal text is paired into bytes, and \bin bytes are taken
 * as they are. Data is kept only when the kind is one we keep, and finish() scales the size by
 * percent.
 */
#include "notes/rtf/RtfPictureReader.h"

#include "notes/rtf/RtfTokenizer.h"

namespace notes::rtf {

void RtfPictureReader::begin(int depth)
{
    m_depth = depth;
    m_nibble = -1;
    m_props = Props();
    m_data.clear();
}

void RtfPictureReader::hexText(std::string_view bytes)
{
    if (m_props.kind < 0)
        return;
    // m_nibble carries a lone digit between calls, so a pair split across text tokens still joins.
    // Non-hex characters such as line breaks are skipped.
    for (char c : bytes) {
        const int v = hexDigitValue(static_cast<unsigned char>(c));
        if (v < 0)
            continue;
        if (m_nibble < 0) {
            m_nibble = v;
        } else {
            m_data.append(char(m_nibble * 16 + v));
            m_nibble = -1;
        }
    }
}

void RtfPictureReader::binary(std::string_view bytes)
{
    if (m_props.kind >= 0)
        m_data.append(bytes.data(), qsizetype(bytes.size()));
}

std::optional<RtfPicture> RtfPictureReader::finish()
{
    m_depth = 0;
    if (m_props.kind < 0 || m_data.isEmpty()) {
        m_data.clear();
        return std::nullopt;
    }
    RtfPicture picture;
    picture.kind = RtfPicture::Kind(m_props.kind);
    picture.data = std::move(m_data);
    // For example, wGoal 1440 at scaleX 50 gives 720 twips. The qint64 product keeps large values
    // from overflowing int.
    picture.widthTwips = int(qint64(m_props.wGoal) * m_props.scaleX / 100);
    picture.heightTwips = int(qint64(m_props.hGoal) * m_props.scaleY / 100);
    m_data = QByteArray();
    return picture;
}

} // namespace notes::rtf
