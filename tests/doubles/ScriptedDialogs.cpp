/*
 * Each dialog appends its request to the matching list and returns the next queued answer through
 * next(). When the queue is empty, next() counts the dialog as unexpected and answers nullopt,
 * which means Cancel.
 */
#include "doubles/ScriptedDialogs.h"

std::optional<QString> ScriptedDialogs::openFile(const FileRequest &request)
{
    openRequests << request;
    return next(openAnswers);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileRequest &request)
{
    saveRequests << request;
    return next(saveAnswers);
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice &initial, const QString &title,
                                                      int flags)
{
    fontRequests << FontRequest{initial, title, flags};
    return next(fontAnswers);
}

std::optional<OleColor> ScriptedDialogs::chooseColor(OleColor initial, const QString &title, int flags)
{
    colorRequests << ColorRequest{initial, title, flags};
    return next(colorAnswers);
}
