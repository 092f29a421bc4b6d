#pragma once

#include <QIcon>

// An icon of the program's resources by name ("bold", "scrivlet"). The
// pictures rendered beforehand at the sizes the windows use
// (scripts/render-icons.sh) come first, so that showing a window decodes a
// few small PNGs instead of loading the SVG renderer and drawing each icon
// (and the letters of the formatting buttons) anew; other sizes scale from
// them. An icon without such pictures is its SVG.
QIcon resourceIcon(const QString &name);
