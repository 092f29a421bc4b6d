/*
 * Builds FontDialog directly and finds its widgets by object name. The tests check the fields it
 * shows for a given FontChoice, the FontChoice that choice() returns after the widgets change, and
 * when its OK button is enabled. Widgets are driven with setters, emitted signals and QTest key
 * clicks, and choice() is read without the dialog being shown or accepted. With 259 as the third
 * constructor argument the effects group shows; with 3 it is hidden.
 */
#include "doubles/TestMain.h"
#include "platform/qt/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Lets FontChoice sit in a QTest data column and come out through QFETCH.
Q_DECLARE_METATYPE(FontChoice)

// The font dialog of our own: it opens on what it is given, gives back what
// it shows, and offers the effects (with a colour) only when asked to.
class TestFontDialog : public QObject
{
    Q_OBJECT

    template <typename W>
    static W *part(FontDialog &d, const char *name)
    {
        W *w = d.findChild<W *>(QString::fromLatin1(name));
        // A missing widget stops the whole run, since every caller uses the widget at once.
        if (!w)
            qFatal("no %s in the font dialog", name);
        return w;
    }
    static QPushButton *ok(FontDialog &d)
    {
        return d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }

private slots:
    void opensOnWhatItIsGiven_data();
    void opensOnWhatItIsGiven();
    void givesBackWhatItShows();
    void typingAFacePicksTheFirstMatch();
    void withoutEffectsTheyPassThrough();
    void sizeMustBeANumber();
};

void TestFontDialog::opensOnWhatItIsGiven_data()
{
    QTest::addColumn<FontChoice>("initial");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("colour");
    // A size of 0 shows an empty size box, and colour 0 shows as Black.
    QTest::newRow("face not installed, nothing else set")
        << FontChoice{QStringLiteral("Arial Narrow"), 0, false, false, false, false, 0} << "Regular"
        << ""
        << "Black";
    // 0x0000FF shows as Red because the low byte is red.
    QTest::newRow("bold italic, effects, a listed colour")
        << FontChoice{QStringLiteral("Arial Narrow"), 9.75, true, true, true, true, 0x0000FF} << "Bold Italic"
        << "9.75"
        << "Red";
    // A colour missing from the list shows as Custom, and choice() still returns it unchanged.
    QTest::newRow("a colour of its own")
        << FontChoice{QStringLiteral("Arial Narrow"), 12, false, true, false, false, 0x123456} << "Italic"
        << "12"
        << "Custom";
}

void TestFontDialog::opensOnWhatItIsGiven()
{
    QFETCH(FontChoice, initial);
    QFETCH(QString, style);
    QFETCH(QString, size);
    QFETCH(QString, colour);
    FontDialog d(initial, QStringLiteral("Scrivlet: Font"), 259);
    QCOMPARE(d.windowTitle(), QStringLiteral("Scrivlet: Font"));
    QCOMPARE(part<QLineEdit>(d, "face")->text(), initial.name);
    QCOMPARE(part<QLineEdit>(d, "style")->text(), style);
    QCOMPARE(part<QLineEdit>(d, "size")->text(), size);
    QCOMPARE(part<QCheckBox>(d, "underline")->isChecked(), initial.underline);
    QCOMPARE(part<QCheckBox>(d, "strikeout")->isChecked(), initial.strikethru);
    QCOMPARE(part<QComboBox>(d, "colour")->currentText(), colour);
    QVERIFY(!part<QGroupBox>(d, "effects")->isHidden());
    QVERIFY(ok(d)->isEnabled());
    // Untouched, it gives back what it was given.
    QCOMPARE(d.choice(), initial);
}

void TestFontDialog::givesBackWhatItShows()
{
    FontDialog d(FontChoice{QStringLiteral("Arial Narrow"), 10, false, false, false, false, 0},
                 QStringLiteral("Scrivlet: Font"), 259);
    const QString face = QFontDatabase::families().value(0);
    QVERIFY(!face.isEmpty());
    part<QListWidget>(d, "faceList")->setCurrentRow(0);
    // Row 2 of the style list gives bold without italic, as the expected FontChoice below shows.
    part<QListWidget>(d, "styleList")->setCurrentRow(2);
    QListWidget *sizes = part<QListWidget>(d, "sizeList");
    sizes->setCurrentItem(sizes->findItems(QStringLiteral("14"), Qt::MatchExactly).value(0));
    part<QCheckBox>(d, "underline")->setChecked(true);
    part<QCheckBox>(d, "strikeout")->setChecked(true);
    QComboBox *colour = part<QComboBox>(d, "colour");
    colour->setCurrentIndex(colour->findText(QStringLiteral("Blue")));
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would; Blue
    // comes back as 0xFF0000.
    emit colour->activated(colour->currentIndex());
    QCOMPARE(part<QLineEdit>(d, "face")->text(), face);
    QCOMPARE(d.choice(), (FontChoice{face, 14, true, false, true, true, 0xFF0000}));
    QCOMPARE(part<QLabel>(d, "sample")->font().family(), QFont(face).family());
}

void TestFontDialog::typingAFacePicksTheFirstMatch()
{
    FontDialog d(FontChoice{QStringLiteral("Arial Narrow"), 10}, QString(), 259);
    QLineEdit *face = part<QLineEdit>(d, "face");
    QListWidget *faces = part<QListWidget>(d, "faceList");
    const QString target = faces->item(faces->count() - 1)->text();
    face->clear();
    // The test types all but the last character of the last listed face, a prefix that may match
    // an earlier face first.
    QTest::keyClicks(face, target.left(target.size() - 1));
    QVERIFY(faces->currentItem());
    QVERIFY(faces->currentItem()->text().startsWith(target.left(target.size() - 1)));
    // What was typed stays as typed.
    QCOMPARE(d.choice().name, target.left(target.size() - 1));
    face->clear();
    // A face of only a blank disables OK.
    QTest::keyClicks(face, QStringLiteral(" "));
    QCOMPARE(ok(d)->isEnabled(), false);
}

void TestFontDialog::withoutEffectsTheyPassThrough()
{
    const FontChoice initial{QStringLiteral("Arial Narrow"), 10, false, false, true, true, 0x00FF00};
    FontDialog d(initial, QString(), 3);
    QVERIFY(part<QGroupBox>(d, "effects")->isHidden());
    // With the effects hidden, unchecking underline does not change choice(): underline,
    // strikethru and colour come back as given.
    part<QCheckBox>(d, "underline")->setChecked(false);
    QCOMPARE(d.choice(), initial);
    QCOMPARE(d.windowTitle(), QStringLiteral("Font"));
}

void TestFontDialog::sizeMustBeANumber()
{
    FontDialog d(FontChoice{QStringLiteral("Arial Narrow"), 10}, QString(), 259);
    QLineEdit *size = part<QLineEdit>(d, "size");
    size->clear();
    // An empty size box chooses no size.
    QVERIFY(ok(d)->isEnabled());
    QCOMPARE(d.choice().size, 0.0);
    // A size of 0 disables OK, while 10.5 is accepted as it stands.
    QTest::keyClicks(size, QStringLiteral("0"));
    QVERIFY(!ok(d)->isEnabled());
    size->clear();
    QTest::keyClicks(size, QStringLiteral("10.5"));
    QVERIFY(ok(d)->isEnabled());
    QCOMPARE(d.choice().size, 10.5);
}

SCRIVLET_TEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
