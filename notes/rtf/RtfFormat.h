#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QRgb>
#include <QString>

#include <vector>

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
    int leftIndent = 0;           // twips
    int rightIndent = 0;          // twips
    int firstIndent = 0;          // twips, relative to the left indent
    bool pageBreakBefore = false; // \page before it, or \pagebb
    bool inTable = false;         // \intbl: the paragraph is in a table cell
    // \itapN: how deep the cell's table is nested, 1 the outermost (0 with
    // inTable set means 1). Beyond MaxTableDepth the paragraph stays in the
    // deepest table, one cell of it for all the deeper ones.
    int tableDepth = 0;
    static constexpr int MaxTableDepth = 6;

    // List membership: paragraphs with the same non-zero `list` and `listLevel`
    // are items of one list, numbered in the style of `listStyle`.
    enum ListStyle : unsigned char {
        NoList,
        Bullet,
        Decimal,
        LowerAlpha,
        UpperAlpha,
        LowerRoman,
        UpperRoman
    };
    ListStyle listStyle = NoList;
    unsigned char listLevel = 0; // 0-based
    int list = 0;
    int listStart = 1;
    QString listPrefix; // text before and after the number ("(" and ")" of "(1)");
                        // of a bullet: the mark the file gives as text, if any
    QString listSuffix;

    friend bool operator==(const RtfParaFormat &, const RtfParaFormat &) = default;
};

// A table row as \trowd and its \cellx words describe it.
struct RtfRowFormat
{
    std::vector<int> cellRight;       // the right edge of each cell, twips from the row's left
    std::vector<QRgb> cellBackground; // each cell's shading (\clcbpat), 0: none
    bool borders = false;             // any cell border given
    int depth = 1;                    // the row's table: 1 the outermost, 2 one in its cell...
};

struct RtfPicture
{
    enum Kind : unsigned char { Png, Jpeg };
    Kind kind = Png;
    QByteArray data;
    int widthTwips = 0; // 0: the picture's own size
    int heightTwips = 0;
};

} // namespace notes::rtf
