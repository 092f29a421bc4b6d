#include "links/OpenDocument.h"

#include "platform/Shell.h"

void OpenDocument(Shell &shell, const QString &target)
{
    // Whether a program took it is of no interest: a link that leads nowhere
    // is not worth a message.
    shell.openDocument(target);
}
