/*
 * Asks through the given message box, with Yes, No and Cancel buttons and an exclamation icon,
 * whether to save first.
 */
#include "notes/SaveFirstQuestion.h"

#include "platform/MessageBox.h"

namespace notes {

int askSaveFirst(MessageBox &box)
{
    return box.show(QStringLiteral("You already have a note open, do you want to save first?"),
                    mb::YesNoCancel | mb::Exclamation, QStringLiteral("Open Note"));
}

} // namespace notes
