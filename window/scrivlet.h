#pragma once

#include "notes/FileStamp.h"
#include "notes/NoteWindowView.h"
#include "platform/CommonDialog.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class Program;
struct Platform;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class RichTextBox;
class WordCounter;
class frmSplash;

// The main note window: one note in the note box `qtext`, with its menus,
// toolbar and command buttons. Each menu entry, toolbar button and command
// button runs one handler, named after the entry; the work of the file,
// print, link and settings commands lives in those subsystems, and their
// handlers here forward to it with the window's view.
class scrivlet : public QMainWindow, public NoteWindowView
{
    Q_OBJECT
public:
    explicit scrivlet(Program &program, QWidget *parent = nullptr);
    ~scrivlet() override;

    // Makes the note window and runs its load sequence: the program's
    // NoteWindowMaker.
    static NoteWindowView *load(Program &program);

    // Runs the load sequence: shows the window and the splash, applies the
    // stored modes and colour, empties the note and sets the captions.
    void Form_Load();

    RichTextBox *qtext = nullptr;
    CommonDialog CommonDialog1;
    QToolBar *Toolbar1 = nullptr;
    QTimer *trmClockChange = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;

    // A menu entry or toolbar button by its name ("mnufilesave", "bold").
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QPushButton *commandButton(int number) const;

    // Date and time stamps at the start of the note.
    void AddDateToText(RichTextBox &ctl);
    void AddTime(RichTextBox &ctl);
    // The open procedure behind Open.
    void OpenRTF();
    // Save; returns whether the note was written.
    bool SaveNote();

    Program &program() const { return m_program; }
    Platform &platform() const;

    // The window as the note's commands see it.
    RichTextBox &noteBox() override { return *qtext; }
    CommonDialog &commonDialog() override { return CommonDialog1; }
    notes::FileStamp &fileStamp() override { return m_fileStamp; }
    NoteState &state() override;
    QString caption() const override { return windowTitle(); }
    void setCaption(const QString &caption) override { setWindowTitle(caption); }
    QWidget &widget() override { return *this; }
    void noteOnDisk() override;

public slots:
    // File menu
    void mnufilenew_Click();
    void mnufileopen_Click();
    void mnufilesave_Click();
    void mnuSaveAs_Click();
    void mnuInsertPic_Click();
    void mnufilecolose_Click();
    void mnufileprint_Click();
    void mnuEnSel_Click();
    void mnuTop_Click();
    void mnufilequit_Click();
    // Edit menu
    void mnuUndo_Click();
    void mnueditcut_Click();
    void mnueditcopy_Click();
    void mnueditpaste_Click();
    void mnuditclear_Click();
    void mnueditselect_Click();
    void mnuedittime_Click();
    void mnueditdate_Click();
    // Format menu
    void mnuFormatFont_Click();
    void mnuNoteColChange_Click();
    void mnuNoteColRes_Click();
    // Tools menu
    void mnuDocInfo_Click();
    void mnuCompact_Click();
    void mnuClock_Click();
    void mnuWrenfold_Click();
    void mnuSettings_Click();
    // Help menu
    void mnuHelpTopics_Click();
    void mnuAuthorsOrrin_Click();
    void mnuAuthorsTavis_Click();
    void mnuHarrowbyHomePage_Click();
    void mnuSwlOnline_Click();
    void mnuSGI_Click();
    void mnuSpounge_Click();
    void mnuBBCNews_Click();
    void mnuCnetDownload_Click();
    void mnuhepabout_Click();
    // Command buttons
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    // Toolbar, note box and timer
    void Toolbar1_ButtonClick(const QString &key);
    void qtext_Change();
    void qtext_SelChange();
    void trmClockChange_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The unload sequence; sets `cancel` to keep the window open.
    void Form_Unload(bool &cancel);

    // File commands
    void NewNote();
    void OpenNote();
    // Formatting toggles of the toolbar
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();

    void buildMenus();
    void buildToolbar();
    void buildCommandButtons();
    QAction *addEntry(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                      void (scrivlet::*handler)());
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);

    // Window modes
    void setNoteWindowHeight(int height);
    int m_noteFrameStyle = 0;

    Program &m_program;
    // The note's file as the note last read or wrote it.
    notes::FileStamp m_fileStamp;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QPointer<frmSplash> m_splash;

    // Formatting: the bold, italic and underline buttons show the selection's
    // formatting.
    void showSelectionFormat();
    // Counts: the running word and character counts of the note.
    WordCounter *m_wordCounter = nullptr;
};
