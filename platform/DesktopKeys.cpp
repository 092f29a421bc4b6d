#include "platform/DesktopKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The key a caption's ampersand marks, as a Qt key code, or 0.
int accessKeyOf(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty())
        return 0;
    return mnemonic[0].key();
}

// The key code a letter or digit key stands for, without the modifiers; the
// letter's case, which Shift changes, does not matter.
int plainKey(const QKeyEvent &key)
{
    const int code = key.key();
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return code;
    return 0;
}

QMenuBar *menuBarOf(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return main->menuWidget() ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
    return window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
}

bool onlyAlt(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// The top-level menus of `bar` whose access key is `key`, in order.
QList<QAction *> menusWithAccessKey(const QMenuBar &bar, int key)
{
    QList<QAction *> found;
    if (key == 0)
        return found;
    const QList<QAction *> actions = bar.actions();
    for (QAction *a : actions)
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && accessKeyOf(a->text()) == key)
            found << a;
    return found;
}

} // namespace

DesktopKeys::DesktopKeys(QObject *parent) : QObject(parent)
{ }

bool DesktopKeys::sharedAccessKey(QWidget *target, const QKeyEvent &key, bool press)
{
    if (!onlyAlt(key.modifiers()))
        return false;
    QMenuBar *bar = menuBarOf(target);
    if (!bar || !bar->isVisible())
        return false;
    const QList<QAction *> menus = menusWithAccessKey(*bar, plainKey(key));
    if (menus.size() < 2)
        return false;
    // The shortcut map would pick one of the clashing access keys in turn;
    // taking the key first leaves it no choice, and the press opens the first.
    if (press)
        bar->setActiveAction(menus.first());
    return true;
}

bool DesktopKeys::letterInOpenMenu(QMenu &menu, const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int code = plainKey(key);
    if (code == 0)
        return false;
    // An entry of the open menu that has this access key comes first.
    const QList<QAction *> entries = menu.actions();
    for (QAction *a : entries)
        if (a->isVisible() && !a->isSeparator() && accessKeyOf(a->text()) == code)
            return false;
    QMenuBar *bar = nullptr;
    const QList<QObject *> holders = menu.menuAction()->associatedObjects();
    for (QObject *o : holders)
        if ((bar = qobject_cast<QMenuBar *>(o)))
            break;
    if (!bar)
        return false;
    const QList<QAction *> menus = menusWithAccessKey(*bar, code);
    const qsizetype at = menus.indexOf(menu.menuAction());
    if (menus.size() < 2 || at < 0)
        return false;
    bar->setActiveAction(menus.at((at + 1) % menus.size()));
    return true;
}

bool DesktopKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool press = type == QEvent::KeyPress;

    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        if (press && letterInOpenMenu(*menu, *key))
            return true;
        return QObject::eventFilter(watched, event);
    }

    if (sharedAccessKey(widget, *key, press)) {
        // Accepting the override keeps the key from the shortcut map; the
        // press that follows opens the menu.
        event->accept();
        return true;
    }
    if (!press)
        return QObject::eventFilter(watched, event);

    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button && button->isEnabled() && button->hasFocus() && !button->isCheckable()) {
            button->click();
            return true;
        }
    }

    // Alt without Ctrl reaches a text box only when no shortcut or access
    // key took it: nothing is bound to it, so it must not type.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)
        && widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
