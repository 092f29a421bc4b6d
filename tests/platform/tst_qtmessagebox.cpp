/*
 * Drives QtMessageBox::show against real modal QMessageBox windows and checks both what the box
 * shows and what answer it returns. The helper run arms a zero-delay timer before calling show.
 * The timer fires inside the box's own modal event loop, reads the box's buttons, default, icon,
 * title and text into a Seen record, and then hands the box to a test lambda that closes it. The
 * data-driven rows map style numbers to expected boxes. Other cases cover the answer from the
 * Escape key and the swap of a busy override cursor for an arrow while the box is up.
 */
#include "doubles/TestMain.h"
#include "platform/qt/QtMessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The real message box: the buttons, icon, default and title that the
// classic style number asks for, and the answer each way of closing gives.
class TestQtMessageBox : public QObject
{
    Q_OBJECT

    struct Seen
    {
        // Captions with ampersand mnemonic markers removed, in the box's own order; styleToBox
        // compares them only after sorting both lists.
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
    };

    // Shows a box and, once it is up, records it and acts on it.
    int run(const QString &prompt, int style, const std::optional<QString> &title,
            const std::function<void(QMessageBox *)> &act, Seen *seen)
    {
        // Capturing by reference holds up because show does not return until act has closed the
        // box, so seen, act and this outlive the lambda. The zero delay makes it run at the first
        // event-loop pass, which is the box's modal loop.
        QTimer::singleShot(0, this, [&] {
            // qobject_cast yields null when the active modal widget is not a QMessageBox, which
            // fails the QVERIFY.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                seen->buttons << b->text().remove(QLatin1Char('&'));
            if (box->defaultButton())
                seen->defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
            seen->icon = box->icon();
            seen->title = box->windowTitle();
            seen->text = box->text();
            act(box);
        });
        QtMessageBox mb;
        // The value returned is the answer code, compared against the mb answer constants.
        return mb.show(prompt, style, title);
    }

private slots:
    void styleToBox_data();
    void styleToBox();
    void escapeAndCloseAnswer_data();
    void escapeAndCloseAnswer();
    void busyPointerGivesWayToTheBox();
};

void TestQtMessageBox::styleToBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::newRow("OK, no icon") << mb::OKOnly << QStringList{"OK"} << "OK" << int(QMessageBox::NoIcon);
    QTest::newRow("OK/Cancel question")
        << (mb::OKCancel | mb::Question) << QStringList{"OK", "Cancel"} << "OK" << int(QMessageBox::Question);
    QTest::newRow("Yes/No/Cancel") << (mb::YesNoCancel | mb::Question) << QStringList{"Yes", "No", "Cancel"}
                                   << "Yes" << int(QMessageBox::Question);
    // Exclamation is expected to show as QMessageBox::Warning, and DefaultButton2 moves the
    // default from Yes to the second button, No.
    QTest::newRow("Yes/No, No default") << (mb::YesNo | mb::Exclamation | mb::DefaultButton2)
                                        << QStringList{"Yes", "No"} << "No" << int(QMessageBox::Warning);
    QTest::newRow("critical") << (mb::OKOnly | mb::Critical) << QStringList{"OK"} << "OK"
                              << int(QMessageBox::Critical);
    QTest::newRow("information") << (mb::OKOnly | mb::Information) << QStringList{"OK"} << "OK"
                                 << int(QMessageBox::Information);
}

void TestQtMessageBox::styleToBox()
{
    QFETCH(int, style);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(int, icon);
    Seen seen;
    // The prompt carries a CR LF so the check below can see that the second line reaches the box
    // text. A null title leaves the box's default caption in place.
    const int answer = run(
        QStringLiteral("line one\r\nline two"), style, std::nullopt,
        [](QMessageBox *box) { box->defaultButton()->click(); }, &seen);
    QStringList sorted = seen.buttons;
    QStringList expected = buttons;
    sorted.sort();
    expected.sort();
    QCOMPARE(sorted, expected);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(int(seen.icon), icon);
    // With no title passed, the box is expected to carry this fixed caption.
    QCOMPARE(seen.title, QStringLiteral("Scrivlet Gold"));
    QVERIFY(seen.text.contains(QStringLiteral("line two")));
    // Maps each caption to its answer code, so clicking the default must return that code; for
    // example the "Yes/No, No default" row clicks No and expects mb::No.
    const QMap<QString, int> answers{
        {"OK", mb::OK}, {"Cancel", mb::Cancel}, {"Yes", mb::Yes}, {"No", mb::No}};
    QCOMPARE(answer, answers.value(defaultButton));
}

void TestQtMessageBox::escapeAndCloseAnswer_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    // Escape on a box that has Cancel answers Cancel, while a box with OK alone answers OK.
    QTest::newRow("OK/Cancel: Cancel") << mb::OKCancel << mb::Cancel;
    QTest::newRow("Yes/No/Cancel: Cancel") << mb::YesNoCancel << mb::Cancel;
    QTest::newRow("OK alone: OK") << mb::OKOnly << mb::OK;
}

void TestQtMessageBox::escapeAndCloseAnswer()
{
    QFETCH(int, style);
    QFETCH(int, answer);
    Seen seen;
    const int got = run(
        QStringLiteral("?"), style, QStringLiteral("Title"),
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }, &seen);
    // A title that is passed replaces the default caption.
    QCOMPARE(seen.title, QStringLiteral("Title"));
    QCOMPARE(got, answer);
}

void TestQtMessageBox::busyPointerGivesWayToTheBox()
{
    // Pushes a wait cursor so the test can check that show overrides it with an arrow and then
    // pops only its own entry.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Starts as WaitCursor so the check below fails if act never ran.
    Qt::CursorShape during = Qt::WaitCursor;
    Seen seen;
    run(
        QStringLiteral("?"), mb::YesNo, std::nullopt,
        [&](QMessageBox *box) {
            during = QGuiApplication::overrideCursor()->shape();
            box->defaultButton()->click();
        },
        &seen);
    QCOMPARE(during, Qt::ArrowCursor);
    // The caller's pointer is back once the box has gone.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One pop must empty the cursor stack, which shows that show left no entry of its own behind.
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

SCRIVLET_TEST_MAIN(TestQtMessageBox)
#include "tst_qtmessagebox.moc"
