/*
 * Checks QtRegistry, which answers openKey, queryValue and closeKey from an INI file. initTestCase
 * writes one INI file into a temporary folder that is kept for the whole run. Each test builds its
 * own QtRegistry on that file, or on an absent one, and reads in a caller's order through the read
 * helper: open the key, query a value into a buffer of a given capacity, then close the key. The
 * data rows show how the text of each value line becomes a type and bytes. They also show which
 * status comes back for a missing key or value, another root and a short buffer.
 */
#include "doubles/TestMain.h"
#include "platform/qt/QtRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The machine-wide store read from an administrator's INI file.
class TestQtRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ini;

    // Reads one value through open, query and close, as a caller does.
    struct Read
    {
        // -1 marks a call that was not made: queryResult stays -1 when the open fails, which is
        // what failures_data expects.
        long openResult = -1;
        long queryResult = -1;
        quint32 type = 0;
        QByteArray bytes;
    };
    Read read(QtRegistry &r, quint32 root, const QString &key, const QString &value, quint32 capacity = 1024)
    {
        Read out;
        Registry::Key k = 0;
        out.openResult = r.openKey(root, key, &k);
        if (out.openResult == reg::Success) {
            QByteArray buffer(int(capacity), '\0');
            // size goes in as the buffer's capacity and comes back as the value's length, and the
            // bytes are cut to that length. PATH holds 17 characters plus a zero, so a capacity of
            // 17 gives MoreData and a capacity of 18 fits.
            quint32 size = capacity;
            out.queryResult = r.queryValue(k, value, &out.type, buffer, &size);
            if (out.queryResult == reg::Success)
                out.bytes = buffer.left(int(size));
        }
        // closeKey runs whether or not the open succeeded, with k still 0 when it did not.
        r.closeKey(k);
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ini = m_dir.filePath(QStringLiteral("registry.ini"));
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The string breaks after \xc3\x9c because a hex escape would otherwise take the following
        // b and e as more hex digits. Child is the only section under Parent, so Parent opens as a
        // key but holds no values.
        f.write("; written by the administrator\n"
                "[SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                "PATH=/usr/bin/hardinfo\n"
                "Spaced = /opt/My Tools/info \n"
                "Quoted=\"/opt/a,b/info\"\n"
                "Unquoted=/opt/a,b/info\n"
                "Count=dword:0000002a\n"
                "Big=DWORD:ffffffff\n"
                "Raw=hex:01,02,ff\n"
                "Typed=hex(1):41,42,00\n"
                "Nothing=hex(1):\n"
                "Empty=\n"
                "Utf8=/opt/\xc3\x9c"
                "bersicht\n"
                "NotANumber=dword:12345678x\n"
                "[SOFTWARE\\Microsoft\\Shared Tools Location]\n"
                "MSINFO=/opt/msinfo\n"
                "[SOFTWARE\\Parent\\Child]\n"
                "v=1\n");
    }

    void values_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("bytes");
        const QString tool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        // Text values come back with a terminating zero byte, which sz appends.
        auto sz = [](const char *s) { return QByteArray(s) + '\0'; };
        QTest::newRow("text") << tool << "PATH" << uint(reg::REG_SZ) << sz("/usr/bin/hardinfo");
        QTest::newRow("text trimmed of blanks around it")
            << tool << "Spaced" << uint(reg::REG_SZ) << sz("/opt/My Tools/info");
        QTest::newRow("quoted text with a comma")
            << tool << "Quoted" << uint(reg::REG_SZ) << sz("/opt/a,b/info");
        QTest::newRow("unquoted text with a comma")
            << tool << "Unquoted" << uint(reg::REG_SZ) << sz("/opt/a,b/info");
        // dword:0000002a comes back as four bytes, lowest first: 2a 00 00 00.
        QTest::newRow("number") << tool << "Count" << uint(reg::REG_DWORD) << QByteArray("\x2a\0\0\0", 4);
        QTest::newRow("number in capitals")
            << tool << "Big" << uint(reg::REG_DWORD) << QByteArray("\xff\xff\xff\xff", 4);
        // The trailing x keeps the line from being a number, so the whole text after the = comes
        // back as text, prefix included.
        QTest::newRow("malformed number is a text")
            << tool << "NotANumber" << uint(reg::REG_SZ) << sz("dword:12345678x");
        QTest::newRow("bytes") << tool << "Raw" << uint(reg::REG_BINARY) << QByteArray("\x01\x02\xff", 3);
        QTest::newRow("bytes of a type") << tool << "Typed" << uint(reg::REG_SZ) << sz("AB");
        // hex(1): with no bytes gives zero bytes, while Empty= gives text holding just its
        // terminating zero.
        QTest::newRow("zero-length value") << tool << "Nothing" << uint(reg::REG_SZ) << QByteArray();
        QTest::newRow("empty text") << tool << "Empty" << uint(reg::REG_SZ) << sz("");
        QTest::newRow("UTF-8 text") << tool << "Utf8" << uint(reg::REG_SZ)
                                    << sz("/opt/\xc3\x9c"
                                          "bersicht");
        // Key and value names match in any case, with / as the separator and a trailing separator
        // allowed.
        QTest::newRow("names in any case, either separator")
            << "software/MICROSOFT/shared tools location/"
            << "msinfo" << uint(reg::REG_SZ) << sz("/opt/msinfo");
    }
    void values()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(uint, type);
        QFETCH(QByteArray, bytes);
        QtRegistry registry(m_ini);
        const Read r = read(registry, reg::HKEY_LOCAL_MACHINE, key, value);
        QCOMPARE(r.openResult, reg::Success);
        QCOMPARE(r.queryResult, reg::Success);
        QCOMPARE(r.type, type);
        QCOMPARE(r.bytes, bytes);
    }

    void failures_data()
    {
        QTest::addColumn<uint>("root");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<quint32>("capacity");
        QTest::addColumn<long>("openResult");
        QTest::addColumn<long>("queryResult");
        const QString tool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        const uint hklm = reg::HKEY_LOCAL_MACHINE;
        QTest::newRow("missing key") << hklm << "SOFTWARE\\Nobody"
                                     << "PATH" << 1024u << reg::FileNotFound << -1L;
        QTest::newRow("missing value")
            << hklm << tool << "Nobody" << 1024u << reg::Success << reg::FileNotFound;
        // The same key path under this root is not found.
        QTest::newRow("another root") << 0x80000001u << tool << "PATH" << 1024u << reg::FileNotFound << -1L;
        QTest::newRow("value longer than the buffer")
            << hklm << tool << "PATH" << 17u << reg::Success << reg::MoreData;
        QTest::newRow("value that just fits")
            << hklm << tool << "PATH" << 18u << reg::Success << reg::Success;
        // Parent exists only as the prefix of Child: opening it succeeds, but it holds no value v.
        QTest::newRow("key holding only keys") << hklm << "SOFTWARE\\Parent"
                                               << "v" << 1024u << reg::Success << reg::FileNotFound;
    }
    void failures()
    {
        QFETCH(uint, root);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(quint32, capacity);
        QFETCH(long, openResult);
        QFETCH(long, queryResult);
        QtRegistry registry(m_ini);
        const Read r = read(registry, root, key, value, capacity);
        QCOMPARE(r.openResult, openResult);
        QCOMPARE(r.queryResult, queryResult);
    }

    void closedKeyAnswersNothing()
    {
        QtRegistry registry(m_ini);
        Registry::Key k = 0;
        QCOMPARE(registry.openKey(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Parent\\Child"), &k),
                 reg::Success);
        registry.closeKey(k);
        QByteArray buffer(16, '\0');
        quint32 size = 16, type = 0;
        // Once its key is closed, the handle finds no values, not even one the key holds.
        QCOMPARE(registry.queryValue(k, QStringLiteral("v"), &type, buffer, &size), reg::FileNotFound);
    }

    void missingFileHasNoKeys()
    {
        QtRegistry registry(m_dir.filePath(QStringLiteral("absent.ini")));
        Registry::Key k = 0;
        QCOMPARE(registry.openKey(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), &k),
                 reg::FileNotFound);
    }

    void systemWideFileByDefault()
    {
        // A QtRegistry built with no path uses defaultPath.
        QCOMPARE(QtRegistry().path(), QtRegistry::defaultPath());
        QVERIFY2(QtRegistry::defaultPath().endsWith(QLatin1String("/scrivlet-gold/registry.ini")),
                 qPrintable(QtRegistry::defaultPath()));
        // Not the user's own configuration: an administrator's.
        QVERIFY(!QtRegistry::defaultPath().startsWith(QDir::homePath()));
    }
};

SCRIVLET_TEST_MAIN(TestQtRegistry)
#include "tst_QtRegistry.moc"
