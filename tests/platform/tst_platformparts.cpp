/*
 * Tests small platform pieces one call at a time. These are reading colour numbers and turning
 * OleColor into QColor and back, CommonDialog's cancel handling and the members it carries from
 * one dialog to the next, and turning a classic pipe-separated file filter into Qt name filters.
 * They also cover QtSettingsStore's round trip through its INI files and QtClock's formatting. The
 * CommonDialog tests queue answers on ScriptedDialogs and read back the requests it recorded, so
 * they see both what the dialog returned and what each call passed on. The settings test clears
 * and then reads real INI files in the user scope.
 */
#include "doubles/ScriptedDialogs.h"
#include "doubles/TestMain.h"
#include "platform/CommonDialog.h"
#include "platform/OleColor.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtSettingsStore.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QTime>

// The small pieces of the platform layer: colour numbers, the common
// dialog's remembered members, file filters, the settings file and the clock.
class TestPlatformParts : public QObject
{
    Q_OBJECT

private slots:
    void colourNumbers_data();
    void colourNumbers();
    void colourLayoutIsBgr();

    void commonDialogCancelRules_data();
    void commonDialogCancelRules();
    void commonDialogKeepsMembers();

    void fileFilters_data();
    void fileFilters();

    void settingsFileRoundTrip();

    void longTimeHasSecondsNoZone_data();
    void longTimeHasSecondsNoZone();
};

void TestPlatformParts::colourNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("value");
    // &H marks hexadecimal in either case: C0FFFF is 192 × 65536 + 65535 = 12648447.
    QTest::newRow("hex literal") << "&HC0FFFF" << true << 12648447u;
    QTest::newRow("lower-case hex") << "&hc0ffff" << true << 12648447u;
    QTest::newRow("decimal") << "12648447" << true << 12648447u;
    QTest::newRow("white") << "16777215" << true << 16777215u;
    QTest::newRow("blanks around") << " 255 " << true << 255u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("word") << "yellow" << false << 0u;
    QTest::newRow("bare &H") << "&H" << false << 0u;
    // Eleven digits are more than 32 bits can hold (4294967295), so parsing fails.
    QTest::newRow("too long") << "99999999999" << false << 0u;
}

void TestPlatformParts::colourNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, value);
    // c starts non-zero, and it is compared only when parsing succeeds.
    OleColor c = 7;
    QCOMPARE(parseColourNumber(text, &c), ok);
    if (ok)
        QCOMPARE(c, OleColor(value));
}

void TestPlatformParts::colourLayoutIsBgr()
{
    QCOMPARE(toQColor(kDefaultNoteColour), QColor(255, 255, 192));
    // OleColor keeps red in its low byte, so pure red is 0x0000FF, and 0x123456 round-trips
    // unchanged.
    QCOMPARE(fromQColor(QColor(255, 0, 0)), OleColor(0x0000FF));
    QCOMPARE(fromQColor(toQColor(0x123456)), OleColor(0x123456));
}

void TestPlatformParts::commonDialogCancelRules_data()
{
    QTest::addColumn<bool>("cancelError");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("OK") << true << false << true << "/notes/a.slg";
    // With CancelError set, a cancel makes ShowSave return false, and FileName keeps "preset".
    QTest::newRow("cancel raises") << true << true << false << "preset";
    // Without CancelError, a cancelled ShowSave still returns true, so only lastCancelled tells it
    // from OK.
    QTest::newRow("cancel returns") << false << true << true << "preset";
}

void TestPlatformParts::commonDialogCancelRules()
{
    QFETCH(bool, cancelError);
    QFETCH(bool, cancel);
    QFETCH(bool, result);
    QFETCH(QString, fileName);
    ScriptedDialogs dialogs;
    CommonDialog d(dialogs);
    d.CancelError = cancelError;
    d.FileName = QStringLiteral("preset");
    dialogs.saveAnswers.enqueue(cancel ? std::nullopt
                                       : std::optional<QString>(QStringLiteral("/notes/a.slg")));
    QCOMPARE(d.ShowSave(), result);
    QCOMPARE(d.lastCancelled(), cancel);
    QCOMPARE(d.FileName, fileName);
    if (!cancel)
        QCOMPARE(d.FileTitle, QStringLiteral("a.slg"));
    // The save dialog opens on the FileName already in the member, whether or not it is then
    // cancelled.
    QCOMPARE(dialogs.saveRequests.first().fileName, QStringLiteral("preset"));
}

void TestPlatformParts::commonDialogKeepsMembers()
{
    ScriptedDialogs dialogs;
    CommonDialog d(dialogs);
    d.DialogTitle = QStringLiteral("Scrivlet: Font");
    d.Flags = 259;
    d.FontName = QStringLiteral("Arial Narrow");
    // Fields run name, size, bold, italic, underline, strikethru, colour: here bold and underline
    // are on and italic is off, as checked below.
    FontChoice chosen{QStringLiteral("Liberation Serif"), 12, true, false, true, false, 0xFF};
    dialogs.fontAnswers.enqueue(chosen);
    QVERIFY(d.ShowFont());
    QCOMPARE(d.FontName, chosen.name);
    QCOMPARE(d.FontSize, 12.0);
    QVERIFY(d.FontBold && d.FontUnderline && !d.FontItalic);
    QCOMPARE(d.Color, OleColor(0xFF));
    // The next dialog opens with what the last one left.
    dialogs.colorAnswers.enqueue(std::nullopt);
    d.ShowColor();
    QCOMPARE(dialogs.colorRequests.first().initial, OleColor(0xFF));
    dialogs.openAnswers.enqueue(std::nullopt);
    d.ShowOpen();
    // DialogTitle and Flags set before the font dialog are still passed on to the open dialog.
    QCOMPARE(dialogs.openRequests.first().title, QStringLiteral("Scrivlet: Font"));
    QCOMPARE(dialogs.openRequests.first().flags, 259);
}

void TestPlatformParts::fileFilters_data()
{
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("one") << "Scrivlet Gold Files (*.slg)|*.slg"
                         << QStringList{"Scrivlet Gold Files (*.slg) (*.slg)"};
    // Each label is kept as written, even one with its own pattern in it, and the patterns follow
    // it in parentheses. The blank after *.rtf is dropped from the pattern.
    QTest::newRow("label with a wrong pattern, pattern with a blank")
        << "Ritch Text Format (*.rtf)|*.rtf |Text Files (.*txt)|*.txt"
        << QStringList{"Ritch Text Format (*.rtf) (*.rtf)", "Text Files (.*txt) (*.txt)"};
    // Semicolons between patterns become spaces.
    QTest::newRow("several patterns") << "Notes|*.slg;*.slt" << QStringList{"Notes (*.slg *.slt)"};
    // An empty filter string gives no filters.
    QTest::newRow("empty") << "" << QStringList{};
}

void TestPlatformParts::fileFilters()
{
    QFETCH(QString, classic);
    QFETCH(QStringList, qt);
    QCOMPARE(QtDialogs::nameFilters(classic), qt);
}

void TestPlatformParts::settingsFileRoundTrip()
{
    // The test environment gives the store a folder of its own.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"),
              QStringLiteral("Scrivlet Gold"))
        .clear();
    // Both applications' settings are emptied first, so values left by an earlier run cannot pass
    // the checks below.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"),
              QStringLiteral("Harrowby"))
        .clear();
    {
        QtSettingsStore store;
        QCOMPARE(store.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Settings"),
                                  QStringLiteral("newnote"), QStringLiteral("1")),
                 QStringLiteral("1"));
        store.SaveSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Info"),
                          QStringLiteral("I am here"), QStringLiteral("yes"));
        // An empty value is stored as such and later reads back empty, not as the default.
        store.SaveSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("windowsettings"),
                          QStringLiteral("Twip31"), QString());
        store.SaveSetting(QStringLiteral("Harrowby"), QStringLiteral("Scrivlet"), QStringLiteral("pack"),
                          QStringLiteral("False"));
        // The second save of pack replaces False.
        store.SaveSetting(QStringLiteral("Harrowby"), QStringLiteral("Scrivlet"), QStringLiteral("pack"),
                          QStringLiteral("True"));
        // Slash, equals sign, semicolon and quotes in a value survive the round trip.
        store.SaveSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Settings"),
                          QStringLiteral("DTitle"), QStringLiteral("a/b=c; \"d\""));
        // Read back at once, whether or not the writes have reached the
        // file yet: the last save of a key wins.
        QCOMPARE(store.GetSetting(QStringLiteral("Harrowby"), QStringLiteral("Scrivlet"),
                                  QStringLiteral("pack"), {}),
                 QStringLiteral("True"));
        // A second store object sees the first one's write while the first still exists.
        QtSettingsStore other;
        QCOMPARE(other.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Info"),
                                  QStringLiteral("I am here"), {}),
                 QStringLiteral("yes"));
    }
    // Gone stores have written everything: the file itself holds the keys.
    QFile file(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("scrivlet-gold"),
                         QStringLiteral("Harrowby"))
                   .fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first argument picks the file (here the Harrowby file under scrivlet-gold), the second
    // the section and the third the key.
    QVERIFY2(file.readAll().contains("[Scrivlet]\npack=True\n"), qPrintable(file.fileName()));
    // A fresh store object reads what the file holds.
    QtSettingsStore again;
    QCOMPARE(again.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Info"),
                              QStringLiteral("I am here"), {}),
             QStringLiteral("yes"));
    QCOMPARE(again.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("windowsettings"),
                              QStringLiteral("Twip31"), QStringLiteral("missing")),
             QString());
    QCOMPARE(
        again.GetSetting(QStringLiteral("Harrowby"), QStringLiteral("Scrivlet"), QStringLiteral("pack"), {}),
        QStringLiteral("True"));
    QCOMPARE(again.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Settings"),
                              QStringLiteral("DTitle"), {}),
             QStringLiteral("a/b=c; \"d\""));
    // The two applications keep separate trees.
    QCOMPARE(again.GetSetting(QStringLiteral("Scrivlet Gold"), QStringLiteral("Scrivlet"),
                              QStringLiteral("pack"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void TestPlatformParts::longTimeHasSecondsNoZone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("24-hour") << "en_GB"
                             << "14:05:33";
    // The 12-hour form has a narrow no-break space before PM.
    QTest::newRow("12-hour") << "en_US"
                             << "2:05:33\u202fPM";
    QTest::newRow("German") << "de_DE"
                            << "14:05:33";
}

void TestPlatformParts::longTimeHasSecondsNoZone()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The clock is given the locale to format for.
    QtClock clock{QLocale(locale)};
    QString got = clock.formatTime(QTime(14, 5, 33));
    // Locale data differ in the space before AM/PM; compare without it.
    got.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(0x202F), QLatin1Char(' '));
    QCOMPARE(got, text);
    // Date formats vary by locale, so only a non-empty result is required.
    QVERIFY(!clock.formatDate(QDate(2026, 12, 12)).isEmpty());
}

SCRIVLET_TEST_MAIN(TestPlatformParts)
#include "tst_platformparts.moc"
