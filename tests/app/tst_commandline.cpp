/*
 * Checks parseCommandLine, which turns an argument list into a CommandLine value: whether the
 * program should run, its exit code, the text for standard output and standard error, and the
 * named files as absolute paths. Each row lists only the arguments after the program name. The
 * slot puts a fixed program path in front and passes a fixed working folder, so relative names
 * resolve to predictable paths.
 */
#include "app/CommandLine.h"
#include "doubles/TestMain.h"

// The command line: what each argument list asks for, read before any window
// exists.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outputStart");
    QTest::addColumn<QString>("errorsStart");
    QTest::addColumn<QStringList>("files");

    // The usage line begins both the help output and every unknown-option error.
    const QString usage = QStringLiteral("Usage: scrivlet-gold [options] [FILE...]\n");
    const QString version = QStringLiteral("Scrivlet Gold 0.1.1\n");
    const QStringList none;

    QTest::newRow("nothing: the ordinary start") << none << true << 0 << ""
                                                 << "" << none;
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << usage << "" << none;
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << usage << "" << none;
    // Help stops the run: run is false and no file is returned, even though a file came first.
    QTest::newRow("help wins over files")
        << QStringList{"a.slg", "--help"} << false << 0 << usage << "" << none;
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version << "" << none;
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << version << "" << none;
    // An unknown option gives exit code 2 and an error naming the option without its dashes,
    // followed by the usage. A file given alongside it is dropped.
    QTest::newRow("unknown long option") << QStringList{"--bogus", "a.slg"} << false << 2 << ""
                                         << "scrivlet-gold: Unknown option 'bogus'.\n" + usage << none;
    QTest::newRow("unknown short option") << QStringList{"-x"} << false << 2 << ""
                                          << "scrivlet-gold: Unknown option 'x'.\n" + usage << none;
    QTest::newRow("relative path") << QStringList{"note.slg"} << true << 0 << ""
                                   << "" << QStringList{"/home/ann/notes/note.slg"};
    QTest::newRow("relative path upwards, with a blank") << QStringList{"../old/a b.rtf"} << true << 0 << ""
                                                         << "" << QStringList{"/home/ann/old/a b.rtf"};
    QTest::newRow("absolute path") << QStringList{"/tmp/x.txt"} << true << 0 << ""
                                   << "" << QStringList{"/tmp/x.txt"};
    QTest::newRow("file URI, escaped") << QStringList{"file:///tmp/shopping%20list.slg"} << true << 0 << ""
                                       << "" << QStringList{"/tmp/shopping list.slg"};
    // A URI containing a raw non-ASCII character and a space is taken as it stands, giving the
    // same kind of path as the escaped form.
    QTest::newRow("file URI, not escaped") << QStringList{"file:///tmp/caf\u00e9 1.slg"} << true << 0 << ""
                                           << "" << QStringList{"/tmp/caf\u00e9 1.slg"};
    // Without the file scheme this is an ordinary relative name, colon included, joined to the
    // working folder.
    QTest::newRow("a name that only looks like a URI") << QStringList{"http:x.slg"} << true << 0 << ""
                                                       << "" << QStringList{"/home/ann/notes/http:x.slg"};
    QTest::newRow("two files, in order") << QStringList{"b.slg", "file:///tmp/a.rtf"} << true << 0 << ""
                                         << "" << QStringList{"/home/ann/notes/b.slg", "/tmp/a.rtf"};
    // The working folder itself resolves to its own path, with no trailing slash or dot.
    QTest::newRow("a folder") << QStringList{"."} << true << 0 << ""
                              << "" << QStringList{"/home/ann/notes"};
    // Paths are resolved, not checked, so a file that does not exist is still returned.
    QTest::newRow("a missing file is still named") << QStringList{"missing/none.slg"} << true << 0 << ""
                                                   << "" << QStringList{"/home/ann/notes/missing/none.slg"};
    // After -- every argument is a file, even one that begins with a dash.
    QTest::newRow("a name starting with a dash after --") << QStringList{"--", "-dash.slg"} << true << 0 << ""
                                                          << "" << QStringList{"/home/ann/notes/-dash.slg"};
    // Qt's own options and their values are passed over rather than reported as unknown, leaving
    // only n.slg as a file.
    QTest::newRow("Qt's own options are left for Qt")
        << QStringList{"-platform", "offscreen", "-style=Fusion", "-reverse", "n.slg"} << true << 0 << ""
        << "" << QStringList{"/home/ann/notes/n.slg"};
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, outputStart);
    QFETCH(QString, errorsStart);
    QFETCH(QStringList, files);

    // The working folder is passed in rather than read from the process, so relative rows give the
    // same result wherever the test runs.
    const CommandLine c = parseCommandLine(QStringList{"/usr/bin/scrivlet-gold"} + arguments,
                                           QStringLiteral("/home/ann/notes"), ProgramInfo{});
    QCOMPARE(c.run, run);
    QCOMPARE(c.exitCode, exitCode);
    QCOMPARE(c.files, files);
    // Only a prefix of the output is compared, so the help text can grow without changing every
    // row. An empty prefix instead requires the output to be empty.
    QCOMPARE(c.output.left(outputStart.size()), outputStart);
    QCOMPARE(c.output.isEmpty(), outputStart.isEmpty());
    QCOMPARE(c.errors.left(errorsStart.size()), errorsStart);
    QCOMPARE(c.errors.isEmpty(), errorsStart.isEmpty());
    if (c.output.startsWith(QLatin1String("Usage:"))) {
        // The help names the options and hides Qt's.
        QVERIFY(c.output.contains(QLatin1String("--version")));
        QVERIFY(c.output.contains(QLatin1String("file://")));
        QVERIFY(!c.output.contains(QLatin1String("platform")));
    }
}

SCRIVLET_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
