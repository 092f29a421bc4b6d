#pragma once

#include <QString>

// Makes `alias` (a face the windows are designed around, "Arial Narrow") a
// name of the installed `family` that stands in for it. The font database
// then finds the alias at once, as it finds any installed family. A face
// asked for by a name that is not installed costs a fontconfig sort of every
// installed face (to choose the stand-in) and, were the stand-in named as a
// font substitution, a second sort for the fallback faces of each face and
// style, a few million instructions each at every start. Faces still fall
// back to others for letters they lack, as any installed face does.
void aliasFontFamily(const QString &alias, const QString &family);
