#pragma once

#include <QDialog>

class QFrame;
class QLabel;

// The "Loading..." window the main window shows while it loads. Any key or
// a click on it closes it early.
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QFrame *Frame1;
    QLabel *lblProductName;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
