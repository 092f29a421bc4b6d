#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

int QtMessageBox::show(const QString &prompt, int style, const std::optional<QString> &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(prompt);
    box.setWindowTitle(title.value_or(mb::defaultTitle()));
    box.setTextFormat(Qt::PlainText);

    switch (mb::iconOf(style)) {
    case mb::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case mb::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case mb::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case mb::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }

    // Buttons in the classic order, each with the answer it gives.
    struct Choice
    {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (mb::buttonsOf(style)) {
    case mb::OKCancel:
        choices = {{QMessageBox::Ok, mb::OK}, {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNoCancel:
        choices = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNo:
        choices = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}};
        break;
    default:
        choices = {{QMessageBox::Ok, mb::OK}};
        break;
    }
    for (const Choice &c : choices)
        box.addButton(c.button);
    const int defaultIndex = mb::secondIsDefault(style) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    // Esc and the close box: Cancel where there is one; a lone OK is pressed;
    // a Yes/No question must be answered.
    if (box.button(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (choices.size() == 1)
        box.setEscapeButton(QMessageBox::Ok);
    if (style & mb::SystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);

    // A busy pointer set by the command that asks belongs to its windows;
    // the box waits for the user, so it shows the ordinary pointer.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice &c : choices)
        if (c.button == pressed)
            return c.answer;
    return box.button(QMessageBox::Cancel) ? mb::Cancel : choices.front().answer;
}
