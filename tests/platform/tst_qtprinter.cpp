#include "doubles/PdfText.h"
#include "doubles/TestMain.h"
#include "platform/qt/QtPrinter.h"

#include <QTemporaryDir>

// The Qt print object on its own, writing PDF files: where lines go, how
// line breaks split an item, and the jobs it cannot start.
class TestQtPrinter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("job.pdf"));
    static constexpr double kTop = 15 / 25.4 * 72; // the page margin in points

    std::unique_ptr<PrintJob> start()
    {
        QString error;
        std::unique_ptr<PrintJob> job = QtPrinter(m_file).startJob(&error);
        if (!job)
            qWarning() << error;
        return job;
    }

private slots:
    void initTestCase()
    {
        // A CUPS server that is not there: no printer can be found, whatever
        // this machine has set up.
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
    }

    void pageTellsWhereTheNextLineGoes();
    void lineBreaksStartNewLines_data();
    void lineBreaksStartNewLines();
    void noDefaultPrinterIsReported();
    void unwritableFileIsReported();
    void jobEndsOnce();
};

void TestQtPrinter::pageTellsWhereTheNextLineGoes()
{
    SKIP_WITHOUT_POPPLER();
    auto job = start();
    QVERIFY(job);
    // Each line names the page the job said it would land on; sizes that mix
    // put every kind of remainder at the foot of the pages.
    const double sizes[] = {14, 9, 30, 11, 14, 22, 9, 48, 14, 10, 9};
    const int count = 600;
    for (int i = 0; i < count; ++i) {
        job->setFontSize(sizes[i % std::size(sizes)]);
        job->setFontBold(i % 3 == 0);
        job->print(QString::number(job->page()));
    }
    const int lastPage = job->page();
    QVERIFY(job->endDoc(nullptr));

    PdfText pdf;
    QVERIFY2(pdf.read(m_file), qPrintable(pdf.error()));
    QCOMPARE(pdf.lines.size(), count);
    for (const PdfText::Line &l : pdf.lines)
        QCOMPARE(l.text, QString::number(l.page));
    QVERIFY(pdf.pages > 10);
    QVERIFY(lastPage == pdf.pages || lastPage == pdf.pages + 1);
    // Every page is filled: the lines of a page reach within one line of
    // its foot.
    for (int page = 1; page < pdf.pages; ++page) {
        const QList<PdfText::Line> lines = pdf.linesOnPage(page);
        const double room = pdf.pageSize.height() - kTop - lines.last().box.bottom();
        QVERIFY2(room < pdf.linesOnPage(page + 1).first().box.height(), qPrintable(QString::number(room)));
        QVERIFY(std::abs(lines.first().box.top() - kTop) < 2);
    }
}

void TestQtPrinter::lineBreaksStartNewLines_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << "one" << QStringList{"one"};
    QTest::newRow("empty item") << "" << QStringList{""};
    QTest::newRow("CR LF") << "one\r\ntwo" << QStringList{"one", "two"};
    QTest::newRow("blank line") << "one\r\n\r\ntwo" << QStringList{"one", "", "two"};
    QTest::newRow("trailing break") << "one\r\n" << QStringList{"one", ""};
    QTest::newRow("LF alone") << "one\ntwo" << QStringList{"one", "two"};
    QTest::newRow("CR alone") << "one\rtwo" << QStringList{"one", "two"};
    QTest::newRow("line break in a paragraph") << "one\vtwo" << QStringList{"one", "two"};
    QTest::newRow("LF CR is two breaks") << "one\n\rtwo" << QStringList{"one", "", "two"};
}

void TestQtPrinter::lineBreaksStartNewLines()
{
    SKIP_WITHOUT_POPPLER();
    QFETCH(QString, item);
    QFETCH(QStringList, lines);
    auto job = start();
    QVERIFY(job);
    job->setFontSize(12);
    job->print(QStringLiteral("top"));
    job->print(item);
    job->print(QStringLiteral("Page "), QStringLiteral("end"));
    QVERIFY(job->endDoc(nullptr));

    PdfText pdf;
    QVERIFY2(pdf.read(m_file), qPrintable(pdf.error()));
    QCOMPARE(pdf.withBlankLines(1, kTop), QStringList{"top"} + lines + QStringList{"Page end"});
}

void TestQtPrinter::noDefaultPrinterIsReported()
{
    QString error;
    QVERIFY(!QtPrinter().startJob(&error));
    QVERIFY2(error.contains(QLatin1String("No default printer")), qPrintable(error));
}

void TestQtPrinter::unwritableFileIsReported()
{
    const QString file = m_dir.filePath(QStringLiteral("missing/folder/job.pdf"));
    QString error;
    QVERIFY(!QtPrinter(file).startJob(&error));
    QVERIFY2(error.contains(file), qPrintable(error));
}

void TestQtPrinter::jobEndsOnce()
{
    auto job = start();
    QVERIFY(job);
    job->print(QStringLiteral("x"));
    QString error;
    QVERIFY(job->endDoc(&error));
    QVERIFY(error.isEmpty());
    QVERIFY(!job->endDoc(&error));
    QVERIFY(!error.isEmpty());
    job->print(QStringLiteral("after the end"));
    QCOMPARE(job->page(), 1);
}

SCRIVLET_TEST_MAIN(TestQtPrinter)
#include "tst_qtprinter.moc"
