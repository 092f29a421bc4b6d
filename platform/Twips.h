#pragma once

#include <QRect>
#include <cmath>

// Window geometry is designed in twips (1440 to the inch). Qt already scales
// device-independent pixels for the screen, so one pixel here is 1/96 inch:
// 15 twips.
inline constexpr int kTwipsPerPixel = 15;

inline int twips(int t)
{
    return int(std::lround(t / double(kTwipsPerPixel)));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
