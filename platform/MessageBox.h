#pragma once

#include <QString>
#include <optional>

// A modal message box in the classic form: one number holds the buttons, the
// icon, the default button and the modality; the answer is the number of the
// button pressed.
namespace mb {
// Buttons
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
// Icons
inline constexpr int Critical = 0x10;
inline constexpr int Question = 0x20;
inline constexpr int Exclamation = 0x30;
inline constexpr int Information = 0x40;
// Default button and modality
inline constexpr int DefaultButton2 = 0x100;
inline constexpr int SystemModal = 0x1000;
// Answers
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;

inline constexpr int buttonsOf(int style)
{
    return style & 0x7;
}
inline constexpr int iconOf(int style)
{
    return style & 0x70;
}
inline constexpr bool secondIsDefault(int style)
{
    return (style & DefaultButton2) != 0;
}

// The title of a box shown without one: the application's name.
inline QString defaultTitle()
{
    return QStringLiteral("Scrivlet Gold");
}
} // namespace mb

class MessageBox
{
public:
    virtual ~MessageBox() = default;
    // Shows the box modally and returns the answer (mb::OK, mb::Cancel,
    // mb::Yes, mb::No). Without a title the box is titled
    // mb::defaultTitle(). Closing a box that has a Cancel button answers
    // Cancel.
    virtual int show(const QString &prompt, int style = mb::OKOnly,
                     const std::optional<QString> &title = std::nullopt) = 0;
};
