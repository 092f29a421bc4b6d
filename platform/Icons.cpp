#include "platform/Icons.h"

#include <QFile>

// The resources are compiled into the library, which must register them
// before the first look (the program's icon is set before anything else).
static void registerResources()
{
    Q_INIT_RESOURCE(scrivlet);
}

QIcon resourceIcon(const QString &name)
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        const QString png = QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name);
        if (QFile::exists(png))
            icon.addFile(png, QSize(size, size));
    }
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
    return icon;
}
