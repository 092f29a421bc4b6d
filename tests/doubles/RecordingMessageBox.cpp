/*
 * Records every box in shown, then answers from the queue. With nothing queued, it notes the
 * prompt in unexpected and answers by the box's buttons. done() turns leftovers into a reason, and
 * reset() empties everything.
 */
#include "doubles/RecordingMessageBox.h"

int RecordingMessageBox::show(const QString &prompt, int style, const std::optional<QString> &title)
{
    shown.append({prompt, style, title});
    if (m_during) {
        // The hook is moved out and cleared before the call, so it runs only once, and a box it
        // shows finds no hook.
        auto during = std::move(m_during);
        m_during = nullptr;
        during();
    }
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    unexpected << prompt;
    // For example, a YesNo box with nothing queued returns No.
    switch (mb::buttonsOf(style)) {
    case mb::OKCancel:
    case mb::YesNoCancel:
        return mb::Cancel;
    case mb::YesNo:
        return mb::No;
    default:
        return mb::OK;
    }
}

bool RecordingMessageBox::done(QString *why) const
{
    if (!unexpected.isEmpty()) {
        *why = QStringLiteral("unexpected message box: ") + unexpected.join(QStringLiteral(" | "));
        return false;
    }
    if (!m_answers.isEmpty()) {
        *why = QStringLiteral("%1 queued answer(s) never used").arg(m_answers.size());
        return false;
    }
    return true;
}

void RecordingMessageBox::reset()
{
    shown.clear();
    unexpected.clear();
    m_answers.clear();
    m_during = nullptr;
}
