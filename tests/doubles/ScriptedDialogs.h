/*
 * Declares the queue-backed dialog double: four answer queues, four lists of the requests made,
 * and an unexpected counter that next() raises. allAnswered() holds only when every queue is
 * drained and no dialog found its queue empty. So a test that queues two open answers but opens
 * only one file still fails.
 */
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>

// System dialogs answered from queues; every request is recorded. A dialog
// with nothing queued is cancelled and counted as unexpected.
class ScriptedDialogs : public Dialogs
{
public:
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> saveFile(const FileRequest &request) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial, const QString &title, int flags) override;
    std::optional<OleColor> chooseColor(OleColor initial, const QString &title, int flags) override;

    // std::nullopt answers Cancel.
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<FontChoice>> fontAnswers;
    QQueue<std::optional<OleColor>> colorAnswers;

    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    struct FontRequest
    {
        FontChoice initial;
        QString title;
        int flags;
    };
    QList<FontRequest> fontRequests;
    struct ColorRequest
    {
        OleColor initial;
        QString title;
        int flags;
    };
    QList<ColorRequest> colorRequests;

    int unexpected = 0;
    // WindowDriver::allAnswered relies on this to check the dialogs at the end of a test.
    bool allAnswered() const
    {
        return unexpected == 0 && openAnswers.isEmpty() && saveAnswers.isEmpty() && fontAnswers.isEmpty()
               && colorAnswers.isEmpty();
    }

private:
    template <typename T>
    std::optional<T> next(QQueue<std::optional<T>> &queue)
    {
        if (queue.isEmpty()) {
            // A dialog with no answer queued counts against allAnswered() and is cancelled.
            ++unexpected;
            return std::nullopt;
        }
        // Answers come out in the order they were queued. A queued nullopt answers Cancel without
        // counting as unexpected.
        return queue.dequeue();
    }
};
