#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// Colours are kept as the classic 0x00BBGGRR numbers (red in the lowest byte):
// that is how the note colour is stored in the settings.
using OleColor = std::uint32_t;

inline constexpr OleColor kDefaultNoteColour = 0x00C0FFFF; // pale yellow

inline QColor toQColor(OleColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline OleColor fromQColor(const QColor &c)
{
    return OleColor(c.red()) | (OleColor(c.green()) << 8) | (OleColor(c.blue()) << 16);
}

// Reads a colour number written either as decimal digits ("12648447") or as
// a hexadecimal literal in the "&H" form ("&HC0FFFF"), as the settings hold
// it. Returns false for anything else.
bool parseColourNumber(const QString &text, OleColor *out);
