/*
 * Builds a Program on the test doubles and gives tests the steps a user takes in its windows.
 * Every constructor goes through the private one. That constructor either owns a fresh TestDoubles
 * or borrows another driver's, binds the public references to it, and assembles the Platform with
 * any Swap services in place of the matching doubles. The Program is made last, from that
 * Platform. The other methods reach the windows through program, trigger its actions, queue
 * message-box answers and check what was shown.
 */
#include "doubles/WindowDriver.h"

#include "app/frmsettings.h"
#include "app/nameNote.h"
#include "links/frmAbout.h"
#include "platform/RichTextBox.h"
#include "window/scrivlet.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The other driver's program facts are used only when the swap gives none.
WindowDriver::Swap withProgram(WindowDriver::Swap swap, const ProgramInfo &program)
{
    if (!swap.program)
        swap.program = program;
    return swap;
}
} // namespace

WindowDriver::WindowDriver() : WindowDriver(ProgramInfo{QStringLiteral("/opt/scrivlet")})
{ }

WindowDriver::WindowDriver(const ProgramInfo &program)
    : WindowDriver(std::make_unique<TestDoubles>(), nullptr, Swap{.program = program})
{ }

// Both drivers refer to the same doubles, so one allAnswered() check covers the boxes and dialogs
// of both programs.
WindowDriver::WindowDriver(WindowDriver &other, const Swap &swap)
    : WindowDriver(nullptr, &other.m_doubles, withProgram(swap, other.platform.program))
{ }

// m_doubles binds to shared when one is given, else to the newly owned set. This is why m_own must
// be declared first: members are initialised in declaration order. Each Swap pointer left null
// falls back to its double, and an empty program falls back to a default ProgramInfo.
WindowDriver::WindowDriver(std::unique_ptr<TestDoubles> own, TestDoubles *shared, const Swap &swap)
    : m_own(std::move(own)), m_doubles(shared ? *shared : *m_own), boxes(m_doubles.boxes),
      dialogs(m_doubles.dialogs), settings(m_doubles.settings), clipboard(m_doubles.clipboard),
      clock(m_doubles.clock), screen(m_doubles.screen), shell(m_doubles.shell), printer(m_doubles.printer),
      windowManager(m_doubles.windowManager),
      registry(m_doubles.registry), platform{boxes,
                                             dialogs,
                                             settings,
                                             clipboard,
                                             swap.clock ? *swap.clock : clock,
                                             screen,
                                             shell,
                                             swap.printer ? *swap.printer : printer,
                                             swap.windowManager ? *swap.windowManager : windowManager,
                                             swap.registry ? *swap.registry : registry,
                                             swap.program.value_or(ProgramInfo{})},
      program(platform, scrivlet::load)
{ }

scrivlet &WindowDriver::load(const QString &title)
{
    // The title is set before noteWindow(), so a load it triggers sees that title.
    program.NoteTitle = title;
    return noteWindow();
}

scrivlet &WindowDriver::noteWindow()
{
    return static_cast<scrivlet &>(program.loadNoteWindow());
}

scrivlet &WindowDriver::showNoteWindow(const QString &title)
{
    program.NoteTitle = title;
    program.showNoteWindow();
    return noteWindow();
}

scrivlet *WindowDriver::loadedNoteWindow() const
{
    return static_cast<scrivlet *>(program.noteWindow());
}

void WindowDriver::trigger(const QString &name)
{
    const scrivlet *w = loadedNoteWindow();
    // QVERIFY2 returns from this function on failure, so no later step runs with a null window or
    // action. Callers that go on must check QTest::currentTestFailed() themselves.
    QVERIFY2(w, qPrintable(QStringLiteral("no note window to run \"%1\" in").arg(name)));
    QAction *a = w->action(name);
    QVERIFY2(a, qPrintable(QStringLiteral("the note window has no entry \"%1\"").arg(name)));
    QVERIFY2(a->isEnabled(), qPrintable(QStringLiteral("the entry \"%1\" is disabled").arg(name)));
    a->trigger();
}

nameNote &WindowDriver::welcomeDialog()
{
    // The dialog is shown only when none exists, so repeated calls return the same dialog.
    if (!program.newNoteDialog())
        program.showNewNoteDialog();
    return *program.newNoteDialog();
}

nameNote *WindowDriver::newKeepingTheNote()
{
    // The answer is queued before the trigger so that New's save question gets Cancel. If New asks
    // nothing, the answer is left over and allAnswered() fails.
    boxes.answer(mb::Cancel);
    trigger("mnufilenew");
    return program.newNoteDialog();
}

frmsettings *WindowDriver::openSettings()
{
    // Makes sure a note window exists, since trigger() fails without one.
    noteWindow();
    trigger(QStringLiteral("mnuSettings"));
    // qobject_cast gives null when no dialog is held or it is of another type.
    return qobject_cast<frmsettings *>(program.settingsDialog.data());
}

frmAbout *WindowDriver::openAbout()
{
    noteWindow();
    trigger(QStringLiteral("mnuhepabout"));
    return aboutBox();
}

frmAbout *WindowDriver::aboutBox() const
{
    return qobject_cast<frmAbout *>(program.aboutBox.data());
}

frmAbout *WindowDriver::openAboutByThePhrase()
{
    scrivlet &w = noteWindow();
    w.qtext->setText(QStringLiteral("apyh at hwyy vbc"));
    // Two answers, in order: OK to the first box and No to the question that follows.
    answerBoxes({mb::OK, mb::No});
    w.Command4->click();
    return aboutBox();
}

void WindowDriver::answerBoxes(std::initializer_list<int> answers)
{
    for (int answer : answers)
        boxes.answer(answer);
}

void WindowDriver::verifyBox(qsizetype index, const ExpectedBox &expected) const
{
    // For example, with 2 boxes shown, index 2 fails with "2 box(es) shown, none at 2".
    QVERIFY2(index < boxes.shown.size(),
             qPrintable(QStringLiteral("%1 box(es) shown, none at %2").arg(boxes.shown.size()).arg(index)));
    const RecordingMessageBox::Shown &box = boxes.shown[index];
    QCOMPARE(box.prompt, expected.prompt);
    QCOMPARE(box.shownTitle(), expected.title);
    // The style is compared as one number and reported in hex, so a wrong bit in the buttons, icon
    // or default button shows up.
    QVERIFY2(
        box.style == expected.style,
        qPrintable(
            QStringLiteral("style 0x%1, expected 0x%2").arg(box.style, 0, 16).arg(expected.style, 0, 16)));
}

void WindowDriver::verifyBoxes(const QList<ExpectedBox> &expected) const
{
    QCOMPARE(boxes.shown.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        verifyBox(i, expected[i]);
        // A failed check inside verifyBox returns only from verifyBox, so the loop stops here at
        // the first bad box.
        if (QTest::currentTestFailed())
            return;
    }
}

bool WindowDriver::allAnswered(QString *why) const
{
    // The checks run in order: message boxes, then dialogs, then registry. The first failure gives
    // the reason.
    if (!boxes.done(why))
        return false;
    if (!dialogs.allAnswered()) {
        *why = QStringLiteral("a system dialog came unexpectedly or an answer to one was left");
        return false;
    }
    // Only keys opened through the driver's MemoryRegistry are counted. A registry given through
    // Swap is not checked.
    if (registry.openKeys() != 0) {
        *why = QStringLiteral("%1 registry key(s) left open").arg(registry.openKeys());
        return false;
    }
    return true;
}

void WindowDriver::focusIn(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    window->activateWindow();
    // Focus is set only after the window is active, so activation is awaited first.
    QVERIFY(QTest::qWaitForWindowActive(window));
    widget->setFocus(Qt::TabFocusReason);
    // QTRY_VERIFY polls until the focus arrives or its timeout passes.
    QTRY_VERIFY(widget->hasFocus());
}

void WindowDriver::pressEnterOn(QWidget *widget)
{
    focusIn(widget);
    // A failed QVERIFY inside focusIn returns only from focusIn, so its failure is checked here
    // before the key is pressed.
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(widget, Qt::Key_Return);
}

void WindowDriver::select(RichTextBox &box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

void WindowDriver::format(RichTextBox &box, const QString &attribute, int start, int length)
{
    QTextCursor c(box.document());
    c.setPosition(box.toDocumentPosition(start));
    c.setPosition(box.toDocumentPosition(start + length), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    // Any name other than bold or italic is applied as underline.
    if (attribute == QLatin1String("bold"))
        f.setFontWeight(QFont::Bold);
    else if (attribute == QLatin1String("italic"))
        f.setFontItalic(true);
    else
        f.setFontUnderline(true);
    // Merging changes only this one attribute and keeps the text's other formatting.
    c.mergeCharFormat(f);
}

std::optional<bool> WindowDriver::attributeOf(RichTextBox &box, const QString &attribute)
{
    // The nullopt for a mixed selection comes from the box's Sel getters. Any name other than bold
    // or italic reads underline.
    if (attribute == QLatin1String("bold"))
        return box.SelBold();
    if (attribute == QLatin1String("italic"))
        return box.SelItalic();
    return box.SelUnderline();
}
