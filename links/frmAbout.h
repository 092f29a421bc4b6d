#pragma once

#include <QDialog>

class Program;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: the program's name and version, a description, the
// authors, the maker's contact points as links, and a way to the system
// information tool. There is at most one; Program::aboutBox holds it.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // The open about box, or a new one, loaded (its load step has run) but
    // not yet shown.
    static frmAbout *load(Program &program);

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QLabel *Image1;
    QGroupBox *Frame1;
    QPlainTextEdit *Text1;
    QLabel *Label3;
    QLabel *Label2;
    QLabel *Label1;
    QFrame *Line1[2];
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

    // Starts the system information tool, or says that there is none.
    void StartSysInfo();
    // Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot` into
    // `KeyVal`. False, with `KeyVal` emptied, when the key or value is
    // missing or longer than 1024 bytes. A text is taken without its ending
    // zero byte; a 32-bit number comes as its decimal digits; a value of
    // another type leaves `KeyVal` as it was.
    bool GetKeyValue(quint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Image1_Click();
    void Label1_Click();
    void Label2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmAbout(Program &program);
    void Form_Load();

    Program &m_program;
};
