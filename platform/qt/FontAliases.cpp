#include "platform/qt/FontAliases.h"

#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

void aliasFontFamily(const QString &alias, const QString &family)
{
    // Only an installed family takes an alias (otherwise fontconfig's own
    // choice for the missing name decides, as it always has), and an
    // installed face of the alias's own name stays itself. Asking for the
    // styles of one family reads the font list once, which the first text
    // needs anyway, but not every family's faces.
    if (!QFontDatabase::styles(family).isEmpty() && QFontDatabase::styles(alias).isEmpty())
        QPlatformFontDatabase::registerAliasToFontFamily(family, alias);
}
