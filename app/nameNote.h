#pragma once

#include <QDialog>
#include <QPixmap>

class Program;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The welcome dialog: names a new note, or opens a note file instead, and
// remembers whether it shows at the next start. Closing it while no note
// window is open means quitting, after a question.
class nameNote : public QDialog
{
    Q_OBJECT
public:
    explicit nameNote(Program &program, QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label3;
    QLineEdit *txtNoteName;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Open;

    // Asks for a note file and loads it into the main window's note box.
    void OpenRTF2();

public slots:
    void Command1_Click();
    void Open_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Enter presses OK; Esc is not a way out of this dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_Unload(bool &cancel);
    void storeCheckBox();

    Program &m_program;
    QPixmap m_picture; // the program's icon in the corner, made once
};
