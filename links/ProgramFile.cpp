/*
 * Joins a folder and a program file name with one slash.
 */
#include "links/ProgramFile.h"

QString programInFolder(const QString &folder, const QString &fileName)
{
    QString path = folder;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QLatin1Char('/') + fileName;
}
