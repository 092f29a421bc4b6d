#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QRgb>
#include <QString>

namespace notes::rtf {

// Twips per device-independent pixel (1/96 inch): RTF measures in twips,
// QTextDocument in pixels.
inline constexpr double TwipsPerPixel = 15.0;

// Character formatting of a run as the reader resolved it (font and colour
// table entries already looked up).
struct RtfCharFormat
{
    QString family;      // empty: the file named no font
    int halfPoints = 24; // RTF's default size is 12 pt
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hasColor = false;
    bool hasBackground = false;
    QRgb color = 0;
    QRgb background = 0;

    friend bool operator==(const RtfCharFormat &, const RtfCharFormat &) = default;
};

inline size_t qHash(const RtfCharFormat &f, size_t seed = 0)
{
    return qHashMulti(seed, f.family, f.halfPoints, f.bold, f.italic, f.underline, f.strike,
                      f.hasColor ? f.color : 1u << 31, f.hasBackground ? f.background : 1u << 31);
}

struct RtfParaFormat
{
    enum Alignment : unsigned char { Left, Center, Right, Justify };
    Alignment alignment = Left;
    int leftIndent = 0;  // twips
    int rightIndent = 0; // twips
    int firstIndent = 0; // twips, relative to the left indent

    friend bool operator==(const RtfParaFormat &, const RtfParaFormat &) = default;
};

struct RtfPicture
{
    enum Kind : unsigned char { Png, Jpeg };
    Kind kind = Png;
    QByteArray data;
    int widthTwips = 0;  // 0: the picture's own size
    int heightTwips = 0;
};

} // namespace notes::rtf
