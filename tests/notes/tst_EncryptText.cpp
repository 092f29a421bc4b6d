// The note cipher: Windows-1252 codes below 128 move up by 128, those above
// 128 move down; a second pass restores any text.
#include "notes/CodePage.h"
#include "notes/EncryptText.h"

#include <QtTest>

#include <random>

class tst_EncryptText : public QObject
{
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("enciphered");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("abc") << "abc"
                             << "\u00E1\u00E2\u00E3"; // á â ã: codes 225..227
        QTest::newRow("é and i swap") << "éi"
                                      << "i\u00E9";
        QTest::newRow("blank and tab") << " \t"
                                       << "\u00A0\u2030"; // 160, 137 (‰ in 1252)
        QTest::newRow("CR LF") << "a\r\nb"
                               << "\u00E1\u008D\u0160\u00E2"; // 225, 141, 138 (Š), 226
        QTest::newRow("C1 range of 1252") << "\u201A\u0192"
                                          << "\u0002\u0003"; // codes 130, 131
        QTest::newRow("euro stays") << "€"
                                    << "€";
        QTest::newRow("NUL stays") << QString(QChar(0)) << QString(QChar(0));
        QTest::newRow("outside 1252 stays") << "Ωж中"
                                            << "Ωж中";
        QTest::newRow("astral stays") << "💩"
                                      << "💩";
        QTest::newRow("DEL") << "\u007F"
                             << "\u00FF";
        // A lone CR or LF cannot live in a note, so neither is made, and the
        // four characters that would make or need one stay as they are.
        QTest::newRow("\u0160 alone stays") << "\u0160koda"
                                            << "\u0160\u00EB\u00EF\u00E4\u00E1";
        QTest::newRow("U+008D alone stays") << "a\u008Db"
                                            << "\u00E1\u008D\u00E2";
        QTest::newRow("lone CR stays") << "a\rb"
                                       << "\u00E1\r\u00E2";
        QTest::newRow("lone LF stays") << "a\nb"
                                       << "\u00E1\n\u00E2";
        QTest::newRow("LF CR is no pair") << "\n\r"
                                          << "\n\r";
        QTest::newRow("CR before CR LF") << "\r\r\n"
                                         << "\r\u008D\u0160";
        QTest::newRow("U+008D before the pair") << "\u008D\u008D\u0160"
                                                << "\u008D\r\n";
        QTest::newRow("pair then \u0160") << "\u008D\u0160\u0160"
                                          << "\r\n\u0160";
        QTest::newRow("enciphered break before CR") << "\u008D\u0160\r\n"
                                                    << "\r\n\u008D\u0160";
    }

    void table()
    {
        QFETCH(QString, text);
        QFETCH(QString, enciphered);
        QString t = text;
        const QString returned = EncryptText(t);
        QCOMPARE(t, enciphered); // in place
        QCOMPARE(returned, enciphered);
        QCOMPARE(EncryptText(t), text);
        QCOMPARE(t.size(), text.size());
    }

    void everyCodeMovesBy128()
    {
        // Through the code page (1252's five undefined codes as U+0081...),
        // every code but 0 and 128 lands 128 away.
        const auto &cp = *notes::CodePage::singleByteTable(1252);
        for (int code = 1; code < 256; ++code) {
            // 128 has no partner; 10, 13, 138 and 141 move only as CR LF.
            if (code == 128 || code == 10 || code == 13 || code == 138 || code == 141)
                continue;
            QString t(QChar(cp[code]));
            EncryptText(t);
            QCOMPARE(int(t.at(0).unicode()), int(cp[code ^ 0x80]));
        }
    }

    void secondPassRestoresAnyText_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 50; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void secondPassRestoresAnyText()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        QString text;
        for (int i = 0; i < 500; ++i) {
            char32_t c = std::uniform_int_distribution<int>(0, 2)(rng) == 0
                             ? char32_t(std::uniform_int_distribution<int>(0, 0x10FFFF)(rng))
                             : char32_t(std::uniform_int_distribution<int>(0, 0x2FF)(rng));
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            text += QString::fromUcs4(&c, 1);
        }
        QString t = text;
        EncryptText(t);
        QVERIFY(t != text);
        QCOMPARE(t.size(), text.size());
        EncryptText(t);
        QCOMPARE(t, text);
    }

    // Texts made mostly of the characters that pair up, where a transform
    // that reads pairs could lose its own inverse.
    void secondPassRestoresLineBreakMixtures_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed = 1; seed <= 200; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void secondPassRestoresLineBreakMixtures()
    {
        QFETCH(unsigned, seed);
        static const char16_t alphabet[] = {u'\r', u'\n', 0x008D, 0x0160, u'a', 0x00E1};
        std::mt19937 rng(seed);
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QChar(alphabet[std::uniform_int_distribution<int>(0, 5)(rng)]);
        QString t = text;
        EncryptText(t);
        QCOMPARE(t.size(), text.size());
        // The ciphered text holds a line break exactly where the plain one
        // held the pair that stands for it, and the reverse.
        QCOMPARE(t.count(QStringLiteral("\r\n")), text.count(QStringLiteral("\u008D\u0160")));
        EncryptText(t);
        QCOMPARE(t, text);
    }
};

QTEST_MAIN(tst_EncryptText)
#include "tst_EncryptText.moc"
