#pragma once

#include "app/Program.h"
#include "doubles/PlatformDoubles.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>

class QWidget;
class RichTextBox;
class frmAbout;
class frmsettings;
class nameNote;
class scrivlet;

// A box as a test expects the user to see it.
struct ExpectedBox
{
    QString prompt;
    QString title;
    int style = mb::OKOnly; // buttons, icon, default button and modality
};

// What a window test drives: a Program on the platform doubles, kept to
// script answers and read what was asked, and the steps a user takes in the
// windows. The note window is reached through this class only.
class WindowDriver
{
    // The doubles when this driver made its own; declared first, since the
    // references below point into them.
    std::unique_ptr<TestDoubles> m_own;
    TestDoubles &m_doubles;

public:
    // Services to use in place of the doubles: a real one, or one set up
    // otherwise for a test; and the program's facts about itself.
    struct Swap
    {
        Clock *clock = nullptr;
        Printer *printer = nullptr;
        WindowManager *windowManager = nullptr;
        Registry *registry = nullptr;
        std::optional<ProgramInfo> program = std::nullopt;
    };

    // A program on doubles of its own, installed in /opt/scrivlet.
    WindowDriver();
    explicit WindowDriver(const ProgramInfo &program);
    // A second program on `other`'s doubles, so that `other`'s checks cover
    // it too, with `swap`'s services in their place. `other` must outlive it.
    WindowDriver(WindowDriver &other, const Swap &swap);
    WindowDriver(const WindowDriver &) = delete;
    WindowDriver &operator=(const WindowDriver &) = delete;

    RecordingMessageBox &boxes;
    ScriptedDialogs &dialogs;
    MemorySettings &settings;
    MemoryClipboard &clipboard;
    FakeClock &clock;
    FakeScreen &screen;
    FakeShell &shell;
    RecordingPrinter &printer;
    FakeWindowManager &windowManager;
    MemoryRegistry &registry;
    Platform platform;
    Program program;

    // The note window, loaded (with its load sequence) if it is not:
    // load() names the note `title` first; noteWindow() keeps the name the
    // program has.
    scrivlet &load(const QString &title = QStringLiteral("Untitled"));
    scrivlet &noteWindow();
    // Names the note and brings its window up in front, as the welcome
    // dialog's OK does.
    scrivlet &showNoteWindow(const QString &title);
    // The note window if it is loaded, else null.
    scrivlet *loadedNoteWindow() const;

    // Runs the note window's entry `name` (a menu entry or a toolbar
    // button); fails the test when there is none or it is disabled.
    void trigger(const QString &name);
    void trigger(const char *name) { trigger(QString::fromLatin1(name)); }

    // The welcome dialog, shown first if it is not up.
    nameNote &welcomeDialog();
    // New, answered Cancel at the save question: the note window stays, and
    // the welcome dialog comes up beside it (null when it did not).
    nameNote *newKeepingTheNote();
    // The settings dialog and the about box, opened from the note window's
    // menu (loading the window if need be).
    frmsettings *openSettings();
    frmAbout *openAbout();
    frmAbout *aboutBox() const;
    // The about box as the hidden phrase brings it: the phrase in the note,
    // Clear Note pressed, the egg's box answered OK and the question to
    // clear No.
    frmAbout *openAboutByThePhrase();

    // Queues the answers to the next message boxes, in order.
    void answerBoxes(std::initializer_list<int> answers);
    // Checks that box `index` of those shown so far showed `expected`.
    void verifyBox(qsizetype index, const ExpectedBox &expected) const;
    // Checks that the boxes shown so far are `expected`, in order.
    void verifyBoxes(const QList<ExpectedBox> &expected) const;

    // True when every message box and dialog was expected and answered, no
    // answer was left, and every registry key was let go; else why not.
    bool allAnswered(QString *why) const;

    // Shows the window of `widget`, makes it active and gives `widget` the
    // focus as Tab does; pressEnterOn() then presses Enter there.
    static void focusIn(QWidget *widget);
    static void pressEnterOn(QWidget *widget);

    // Selects `length` note characters from `start`.
    static void select(RichTextBox &box, int start, int length);
    // Gives the note's text from `start` for `length` characters one
    // attribute ("bold", "italic" or "underline").
    static void format(RichTextBox &box, const QString &attribute, int start, int length);
    // The attribute of the selection; none when it is mixed.
    static std::optional<bool> attributeOf(RichTextBox &box, const QString &attribute);

private:
    WindowDriver(std::unique_ptr<TestDoubles> own, TestDoubles *shared, const Swap &swap);
};

// In a QtTest function: fails unless every message box and dialog of
// `driver` was expected and answered (see allAnswered).
#define VERIFY_ALL_ANSWERED(driver)                                                                          \
    do {                                                                                                     \
        QString why_;                                                                                        \
        QVERIFY2((driver).allAnswered(&why_), qPrintable(why_));                                             \
    } while (false)
