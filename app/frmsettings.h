#pragma once

#include <QDialog>

struct Platform;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The settings dialog: edits the default note name that start-up gives a
// note when the welcome dialog is switched off. OK stores it after a short
// progress animation; Cancel and the close box store nothing.
class frmsettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmsettings(Platform &platform, QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QLabel *Label2;
    QLabel *Label1;
    QLineEdit *txtFileName;
    QFrame *Line1;
    QProgressBar *ProgressBar2;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // Neither button is the dialog's default or cancel button: Enter and
    // Esc do nothing by themselves.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();

    Platform &m_platform;
};
