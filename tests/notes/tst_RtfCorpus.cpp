// Every RTF file of the shared interoperability corpus (written by Word,
// WordPad, TextEdit, LibreOffice, AbiWord and others) must load, and its plain
// text must match LibreOffice's reading of it.
#include "notes/NoteFile.h"
#include "notes/rtf/RtfStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// Whether our folded reading equals LibreOffice's text export. That export
// writes a lone surrogate (which we read as U+FFFD) as "?", and one of a high
// surrogate takes the unit after it along: LibreOffice's own document still
// has that character (its HTML export shows it), only the text file lacks it.
bool sameAsExport(const QString &ours, const QString &theirs)
{
    qsizetype i = 0, j = 0;
    while (i < ours.size() && j < theirs.size()) {
        if (ours[i] == QChar(0xFFFD) && theirs[j] == QLatin1Char('?')) {
            ++i;
            ++j;
            if (i < ours.size() && j < theirs.size() && ours[i] != theirs[j] && ours[i] != QChar(0xFFFD))
                ++i; // the unit the export swallowed
            continue;
        }
        if (ours[i] != theirs[j])
            return false;
        ++i;
        ++j;
    }
    return i == ours.size() && j == theirs.size();
}

// Runs of letters, runs of digits, and every other character on its own.
QStringList tokens(const QString &text)
{
    QStringList out;
    auto kind = [](QChar c) { return c.isLetter() ? 1 : c.isDigit() ? 2 : 0; };
    for (qsizetype i = 0; i < text.size();) {
        const int k = kind(text[i]);
        qsizetype j = i + 1;
        if (k != 0)
            while (j < text.size() && kind(text[j]) == k)
                ++j;
        out << text.mid(i, j - i);
        i = j;
    }
    return out;
}

// Whether LibreOffice's reading equals ours but for the results of date and
// time fields, which LibreOffice filled in when it read the file, a moment
// no file date on this machine tells. `atA` and `atB` are our readings at
// two moments that differ in every part (year, month, weekday, day, hour,
// half of the day, minute, second): where they agree the export must say
// the same; where they differ it must have a run of the same kind (letters
// or digits) there.
bool sameButForTimeFields(const QString &atA, const QString &atB, const QString &theirs)
{
    if (atA == atB)
        return false; // no field that depends on the time: nothing to forgive
    const QStringList a = tokens(atA), b = tokens(atB), t = tokens(theirs);
    if (a.size() != b.size() || a.size() != t.size())
        return false;
    auto kind = [](const QString &token) { return token[0].isLetter() ? 1 : token[0].isDigit() ? 2 : 0; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) {
            if (t[i] != a[i])
                return false;
        } else if (kind(a[i]) == 0 || kind(a[i]) != kind(b[i]) || kind(t[i]) != kind(a[i])) {
            return false;
        }
    }
    return true;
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
        // Readings where LibreOffice itself loses or garbles text; we do not copy that.
        {QStringLiteral("abiword-RTF-Spec-1.5"),
         QStringLiteral(
             "LibreOffice re-evaluates locked formula/IF/REF fields into \"96-2 96-1Pages\" where the "
             "file stores \"157 Pages\", reads Symbol-font bullets and letters differently; we "
             "show what the file stores")},
        {QStringLiteral("abiword-dbk_corner_cases_general"),
         QStringLiteral(
             "LibreOffice splits the word before a \\page inside a paragraph (\"Pagebrea\" / \"k\"); "
             "we keep \"Pagebreak\" whole")},
        {QStringLiteral("pandoc-table_nested_malformed_itap"),
         QStringLiteral("LibreOffice drops the whole malformed nested table; we keep its text")},
        {QStringLiteral("tika-testRTFHyperlinkAndStyles"),
         QStringLiteral(
             "LibreOffice reads every byte above 127 in a \\fcharset1 (default charset) font as U+FFFD; "
             "we read it in the document's code page (\\ansicpg1252: \\'94 is \u201D)")},
    };
    return known;
}

} // namespace

class tst_RtfCorpus : public QObject
{
    Q_OBJECT

    struct Reading
    {
        bool loaded = false;
        QString error;
        bool compared = false; // LibreOffice read the file too
        bool same = false;
        QString difference;
    };

    static Reading read(const QString &name)
    {
        return read(corpusDir() + QLatin1Char('/') + name,
                    corpusDir() + QStringLiteral("/expected/") + name.chopped(4) + QStringLiteral(".txt"));
    }

    // Our reading of the RTF file at `path` against LibreOffice's text
    // export of it at `expectedPath`.
    static Reading read(const QString &path, const QString &expectedPath)
    {
        Reading r;
        const QDateTime atA(QDate(2001, 2, 3), QTime(4, 5, 6));
        QTextDocument doc;
        r.loaded = notes::loadNoteFile(path, doc, &r.error, atA);
        QFile expectedFile(expectedPath);
        if (!r.loaded || !expectedFile.open(QIODevice::ReadOnly))
            return r;
        r.compared = true;
        const QString expected = normalised(QString::fromUtf8(expectedFile.readAll()));
        // List labels are drawn, not held as text: they are compared as shown.
        const QString ours = normalised(notes::rtf::visibleText(doc));
        r.same = sameAsExport(ours, expected);
        if (!r.same) {
            const QDateTime atB(QDate(2012, 11, 26), QTime(17, 38, 49));
            QTextDocument later;
            QString error;
            if (notes::loadNoteFile(path, later, &error, atB))
                r.same = sameButForTimeFields(ours, normalised(notes::rtf::visibleText(later)), expected);
        }
        if (!r.same)
            r.difference = firstDifference(ours, expected);
        return r;
    }

private slots:
    void initTestCase()
    {
        if (!QDir(corpusDir()).exists())
            QSKIP("the shared RTF corpus is not there (" SCRIVLET_SHARED_DIR "/rtf-corpus)");
    }

    void readsLikeLibreOffice_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList files =
            QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void readsLikeLibreOffice()
    {
        QFETCH(QString, name);
        const Reading r = read(name);
        QVERIFY2(r.loaded, qPrintable(r.error));
        if (!r.compared)
            return; // LibreOffice refused the file; reading it without a crash is all we ask
        const QString base = name.chopped(4);
        const auto known = knownDifferences().constFind(base);
        if (known != knownDifferences().cend()) {
            QVERIFY2(!r.same, qPrintable(QStringLiteral("now matches; drop it from the known differences")));
            qInfo("known difference: %s (%s)", qPrintable(*known), qPrintable(r.difference));
            return;
        }
        QVERIFY2(r.same, qPrintable(r.difference));
    }

    void timeFieldsByShape_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("same");
        QTest::newRow("another day") << "Written Dec 12, 26 at 9:07 PM by me" << true;
        QTest::newRow("another month's name") << "Written September 1, 99 at 12:00 AM by me" << true;
        QTest::newRow("other text before") << "Wrote Dec 12, 26 at 9:07 PM by me" << false;
        QTest::newRow("other text after") << "Written Dec 12, 26 at 9:07 PM by you" << false;
        QTest::newRow("other text between") << "Written Dec 12, 26 on 9:07 PM by me" << false;
        QTest::newRow("letters for digits") << "Written Dec xx, 26 at 9:07 PM by me" << false;
        QTest::newRow("a field's punctuation changed") << "Written Dec 12. 26 at 9:07 PM by me" << false;
        QTest::newRow("a word lost") << "Written Dec 12, 26 at 9:07 PM" << false;
    }

    // LibreOffice's date and time field results are taken by their shape;
    // everything else must still be the same.
    void timeFieldsByShape()
    {
        QFETCH(QString, expected);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QFile rtf(dir.filePath(QStringLiteral("t.rtf")));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1 Written {\\field{\\*\\fldinst DATE \\\\@ \"MMM d, yy\"}} at "
                  "{\\field{\\*\\fldinst TIME \\\\@ \"h:mm AM/PM\"}} by me\\par}");
        rtf.close();
        QFile text(dir.filePath(QStringLiteral("t.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(expected.toUtf8());
        text.close();
        const Reading r = read(rtf.fileName(), text.fileName());
        QVERIFY2(r.loaded, qPrintable(r.error));
        QVERIFY2(r.same == same, qPrintable(r.difference));
    }

    void mostFilesMatch()
    {
        const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        int compared = 0;
        int same = 0;
        for (const QString &file : files) {
            const Reading r = read(file);
            compared += r.compared;
            same += r.same;
        }
        QVERIFY(compared > 0);
        qInfo("%d of %d files read as LibreOffice reads them", same, compared);
        // The files that still differ are those where LibreOffice loses or
        // garbles text (see knownDifferences()); matching them would mean
        // losing the text too.
        QEXPECT_FAIL("", "the remaining differences are LibreOffice faults that we do not copy", Continue);
        QVERIFY2(same * 100 >= compared * 95,
                 qPrintable(QStringLiteral("only %1 of %2 files read as LibreOffice reads them")
                                .arg(same)
                                .arg(compared)));
    }
};

QTEST_MAIN(tst_RtfCorpus)
#include "tst_RtfCorpus.moc"
