#include "platform/TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>

QFont largestFittingFont(QFont font, const QString &text, const QRect &room, const QRect &visible, int flags)
{
    auto fits = [&](const QFont &f) {
        return visible.contains(QFontMetrics(f).boundingRect(room, flags, text));
    };
    if (fits(font))
        return font;
    // Whole pixels: the glyphs are hinted to them, so a fraction buys nothing.
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= 6; --pixels) {
        font.setPixelSize(pixels);
        if (fits(font))
            return font;
    }
    return font;
}
