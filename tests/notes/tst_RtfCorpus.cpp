// Every RTF file of the shared interoperability corpus (written by Word,
// WordPad, TextEdit, LibreOffice, AbiWord and others) must load, and its plain
// text must match LibreOffice's reading of it.
#include "notes/NoteFile.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QtTest>

namespace {

QString corpusDir()
{
    return QStringLiteral(SCRIVLET_SHARED_DIR "/rtf-corpus");
}

// Both readings are folded the same way: runs of white space (line ends,
// tabs, table cell ends) become one blank, so paragraph and cell boundaries
// count but their exact form does not.
QString normalised(QString text)
{
    // LibreOffice puts U+2006 before each blank of a run of blanks in RTF from
    // other writers; it is not in the files.
    text.remove(QStringLiteral("\u2006"));
    // LibreOffice's UTF-8 export writes a lone surrogate as "?", we read it as
    // U+FFFD.
    text.replace(QChar(0xFFFD), QLatin1Char('?'));
    text.remove(QChar::ObjectReplacementCharacter); // our pictures
    text.remove(QChar(0x00AD));                     // optional hyphens are invisible
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (QChar c : std::as_const(text)) {
        if (c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

QString firstDifference(const QString &a, const QString &b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 30);
    return QStringLiteral("at %1: ours \"%2\" / LibreOffice \"%3\"")
        .arg(i)
        .arg(a.mid(from, 70), b.mid(from, 70));
}

// Files whose reading differs from LibreOffice's for a reason we accept. Each
// entry says why; the test fails if a file listed here starts to match (so the
// list stays honest) or if a file not listed differs.
const QHash<QString, QString> &knownDifferences()
{
    static const QHash<QString, QString> known = {
        // LibreOffice recomputes fields instead of showing their stored results.
        {QStringLiteral("abiword-RTF-Spec-1.5"),
         QStringLiteral("LibreOffice re-evaluates nested formula/IF/REF fields (\"96-2 96-1Pages\"); we show "
                        "the results stored in \\fldrslt (\"157 Pages\")")},
        {QStringLiteral("abiword-dbk_corner_cases_general"),
         QStringLiteral("LibreOffice fills in a date field with a date of its own; the file stores an empty result")},
        // LibreOffice draws list labels from the list table; we keep the label
        // text that the writer stored with each item (\listtext, \pntext).
        {QStringLiteral("tika-testRTFListMicrosoftWord"),
         QStringLiteral("bullet stored as \\'96 in LibreOffice's OpenSymbol font; LibreOffice recodes its own "
                        "font, we read the byte as Windows-1252 (an en dash)")},
        {QStringLiteral("tika-testRTFListLibreOffice"),
         QStringLiteral("bullet stored as \\'96 in OpenSymbol declared as Shift-JIS; a lone lead byte reads as U+FFFD")},
        {QStringLiteral("pandoc-list_simple"),
         QStringLiteral("TextEdit stores \"\u2043\" as the sub-item label; LibreOffice draws \"\u25E6\" from the list table")},
        {QStringLiteral("pandoc-writer"),
         QStringLiteral("pandoc stores \"1.\" labels in \\pntext; LibreOffice draws bullets from its list table")},
        {QStringLiteral("rtfparserkit-test10001Encoding"),
         QStringLiteral("the list item has no stored label; LibreOffice draws a bullet from the list table")},
        // Readings where LibreOffice itself loses text.
        {QStringLiteral("pandoc-table_nested_malformed_itap"),
         QStringLiteral("LibreOffice drops the whole malformed nested table; we keep its text")},
        {QStringLiteral("tika-testRTFInvalidUnicode"),
         QStringLiteral("LibreOffice swallows the blank after a lone surrogate; we read U+FFFD and keep the blank")},
        {QStringLiteral("tika-testRTFHyperlinkAndStyles"),
         QStringLiteral("\\'94 in a \\fcharset1 (default charset) font of an \\ansicpg1252 document is \u201D; "
                        "LibreOffice gives \"?\"")},
    };
    return known;
}

} // namespace

class tst_RtfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QDir(corpusDir()).exists())
            QSKIP("the shared RTF corpus is not there (" SCRIVLET_SHARED_DIR "/rtf-corpus)");
    }

    void readsLikeLibreOffice_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void readsLikeLibreOffice()
    {
        QFETCH(QString, name);
        QTextDocument doc;
        QString error;
        QVERIFY2(notes::loadNoteFile(corpusDir() + QLatin1Char('/') + name, doc, &error), qPrintable(error));

        const QString base = name.chopped(4);
        QFile expectedFile(corpusDir() + QStringLiteral("/expected/") + base + QStringLiteral(".txt"));
        if (!expectedFile.open(QIODevice::ReadOnly)) {
            // LibreOffice refused the file; reading it without a crash is all we ask.
            return;
        }
        const QString expected = normalised(QString::fromUtf8(expectedFile.readAll()));
        const QString ours = normalised(doc.toPlainText());
        const auto known = knownDifferences().constFind(base);
        if (known != knownDifferences().cend()) {
            QVERIFY2(ours != expected, qPrintable(QStringLiteral("now matches; drop it from the known differences")));
            qInfo("known difference: %s", qPrintable(*known));
            return;
        }
        QVERIFY2(ours == expected, qPrintable(firstDifference(ours, expected)));
    }

    void mostFilesMatch()
    {
        const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        int compared = 0;
        for (const QString &file : files)
            compared += QFile::exists(corpusDir() + QStringLiteral("/expected/") + file.chopped(4) + QStringLiteral(".txt"));
        const int differing = int(knownDifferences().size());
        QVERIFY(compared > 0);
        qInfo("%d of %d files read as LibreOffice reads them", compared - differing, compared);
        // Five of the differences are list labels that LibreOffice draws from
        // the list table; until we draw them too the 95% bar is not reached.
        QEXPECT_FAIL("", "list labels are not drawn from list tables yet", Continue);
        QVERIFY2(differing * 100 <= compared * 5,
                 qPrintable(QStringLiteral("%1 of %2 files differ from LibreOffice").arg(differing).arg(compared)));
    }
};

QTEST_MAIN(tst_RtfCorpus)
#include "tst_RtfCorpus.moc"
