/*
 * Checks, one data row per window, that every text in the program's windows shows whole. Each
 * row's opener builds or fetches a window from the WindowDriver. The test shows that window and
 * waits until it is exposed, so layout and style geometry are final. clippedTexts then walks the
 * window and its visible children. For each push button, check box, label, group box and menu bar,
 * it works out where the style draws the text and how much of that area the widget and its
 * ancestors leave visible, and collects a description of each mismatch.
 */
#include "app/frmSplash.h"
#include "app/frmsettings.h"
#include "app/nameNote.h"
#include "doubles/TestMain.h"
#include "doubles/WindowTest.h"
#include "links/frmAbout.h"
#include "platform/RichTextBox.h"
#include "window/frmClock.h"
#include "window/scrivlet.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOption>
#include <QTextDocument>
#include <functional>

// Every caption, label and button text of every window shows whole at the
// window's design geometry with the faces this system has: the walk measures
// each text with its control's font and compares it with the room the style
// gives it.
using Opener = std::function<QWidget *(WindowDriver &)>;
// Registers Opener as a metatype so QTest can hold it in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(Opener)

namespace {

// Strips mnemonic markers: "&&" becomes a literal "&" and every single "&" is dropped. Example:
// "Save && &Exit" goes to "Save \x01 &Exit", then to "Save \x01 Exit", then to "Save & Exit".
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Builds one failure line, for example: cmdOK "OK" is drawn at 10,5 40x16 but shows only in 10,5
// 30x16. The line names the widget by objectName, which is empty for unnamed widgets.
QString describe(const QWidget *w, const QString &text, const QRect &drawn, const QRect &shown)
{
    auto rect = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 \"%2\" is drawn at %3 but shows only in %4")
        .arg(w->objectName(), text, rect(drawn), rect(shown));
}

// The part of `room` (in w's coordinates) that w and every widget around it
// up to the window leave visible.
QRect visiblePart(const QWidget *w, const QWidget *window, const QRect &room)
{
    QRect visible = room & w->rect();
    // Each ancestor's rectangle is mapped into w's coordinates through its origin and intersected
    // in, stopping after the window itself. When w is the window, the loop never runs and only w's
    // own rectangle clips.
    for (const QWidget *p = w->parentWidget(); p && w != window; p = p->parentWidget()) {
        visible &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return visible;
}

// Where a label's text is drawn in the label's room.
QRect labelText(const QLabel *label, const QRect &room)
{
    // Rich text is laid out in a QTextDocument with margin 0, so its size matches the label's own
    // text area. With word wrap the width is fixed to the room, and idealWidth gives the widest
    // wrapped line.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        const QSize size(qCeil(label->wordWrap() ? doc.idealWidth() : doc.size().width()),
                         qCeil(doc.size().height()));
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room);
    }
    const QFontMetrics fm(label->font());
    // The "&" is hidden only when a buddy is set; without a buddy the label keeps the text as it
    // is.
    const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // boundingRect may return a rectangle larger than room, and that overflow is exactly what
    // check detects.
    return fm.boundingRect(room, flags, text);
}

// Where a one-line text is drawn, centred in `room`.
QRect centredText(const QFont &font, const QString &text, const QRect &room)
{
    const QFontMetrics fm(font);
    // Advance width and line height give the text's box, which is then centred regardless of
    // layout direction.
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                               QSize(fm.horizontalAdvance(text), fm.height()), room);
}

// Every text of `window` that does not fit its control.
QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    // `room` is where the control lets its text go, `drawn` where it goes.
    auto check = [&](const QWidget *w, const QString &text, const QRect &drawn, const QRect &room) {
        const QRect shown = visiblePart(w, window, room);
        if (!shown.contains(drawn))
            clipped << describe(w, text, drawn, shown);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window is prepended so its own text is checked too. It always passes the visibility test
    // below.
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        // Skips any widget hidden itself or under a hidden ancestor, since its text is never
        // shown.
        if (!w->isVisibleTo(window) && w != window)
            continue;
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            // Default and auto-default flags matter because a style can reserve extra margin for
            // them, which shrinks the contents rect.
            opt.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
            if (button->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            const QString shown = withoutMnemonic(button->text());
            check(button, shown, centredText(button->font(), shown, room), room);
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(box);
            opt.text = box->text();
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
            const QString shown = withoutMnemonic(box->text());
            const QFontMetrics fm(box->font());
            // The check box text sits left-aligned and vertically centred in the contents area
            // that the style places after the indicator.
            const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                                    QSize(fm.horizontalAdvance(shown), fm.height()), room);
            check(box, shown, drawn, room);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            QRect room = label->contentsRect();
            const int margin = label->margin();
            // The margin is removed from each side. Example: a 100x20 contents rect with margin 2
            // leaves a 96x16 room at 2,2.
            room.adjust(margin, margin, -margin, -margin);
            check(label, label->text(), labelText(label, room), room);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            const QString shown = withoutMnemonic(group->title());
            const QFontMetrics fm(group->font());
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                               QStyle::SC_GroupBoxLabel, group);
            // The caption starts where the style puts it and may run to the
            // frame's right edge.
            check(group, shown, QRect(label.topLeft(), QSize(fm.horizontalAdvance(shown), label.height())),
                  QRect(label.topLeft(), QPoint(group->width() - 1, label.bottom())));
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            // All the menus on one row, inside the window.
            const QList<QAction *> menus = bar->actions();
            // -1 means no row is known yet. The first action fixes the row's top, and any later
            // action with another top has wrapped onto a second row.
            int top = -1;
            for (QAction *a : menus) {
                const QRect r = bar->actionGeometry(a);
                if (top < 0)
                    top = r.top();
                if (r.top() != top || r.right() >= bar->width())
                    clipped << QStringLiteral("menu \"%1\" does not fit the menu bar's row")
                                   .arg(withoutMnemonic(a->text()));
            }
        }
    }
    return clipped;
}

} // namespace

class TestTextFits : public WindowTest
{
    Q_OBJECT

private slots:
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
};

void TestTextFits::everyTextShowsWhole_data()
{
    QTest::addColumn<Opener>("open");

    QTest::newRow("welcome dialog") << Opener(
        [](WindowDriver &t) -> QWidget * { return &t.welcomeDialog(); });
    QTest::newRow("main window") << Opener([](WindowDriver &t) -> QWidget * { return &t.noteWindow(); });
    QTest::newRow("settings dialog") << Opener([](WindowDriver &t) -> QWidget * { return t.openSettings(); });
    QTest::newRow("settings dialog while OK runs") << Opener([](WindowDriver &t) -> QWidget * {
        frmsettings *dialog = t.openSettings();
        // Puts the longer caption that OK shows while it runs, so that caption is measured instead
        // of the design text.
        dialog->cmdOK->setText(QStringLiteral("Updating.."));
        return dialog;
    });
    QTest::newRow("about box") << Opener([](WindowDriver &t) -> QWidget * { return t.openAbout(); });
    QTest::newRow("about box with the hidden phrase's description")
        << Opener([](WindowDriver &t) -> QWidget * { return t.openAboutByThePhrase(); });
    QTest::newRow("splash") << Opener([](WindowDriver &) -> QWidget * { return new frmSplash; });
    QTest::newRow("clock window") << Opener(
        [](WindowDriver &t) -> QWidget * { return new frmClock(t.clock); });
}

void TestTextFits::everyTextShowsWhole()
{
    QFETCH(Opener, open);
    // QPointer turns null if the window is destroyed, so the QVERIFY fails instead of using a
    // dangling pointer.
    QPointer<QWidget> window = open(*t);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList clipped = clippedTexts(window);
    // Windows with a parent, and the ones the program keeps, are left to their owners. Any other
    // window came from the opener and is deleted here. The deletion happens after measuring and
    // before QVERIFY2, so a failing row does not leak the window.
    const bool ownedByTest = !window->parent() && window != t->loadedNoteWindow()
                             && window != t->program.newNoteDialog() && window != t->program.settingsDialog
                             && window != t->program.aboutBox;
    if (ownedByTest)
        delete window.data();
    // Joins every clipped text into one failure message, one per line.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
}

SCRIVLET_TEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
