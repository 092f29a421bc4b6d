/*
 * Builds the note window and carries it through its life: a client area of fixed size holding the
 * note box, a toolbar, eight command buttons and the menus. Every menu entry and toolbar button is
 * filed by object name in m_actions, and the handlers in the other window files find them again by
 * that name through action(). load() builds the window and then runs Form_Load, which reads the
 * settings and shows the note. A close runs Form_Unload, which stores the compact setting and asks
 * about saving. Loaded state, the clock window, the about box and the settings dialog live on the
 * shared Program.
 */
#include "window/scrivlet.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "app/frmSplash.h"
#include "app/nameNote.h"
#include "links/LinkCommands.h"
#include "platform/FormUnload.h"
#include "platform/Icons.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Screen.h"
#include "platform/Timing.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <exception>

namespace {
// Command4_Click compares the whole note text with this fixed phrase.
const QString kEggPhrase = QStringLiteral("apyh at hwyy vbc");
} // namespace

// The builders run before the shortcut list is gathered, because that list reads every action
// already in m_actions, and before the Escape action, which clicks Command8. The window flags give
// no maximize button.
scrivlet::scrivlet(Program &program, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint),
      CommonDialog1(program.platform.dialogs), m_program(program)
{
    timing::mark("window");
    setObjectName(QStringLiteral("scrivlet"));
    setFont(Program::dialogFont());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scrivlet"));
    setWindowIcon(resourceIcon(QStringLiteral("scrivlet")));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    // 4095 twips is the client height of normal mode; setNoteWindowHeight later changes only this
    // fixed height.
    central->setFixedSize(twips(4815), twips(4095));
    setCentralWidget(central);
    // The window is not resizable: it always takes the size of its client
    // area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    qtext = new RichTextBox(central);
    qtext->setObjectName(QStringLiteral("qtext"));
    // The note box sits 360 twips down, below the toolbar row; compact mode moves it to the top,
    // and leaving compact mode moves it back to the same offset.
    qtext->setGeometry(twipsRect(0, 360, 4815, 2775));
    qtext->setToolTipText(QStringLiteral("Scrivlet Gold"));
    // A placeholder that Form_Load clears with setText before the window is used.
    qtext->setPlainText(QStringLiteral("RichTextBox1"));
    // Change refreshes the word-count tool tip, and SelChange refreshes the Bold, Italic and
    // Underline buttons and the Selected Text entry.
    connect(qtext, &RichTextBox::Change, this, &scrivlet::qtext_Change);
    connect(qtext, &RichTextBox::SelChange, this, &scrivlet::qtext_SelChange);

    buildToolbar();
    buildCommandButtons();
    buildMenus();

    // Keys of the menu that the note box must leave to the menu, and Esc,
    // which clicks Exit from anywhere in the window.
    auto *escape = new QAction(this);
    escape->setObjectName(QStringLiteral("escape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape presses Exit, which runs mnufilequit_Click just as a click on the button does.
    connect(escape, &QAction::triggered, Command8, &QPushButton::click);
    addAction(escape);
    QList<QKeySequence> reserved{escape->shortcut()};
    for (QAction *a : std::as_const(m_actions))
        if (!a->shortcut().isEmpty())
            reserved << a->shortcut();
    qtext->setReservedShortcuts(reserved);

    setTabOrder(qtext, Command1);
    // Tab runs from the note box through Command1 to Command8, in number order, and then on to the
    // toolbar.
    for (int i = 1; i < 8; ++i)
        setTabOrder(commandButton(i), commandButton(i + 1));
    setTabOrder(Command8, Toolbar1);

    // The timer is started only in Form_Load, which first calls the handler once so the Clock
    // entry shows the time at once rather than after 5 seconds.
    trmClockChange = new QTimer(this);
    trmClockChange->setObjectName(QStringLiteral("trmClockChange"));
    trmClockChange->setInterval(5000);
    connect(trmClockChange, &QTimer::timeout, this, &scrivlet::trmClockChange_Timer);

    // The client area's design place on the screen.
    move(twips(4380), twips(1110));
    timing::mark("window-built");
}

scrivlet::~scrivlet() = default;

// The window has no parent and deletes itself on close, so the caller gets an interface to it, not
// ownership.
NoteWindowView *scrivlet::load(Program &program)
{
    auto *window = new scrivlet(program);
    window->Form_Load();
    return window;
}

Platform &scrivlet::platform() const
{
    return m_program.platform;
}

// The Program itself serves as the note state handed to the file and print commands.
NoteState &scrivlet::state()
{
    return m_program;
}

void scrivlet::noteOnDisk()
{
    m_program.noteOnDisk();
}

// Unknown names give null; each caller in these files dereferences the result at once, so the name
// must be one the builders registered.
QAction *scrivlet::action(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *scrivlet::menu(const QString &name) const
{
    return m_menus.value(name);
}

// Numbers start at 1: commandButton(8) is Command8, while 0 or 9 give null, which the tab-order
// loop never asks for.
QPushButton *scrivlet::commandButton(int number) const
{
    QPushButton *const buttons[] = {Command1, Command2, Command3, Command4,
                                    Command5, Command6, Command7, Command8};
    return number >= 1 && number <= 8 ? buttons[number - 1] : nullptr;
}

// The entry is filed under its object name, and a later entry with the same name replaces it in
// m_actions. An entry built with a null handler gets no connection and does nothing when
// triggered.
QAction *scrivlet::addEntry(QMenu *parentMenu, const char *name, const QString &caption,
                            const QKeySequence &shortcut, void (scrivlet::*handler)())
{
    QAction *a = parentMenu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    if (handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // A checkable entry's tick is the handler's to set: undo the
            // toggle Qt made on the click, so the handler sees the entry as
            // it was and decides itself.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    }
    m_actions.insert(a->objectName(), a);
    return a;
}

QMenu *scrivlet::addSubmenu(QMenu *parentMenu, const char *name, const QString &caption)
{
    // A null parent puts the menu straight on the menu bar.
    QMenu *m = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // The entry that opens the submenu in its parent carries the same name, but only the menu
    // itself is filed, in m_menus.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m_menus.insert(m->objectName(), m);
    return m;
}

// Entries built with a null handler are also disabled. The Encrypt/Decrypt Selected Text entry
// starts disabled until qtext_SelChange sees a selection of two characters or more. Always on top
// and Compact Note are checkable, and their handlers set the tick themselves.
void scrivlet::buildMenus()
{
    using S = scrivlet;
    const QKeySequence none;
    // One entry to a line, as the menus read.
    // clang-format off

    QMenu *file = addSubmenu(nullptr, "mnufile", QStringLiteral("&File"));
    addEntry(file, "mnufilenew", QStringLiteral("New"), QKeySequence(QStringLiteral("Ctrl+N")), &S::mnufilenew_Click);
    addEntry(file, "mnufileopen", QStringLiteral("Open"), QKeySequence(QStringLiteral("Ctrl+O")), &S::mnufileopen_Click);
    addEntry(file, "mnufilesave", QStringLiteral("Save"), QKeySequence(QStringLiteral("Ctrl+S")), &S::mnufilesave_Click);
    addEntry(file, "mnuSaveAs", QStringLiteral("Sa&ve As"), none, &S::mnuSaveAs_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mniSpace5"));
    addEntry(file, "mnuInsertPic", QStringLiteral("Insert Picture"), none, &S::mnuInsertPic_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSpace6"));
    addEntry(file, "mnufilecolose", QStringLiteral("Close"), QKeySequence(QStringLiteral("Shift+Del")), &S::mnufilecolose_Click);
    addEntry(file, "mnufileprint", QStringLiteral("Print"), QKeySequence(QStringLiteral("Ctrl+P")), &S::mnufileprint_Click);
    QMenu *sendTo = addSubmenu(file, "mnuSendTo", QStringLiteral("Send to.."));
    addEntry(sendTo, "mnuSendTasklet", QStringLiteral("Tasklet (As 'To do' Note)"), QKeySequence(QStringLiteral("Ctrl+Q")), nullptr)->setEnabled(false);
    addEntry(sendTo, "mnuSendInkrider", QStringLiteral("Inkrider (as email)"), QKeySequence(QStringLiteral("Ctrl+E")), nullptr)->setEnabled(false);
    // With both of its entries disabled, the Send to submenu is disabled as a whole.
    sendTo->menuAction()->setEnabled(false);
    file->addSeparator()->setObjectName(QStringLiteral("mnusep0"));
    QMenu *en = addSubmenu(file, "mnuEn", QStringLiteral("&Encrypt/Decrypt"));
    addEntry(en, "mnuEnSel", QStringLiteral("Selected Text"), none, &S::mnuEnSel_Click)->setEnabled(false);
    addEntry(file, "mnuTop", QStringLiteral("&Always on top"), none, &S::mnuTop_Click)->setCheckable(true);
    file->addSeparator()->setObjectName(QStringLiteral("mnuSpace4"));
    addEntry(file, "mnufilequit", QStringLiteral("E&xit"), none, &S::mnufilequit_Click);

    QMenu *edit = addSubmenu(nullptr, "mnuedit", QStringLiteral("&Edit"));
    addEntry(edit, "mnuUndo", QStringLiteral("Undo"), none, &S::mnuUndo_Click);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuD"));
    addEntry(edit, "mnueditcut", QStringLiteral("Cut"), none, &S::mnueditcut_Click);
    addEntry(edit, "mnueditcopy", QStringLiteral("Copy"), none, &S::mnueditcopy_Click);
    addEntry(edit, "mnueditpaste", QStringLiteral("Paste"), none, &S::mnueditpaste_Click);
    addEntry(edit, "mnuditclear", QStringLiteral("Clear"), none, &S::mnuditclear_Click);
    addEntry(edit, "mnueditselect", QStringLiteral("Select All"), none, &S::mnueditselect_Click);
    edit->addSeparator()->setObjectName(QStringLiteral("mnusep1"));
    addEntry(edit, "mnuedittime", QStringLiteral("Time Stamp"), QKeySequence(QStringLiteral("Ctrl+T")), &S::mnuedittime_Click);
    addEntry(edit, "mnueditdate", QStringLiteral("Date Stamp"), QKeySequence(QStringLiteral("Ctrl+D")), &S::mnueditdate_Click);

    QMenu *format = addSubmenu(nullptr, "mnuFormat", QStringLiteral("&Format"));
    addEntry(format, "mnuFormatFont", QStringLiteral("F&ont.."), none, &S::mnuFormatFont_Click);
    format->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
    QMenu *noteCol = addSubmenu(format, "mnuNoteCol", QStringLiteral("Note Colour"));
    addEntry(noteCol, "mnuNoteColChange", QStringLiteral("Chan&ge.."), none, &S::mnuNoteColChange_Click);
    addEntry(noteCol, "mnuNoteColRes", QStringLiteral("&Restore Default"), none, &S::mnuNoteColRes_Click);

    QMenu *tool = addSubmenu(nullptr, "mnutool", QStringLiteral("Tools"));
    addEntry(tool, "mnuDocInfo", QStringLiteral("Document Info.."), QKeySequence(Qt::Key_F8), &S::mnuDocInfo_Click);
    addEntry(tool, "mnutoolspell", QStringLiteral("Check Spelling"), QKeySequence(Qt::Key_F7), nullptr)->setEnabled(false);
    tool->addSeparator()->setObjectName(QStringLiteral("mnuSpace7"));
    addEntry(tool, "mnuCompact", QStringLiteral("Compact Note"), none, &S::mnuCompact_Click)->setCheckable(true);
    tool->addSeparator()->setObjectName(QStringLiteral("mnuSpace2"));
    addEntry(tool, "mnuClock", QStringLiteral("Cloc&k"), none, &S::mnuClock_Click);
    addEntry(tool, "mnuWrenfold", QStringLiteral("Start Wrenfol&d"), QKeySequence(QStringLiteral("Alt+Backspace")), &S::mnuWrenfold_Click);
    addEntry(tool, "mnuSettings", QStringLiteral("Settings.."), none, &S::mnuSettings_Click);

    QMenu *help = addSubmenu(nullptr, "mnuhelp", QStringLiteral("Help"));
    addEntry(help, "mnuHelpTopics", QStringLiteral("&Topics.."), QKeySequence(Qt::Key_F1), &S::mnuHelpTopics_Click);
    QMenu *online = addSubmenu(help, "mnuOnline", QStringLiteral("&Online"));
    QMenu *authors = addSubmenu(online, "mnuAuthors", QStringLiteral("Authors"));
    addEntry(authors, "mnuAuthorsOrrin", QStringLiteral("Orrin's Homepage"), none, &S::mnuAuthorsOrrin_Click);
    addEntry(authors, "mnuAuthorsTavis", QStringLiteral("Tavis' Homepage"), none, &S::mnuAuthorsTavis_Click);
    addEntry(online, "mnuHarrowbyHomePage", QStringLiteral("Harrowby Homepage"), QKeySequence(QStringLiteral("Ctrl+F1")), &S::mnuHarrowbyHomePage_Click);
    addEntry(online, "mnuSwlOnline", QStringLiteral("Start with Linux"), QKeySequence(QStringLiteral("Ctrl+F3")), &S::mnuSwlOnline_Click);
    QMenu *top = addSubmenu(online, "mnuTopSites", QStringLiteral("Top Sites"));
    addEntry(top, "mnuSGI", QStringLiteral("sgi.com"), none, &S::mnuSGI_Click);
    addEntry(top, "mnuSpounge", QStringLiteral("spunge.org"), none, &S::mnuSpounge_Click);
    addEntry(top, "mnuBBCNews", QStringLiteral("BBC News"), none, &S::mnuBBCNews_Click);
    addEntry(top, "mnuCnetDownload", QStringLiteral("CNET Download.com"), none, &S::mnuCnetDownload_Click);
    help->addSeparator()->setObjectName(QStringLiteral("Space3"));
    addEntry(help, "mnuhepabout", QStringLiteral("About"), QKeySequence(Qt::Key_F2), &S::mnuhepabout_Click);
    // clang-format on
}

void scrivlet::buildToolbar()
{
    // A plain child of the client area, placed by its geometry at the top, not in the main
    // window's toolbar area; compact mode hides it and the note box moves into its place.
    Toolbar1 = new QToolBar(centralWidget());
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setGeometry(twipsRect(0, 0, 4815, 390));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolTip(QStringLiteral("Double Click to edit toolbar"));

    // Ctrl+B, Ctrl+I and Ctrl+U are the rich text editor's own keys on every
    // desktop; they press the buttons, so the buttons keep in step.
    struct Button
    {
        const char *key;
        const char *tip;
        const char *icon;
        bool toggle;
        QKeySequence keys = {};
    };
    // An entry with no key stands for a separator.
    const Button buttons[] = {
        {"new", "New Note", "new", false},
        {"open", "Open a note", "open", false},
        {"save", "Save the note", "save", false},
        {nullptr, nullptr, nullptr, false},
        {"bold", "Bold", "bold", true, QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"italic", "Italic", "italic", true, QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"underline", "Underline", "underline", true, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {nullptr, nullptr, nullptr, false},
        {"docInfo", "Document Information", "docinfo", false},
    };
    for (const Button &b : buttons) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        QAction *a = Toolbar1->addAction(resourceIcon(QString::fromLatin1(b.icon)), QString());
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setCheckable(b.toggle);
        a->setShortcut(b.keys);
        // Each click goes to Toolbar1_ButtonClick by key. For the three toggles, the press state
        // is set afterwards by showSelectionFormat, which reads the selection.
        connect(a, &QAction::triggered, this, [this, a, key](bool checked) {
            // A click does not change how the button looks: the pressed state
            // follows the selection alone.
            if (a->isCheckable())
                a->setChecked(!checked);
            Toolbar1_ButtonClick(key);
        });
        // Filed under the key itself, so showSelectionFormat finds the buttons as "bold", "italic"
        // and "underline".
        m_actions.insert(key, a);
    }
}

void scrivlet::buildCommandButtons()
{
    struct Button
    {
        const char *caption;
        const char *tip;
        int left;
        int top;
        void (scrivlet::*handler)();
    };
    // Two rows of four, at tops of 3120 and 3600 twips and 1200 twips apart in each row, each
    // button 1215 by 495 twips.
    const Button buttons[] = {
        {"&Open ", "Open a note (CTRL & O)", 0, 3120, &scrivlet::Command1_Click},
        {"&Save", "Save a note (CTRL & S)", 1200, 3120, &scrivlet::Command2_Click},
        {"&Print", "Print a note (CTRL & P)", 2400, 3120, &scrivlet::Command3_Click},
        {"&Clear Note", "Clear Note (ALT & C)", 3600, 3120, &scrivlet::Command4_Click},
        {"&Harrowby Online", "Visit Harrowby's homepage", 0, 3600, &scrivlet::Command5_Click},
        {"A&bout", "About Scrivlet Gold (F2)", 1200, 3600, &scrivlet::Command6_Click},
        {"&Help", "Help (F1)", 2400, 3600, &scrivlet::Command7_Click},
        {"E&xit", "Close this note", 3600, 3600, &scrivlet::Command8_Click},
    };
    // Pointers to the members, so the loop can fill Command1 to Command8 in table order.
    QPushButton **targets[] = {&Command1, &Command2, &Command3, &Command4,
                               &Command5, &Command6, &Command7, &Command8};
    for (int i = 0; i < 8; ++i) {
        const Button &b = buttons[i];
        auto *button = new QPushButton(QString::fromLatin1(b.caption), centralWidget());
        button->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setGeometry(twipsRect(b.left, b.top, 1215, 495));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        *targets[i] = button;
    }
}

// The window and the splash are shown, and pending events are processed, before any setting is
// read, so both appear while loading goes on. NoteWindowLoaded is set before the note itself is
// set up.
void scrivlet::Form_Load()
{
    Platform &p = platform();
    show();
    timing::mark("shown");
    m_splash = new frmSplash(this);
    m_splash->show();
    timing::mark("splash");
    p.screen.doEvents();
    timing::mark("events");
    m_program.NoteWindowLoaded = true;

    // The window starts in normal mode and mnuCompact_Click toggles, so a true Pack setting
    // switches compact mode on.
    if (readBoolean(p.settings, keys::Pack))
        mnuCompact_Click();
    const QString colourText = readSetting(p.settings, keys::NoteColour);
    // Clearing the text removes the placeholder and, through Change, sets the word-count tool tip
    // for an empty note.
    qtext->setText(QString());
    setWindowTitle(noteCaption(m_program.NoteTitle));
    OleColor colour = kDefaultNoteColour;
    // Any colour text that does not parse falls back to the default, whatever the failed parse
    // left in colour.
    if (!parseColourNumber(colourText, &colour))
        colour = kDefaultNoteColour;
    qtext->setBackColor(colour);
    trmClockChange_Timer();
    trmClockChange->start();

    // Checked first, since the splash may already be gone.
    if (m_splash)
        m_splash->close();
    p.screen.setMousePointer(Screen::Default);
    qtext->setFocus();
    timing::mark("loaded");
    timing::markAfterNextPaint(qtext->viewport(), "ready");
}

// Form_Unload gets a cancel flag, and setting it keeps the window open.
void scrivlet::closeEvent(QCloseEvent *event)
{
    unloadOnClose(event, [this](bool &cancel) { Form_Unload(cancel); });
}

// The compact setting is written before the question, so it is stored even when the close is then
// cancelled. An empty note closes without asking. Yes closes only after a save that succeeds, No
// closes without saving, and Cancel keeps the window open. Each way out through letClose clears
// NoteWindowLoaded, tells the program, and closes any open settings dialog.
void scrivlet::Form_Unload(bool &cancel)
{
    Platform &p = platform();
    writeSetting(p.settings, keys::Pack, booleanText(action(QStringLiteral("mnuCompact"))->isChecked()));

    auto letClose = [this] {
        m_program.NoteWindowLoaded = false;
        m_program.noteClosed();
        if (m_program.settingsDialog)
            m_program.settingsDialog->close();
    };
    if (qtext->Text().isEmpty()) {
        letClose();
        return;
    }
    const int answer = p.messageBox.show(QStringLiteral("Do you wish to save your changes?"),
                                         mb::YesNoCancel | mb::Question, QStringLiteral("Save Changes"));
    if (answer == mb::Yes) {
        // A save that did not happen (cancelled or failed) keeps the note
        // open: closing now would throw the text away.
        if (!SaveNote()) {
            cancel = true;
            return;
        }
        letClose();
    } else if (answer == mb::No) {
        letClose();
    } else {
        cancel = true;
    }
}

// The about box closes first. The new-note dialog, if one is open, closes after the note window's
// close, whether or not that close went through.
void scrivlet::mnufilequit_Click()
{
    if (m_program.aboutBox)
        m_program.aboutBox->close();
    close();
    if (nameNote *dialog = m_program.newNoteDialog())
        dialog->close();
}

void scrivlet::Command8_Click()
{
    mnufilequit_Click();
}

// The egg runs only when the whole note equals kEggPhrase, and it disables this button for the
// rest of the window's life. The same call then goes on to the clearing below.
void scrivlet::Command4_Click()
{
    Platform &p = platform();
    if (qtext->Text() == kEggPhrase) {
        p.messageBox.show(QStringLiteral("here is the egg"), mb::OKOnly | mb::Exclamation | mb::SystemModal,
                          QStringLiteral("        :-)"));
        links::showAboutBoxWithDescription(
            m_program, QStringLiteral("A brilliant program... you knew that though didn't you?"));
        setWindowTitle(QStringLiteral("There's life Jim.."));
        Command4->setEnabled(false);
    }
    // A note of 0 or 1 characters is cleared without asking.
    if (qtext->Text().size() <= 1) {
        qtext->setFocus();
        qtext->setText(QString());
        return;
    }
    // DefaultButton2 makes No the default answer, so pressing Enter keeps the note.
    const int answer = p.messageBox.show(QStringLiteral("Clear the note?"),
                                         mb::YesNo | mb::Exclamation | mb::DefaultButton2,
                                         QStringLiteral("Clear Note"));
    if (answer == mb::Yes) {
        qtext->setText(QString());
        qtext->setFocus();
    }
}

// Shows help text only; the note is not changed.
void scrivlet::mnuInsertPic_Click()
{
    platform().messageBox.show(
        QStringLiteral("Insert Picture:\r\nTo insert a picture drag it from Windows Explorer onto the note."),
        mb::OKOnly | mb::Information, QStringLiteral("Scrivlet Help"));
}

// Keys with no match do nothing. New, Open, Save and Document Information run the same functions
// the menu uses, and the three style keys toggle the selection's format.
void scrivlet::Toolbar1_ButtonClick(const QString &key)
{
    // A toolbar command never reaches the user as an error: whatever it
    // throws is swallowed here and the click simply ends.
    try {
        if (key == QLatin1String("new"))
            NewNote();
        else if (key == QLatin1String("save"))
            SaveNote();
        else if (key == QLatin1String("open"))
            OpenNote();
        else if (key == QLatin1String("bold"))
            toggleBold();
        else if (key == QLatin1String("italic"))
            toggleItalic();
        else if (key == QLatin1String("underline"))
            toggleUnderline();
        else if (key == QLatin1String("docInfo"))
            mnuDocInfo_Click();
    } catch (...) {
    }
}
