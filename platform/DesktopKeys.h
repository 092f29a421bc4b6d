#pragma once

#include <QObject>

class QKeyEvent;
class QMenu;
class QWidget;

// Keyboard habits of a desktop user that Qt's widgets do not keep by
// themselves. Installed once on the application, it watches every key:
//
// - Alt with a key that nothing is bound to types nothing into a text box:
//   a user reaching for a menu must not replace the selection with a letter.
//   AltGr still types, since Qt reports it without the Alt modifier (under
//   X11) or as Ctrl+Alt (under Windows' conventions).
// - Enter on a focused push button clicks that button, as Space does, rather
//   than the dialog's default button.
// - An access key that several menus of a menu bar share (Alt+F for "&File"
//   and "&Format") opens the first of them every time; Qt would cycle and
//   open the next one on the next press. The same key pressed in one of
//   those open menus, where none of its entries claims it, moves on to the
//   next menu that shares it, and from the last back to the first.
class DesktopKeys : public QObject
{
    Q_OBJECT
public:
    explicit DesktopKeys(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sharedAccessKey(QWidget *target, const QKeyEvent &key, bool press);
    bool letterInOpenMenu(QMenu &menu, const QKeyEvent &key);
};
