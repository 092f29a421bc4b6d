/*
 * Checks three pieces of the start-up path against the plain Qt behaviour they replace, mostly
 * pixel for pixel or metric for metric. Icons from resourceIcon are compared with the PNGs in the
 * :/icons/<size>/<name>.png resources, covering the choice of picture size, the disabled mode,
 * painting, and sharing one decoded icon. DeferredIconStyle is compared with a fresh style of the
 * same key, both alone and inside a live toolbar. aliasFontFamily is checked through font metrics,
 * the raw font's "name" table and glyph fallback. Font tests skip themselves when the faces they
 * need are not installed.
 */
#include "doubles/TestMain.h"
#include "platform/Icons.h"
#include "platform/qt/DeferredIconStyle.h"
#include "platform/qt/FontAliases.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImageReader>
#include <QPainter>
#include <QRawFont>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

// The pieces that make the start cheaper must look and behave as what they
// replace: the resource icons decoded on demand, the bars' overflow icons
// made on first use, and the classic face names as aliases of their
// installed stand-ins.
class TestStartupParts : public QObject
{
    Q_OBJECT

private slots:
    void iconPictureForEverySize_data();
    void iconPictureForEverySize();
    void iconModesAndSharing();

    void overflowIconsAsTheStyleDrawsThem_data();
    void overflowIconsAsTheStyleDrawsThem();
    void overflowIconOfARealToolBar();

    void aliasMeasuresAsItsStandIn_data();
    void aliasMeasuresAsItsStandIn();
    void aliasFallsBackForMissingLetters();
    void aliasLeavesInstalledFacesAndMissingFamiliesAlone();
};

// Reads the resource picture of the given pixel size and converts it to premultiplied ARGB32, so
// that both sides of each image comparison share one format; a missing resource reads as a null
// image, which then fails to match any drawn pixmap.
static QImage pngOf(int size, const QString &name)
{
    QImageReader reader(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name));
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Brings a pixmap to the same premultiplied format as pngOf, because an image comparison also
// compares formats and a pixmap's own image format can differ.
static QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Each row gives the size asked for, the resource size whose picture must serve, and the size
// returned. For example, asking scrivlet (pictures at 16, 32, 64 and 128) for 48 uses the 64
// picture scaled to 48. Asking bold (16 and 32) for 64 returns its 32 picture unchanged.
void TestStartupParts::iconPictureForEverySize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("picture"); // the size of the picture that must serve
    QTest::addColumn<int>("shown");
    QTest::newRow("exact 16") << "scrivlet" << 16 << 16 << 16;
    QTest::newRow("exact 128") << "scrivlet" << 128 << 128 << 128;
    QTest::newRow("between: the next larger, scaled down") << "scrivlet" << 48 << 64 << 48;
    QTest::newRow("smaller than all") << "bold" << 8 << 16 << 8;
    QTest::newRow("larger than all: the largest, not enlarged") << "bold" << 64 << 32 << 32;
    QTest::newRow("program icon above its largest") << "scrivlet" << 256 << 128 << 128;
}

void TestStartupParts::iconPictureForEverySize()
{
    QFETCH(QString, name);
    QFETCH(int, asked);
    QFETCH(int, picture);
    QFETCH(int, shown);
    const QIcon icon = resourceIcon(name);
    QVERIFY(!icon.isNull());
    // The reported size and the pixmap's size must agree, and neither may exceed the largest
    // picture, matching QIcon's rule of never enlarging a pixmap.
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(shown, shown));
    const QPixmap pm = icon.pixmap(QSize(asked, asked));
    QCOMPARE(pm.size(), QSize(shown, shown));
    QImage expected = pngOf(picture, name);
    // The expected image is scaled only when the pixmap is smaller than its picture. Smooth
    // scaling is expected, e.g. 64 down to 48.
    if (shown != picture)
        expected = expected.scaled(shown, shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(pixels(pm), expected);
}

void TestStartupParts::iconModesAndSharing()
{
    const QIcon icon = resourceIcon(QStringLiteral("scrivlet"));
    // QList equality is ordered, so the sizes must also be listed in ascending order.
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    // The window system is offered every size, each its own picture.
    for (const QSize &size : icon.availableSizes())
        QCOMPARE(pixels(icon.pixmap(size)), pngOf(size.width(), QStringLiteral("scrivlet")));
    // One icon for the program and its windows: decoded once.
    QCOMPARE(resourceIcon(QStringLiteral("scrivlet")).cacheKey(), icon.cacheKey());

    // A disabled button greys its picture as Qt's own icons do.
    const QIcon bold = resourceIcon(QStringLiteral("bold"));
    // A plain QIcon built from the same two files serves as the reference for how Qt greys a
    // disabled picture.
    QIcon plain;
    plain.addFile(QStringLiteral(":/icons/16/bold.png"), QSize(16, 16));
    plain.addFile(QStringLiteral(":/icons/32/bold.png"), QSize(32, 32));
    const QImage disabled = pixels(bold.pixmap(QSize(16, 16), QIcon::Disabled));
    QCOMPARE(disabled, pixels(plain.pixmap(QSize(16, 16), QIcon::Disabled)));
    // The disabled picture must differ from the normal one, so the comparison above cannot pass
    // just because neither icon greyed anything.
    QVERIFY(disabled != pngOf(16, QStringLiteral("bold")));
    // Painting draws the same picture.
    QImage painted(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A transparent start lets the pixels the icon leaves blank match the PNG's transparent
    // pixels.
    painted.fill(Qt::transparent);
    {
        // The painter lives in its own block so that painting has ended before the image is
        // compared.
        QPainter p(&painted);
        bold.paint(&p, QRect(0, 0, 16, 16));
    }
    QCOMPARE(painted, pngOf(16, QStringLiteral("bold")));
}

void TestStartupParts::overflowIconsAsTheStyleDrawsThem_data()
{
    // The rows cover both extension icons, with and without an option, a right-to-left option, and
    // an unrelated standard pixmap that must come from the wrapped style unchanged.
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<int>("direction");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false
                                << int(Qt::LeftToRight);
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << false
                              << int(Qt::LeftToRight);
    QTest::newRow("horizontal, option")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true << int(Qt::LeftToRight);
    QTest::newRow("horizontal, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true << int(Qt::RightToLeft);
    QTest::newRow("another icon passes through")
        << int(QStyle::SP_DialogOkButton) << false << int(Qt::LeftToRight);
}

void TestStartupParts::overflowIconsAsTheStyleDrawsThem()
{
    QFETCH(int, which);
    QFETCH(bool, withOption);
    QFETCH(int, direction);
    const auto sp = QStyle::StandardPixmap(which);
    DeferredIconStyle style(QStringLiteral("Fusion"));
    // QStyleFactory::create hands back a style nothing owns, so unique_ptr deletes it. This second
    // instance draws the reference icons.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = Qt::LayoutDirection(direction);
    const QStyleOption *opt = withOption ? &option : nullptr;

    QIcon deferred;
    {
        // The option the bar passes is gone before the icon is first drawn.
        QStyleOptionToolButton transient;
        // The row's direction reaches the wrapper only through this option, which is destroyed
        // before the icon is drawn.
        transient.direction = option.direction;
        deferred = style.standardIcon(sp, withOption ? &transient : nullptr, nullptr);
    }
    // The reference gets an option that lives through the comparison, or null in the rows without
    // one.
    const QIcon expected = plain->standardIcon(sp, opt, nullptr);
    QVERIFY(!deferred.isNull());
    // At three sizes, the reported size and the pixels must both match the reference; the listed
    // sizes are compared after the loop.
    for (const int size : {8, 16, 32}) {
        QCOMPARE(deferred.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        QCOMPARE(pixels(deferred.pixmap(QSize(size, size))), pixels(expected.pixmap(QSize(size, size))));
    }
    QCOMPARE(deferred.availableSizes(), expected.availableSizes());
}

void TestStartupParts::overflowIconOfARealToolBar()
{
    // setStyle does not take ownership, so the style is parented to the bar and is deleted along
    // with it.
    auto *style = new DeferredIconStyle(QStringLiteral("Fusion"));
    QToolBar bar;
    bar.setStyle(style);
    style->setParent(&bar);
    // A bar too narrow for its buttons shows its overflow button.
    for (int i = 0; i < 10; ++i)
        bar.addAction(QStringLiteral("Button %1").arg(i));
    // Ten text buttons need far more than 60 pixels, so the bar shows its extension button.
    bar.resize(60, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The extension button is found by the object name Qt gives it.
    auto *overflow = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(overflow);
    // The button becomes visible through the bar's layout after showing, which can take several
    // event-loop passes, hence the retrying check.
    QTRY_VERIFY(overflow->isVisible());
    QVERIFY(!overflow->icon().isNull());
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    // The bar is horizontal, so its icon is compared at 16 pixels with the horizontal extension
    // icon drawn with a default option.
    QCOMPARE(pixels(overflow->icon().pixmap(QSize(16, 16))),
             pixels(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr)
                        .pixmap(QSize(16, 16))));
}

// Collects the line height, the ascent and each character's advance. Equal lists mean two fonts
// lay out these characters identically.
static QList<qreal> advances(const QFont &font, const QString &text)
{
    QFontMetricsF m(font);
    QList<qreal> out{m.height(), m.ascent()};
    for (const QChar c : text)
        out.append(m.horizontalAdvance(c));
    return out;
}

void TestStartupParts::aliasMeasuresAsItsStandIn_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("note face") << "Arial Narrow"
                               << "Liberation Sans Narrow" << 10.0 << false;
    // The rows vary size and weight, one of them bold and one with a fractional point size (7.5).
    QTest::newRow("splash face") << "Arial"
                                 << "Liberation Sans" << 32.0 << true;
    QTest::newRow("dialog face") << "MS Sans Serif"
                                 << "Liberation Sans" << 7.5 << false;
}

void TestStartupParts::aliasMeasuresAsItsStandIn()
{
    QFETCH(QString, alias);
    QFETCH(QString, standIn);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    // QFontDatabase::styles is empty for a family that is not installed, so the row skips instead
    // of failing.
    if (QFontDatabase::styles(standIn).isEmpty())
        QSKIP("the stand-in face is not installed");
    // The alias is registered before either QFont is built, so the alias font resolves through it.
    aliasFontFamily(alias, standIn);
    QFont asked(alias);
    asked.setPointSizeF(points);
    asked.setBold(bold);
    QFont twin(standIn);
    twin.setPointSizeF(points);
    twin.setBold(bold);
    // The font keeps the name it was given (the note's files say it)...
    QCOMPARE(asked.family(), alias);
    // ...and draws with the stand-in's letters.
    const QString text = QStringLiteral("Loading... Harrowby Wg");
    QCOMPARE(advances(asked, text), advances(twin, text));
    // The raw font's "name" table identifies the face actually loaded, so equal tables mean both
    // fonts use the same face.
    QCOMPARE(QRawFont::fromFont(asked).fontTable("name"), QRawFont::fromFont(twin).fontTable("name"));
}

void TestStartupParts::aliasFallsBackForMissingLetters()
{
    if (QFontDatabase::styles(QStringLiteral("Liberation Sans Narrow")).isEmpty()
        || QFontDatabase::styles(QStringLiteral("DejaVu Sans")).isEmpty())
        QSKIP("the faces of this test are not installed");
    aliasFontFamily(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    QFont note(QStringLiteral("Arial Narrow"));
    note.setPointSizeF(10);
    // A snowman is not in the narrow face: another face draws it, no box.
    QTextLayout layout(QStringLiteral("ab \u2603"), note);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Two runs are expected: "ab " in the aliased face and the snowman in a fallback face.
    QCOMPARE(runs.size(), 2);
    // The aliased face's own "name" table, used to tell its runs apart from the fallback's.
    const QByteArray narrowName = QRawFont::fromFont(note).fontTable("name");
    int foreign = 0;
    for (const QGlyphRun &run : runs) {
        if (run.rawFont().fontTable("name") != narrowName) {
            ++foreign;
            QCOMPARE(run.glyphIndexes().size(), 1);
            // Glyph index 0 is the missing-glyph box in a font file, so a nonzero index means the
            // fallback face really has the snowman.
            QVERIFY(run.glyphIndexes().first() != 0);
        }
    }
    // Exactly one run comes from a face other than the aliased one.
    QCOMPARE(foreign, 1);
}

void TestStartupParts::aliasLeavesInstalledFacesAndMissingFamiliesAlone()
{
    if (QFontDatabase::styles(QStringLiteral("DejaVu Sans")).isEmpty()
        || QFontDatabase::styles(QStringLiteral("Liberation Sans")).isEmpty())
        QSKIP("the faces of this test are not installed");
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPointSizeF(10);
    // The table is read before aliasing, so the later font can be checked against the face this
    // family had all along.
    const QByteArray before = QRawFont::fromFont(dejaVu).fontTable("name");
    // An installed face is not renamed into another.
    aliasFontFamily(QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"));
    QFont again(QStringLiteral("DejaVu Sans"));
    again.setPointSizeF(10);
    QCOMPARE(QRawFont::fromFont(again).fontTable("name"), before);
    // A stand-in that is not installed adds nothing: the name stays unknown.
    aliasFontFamily(QStringLiteral("Scrivlet Missing Face"), QStringLiteral("No Such Family Installed"));
    // No styles under the alias name means the failed alias registered nothing.
    QVERIFY(QFontDatabase::styles(QStringLiteral("Scrivlet Missing Face")).isEmpty());
}

SCRIVLET_TEST_MAIN(TestStartupParts)
#include "tst_startupparts.moc"
