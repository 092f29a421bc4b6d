#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// A message box that records every box it is asked to show and answers from
// a queue. A box that comes when no answer is queued is an unexpected box:
// it is answered Cancel (or its only button) and counted, and verifyDone()
// then fails the test, as does an answer left unused.
class RecordingMessageBox : public MessageBox
{
public:
    struct Shown
    {
        QString prompt;
        int style = 0;
        std::optional<QString> title;

        int buttons() const { return mb::buttonsOf(style); }
        int icon() const { return mb::iconOf(style); }
        bool secondIsDefault() const { return mb::secondIsDefault(style); }
        // The title the user sees.
        QString shownTitle() const { return title.value_or(mb::defaultTitle()); }
    };

    int show(const QString &prompt, int style, const std::optional<QString> &title) override;

    // Queues the answer to the next box.
    void answer(int answer) { m_answers.enqueue(answer); }
    // Runs `during` while the box is up (to look at the windows behind it).
    void onNextBox(std::function<void()> during) { m_during = std::move(during); }

    QList<Shown> shown;
    QStringList unexpected;

    // True when every box was expected and every answer used; otherwise the
    // reason in `why`.
    bool done(QString *why) const;
    void reset();

private:
    QQueue<int> m_answers;
    std::function<void()> m_during;
};

// In a QtTest function: fails unless every box was expected and answered.
#define VERIFY_BOXES_DONE(boxes)                                                                             \
    do {                                                                                                     \
        QString why_;                                                                                        \
        QVERIFY2((boxes).done(&why_), qPrintable(why_));                                                     \
    } while (false)
