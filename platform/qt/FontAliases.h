#pragma once

#include <QString>

// Makes `alias` (a face the windows are designed around, "Arial Narrow") a
// name of the installed `family` that stands in for it. The font database
// then finds the alias at once, as it finds any installed family, instead of
// failing on it and sorting every installed face (fontconfig's fallback list)
// to pick the stand-in, which costs a few million instructions per face and
// style at every start. The alias is also a font substitution, which serves
// should the database forget it (a font added while the program runs).
void aliasFontFamily(const QString &alias, const QString &family);
