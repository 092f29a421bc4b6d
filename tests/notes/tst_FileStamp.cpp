#include "doubles/TestMain.h"
#include "notes/FileStamp.h"

#include <QFile>
#include <QTemporaryDir>

// What Save asks about: whether the note's file is still the one the note
// read or wrote. A change that keeps the file's size and time (within the
// file system's time resolution) must still be seen.
class TestFileStamp : public QObject
{
    Q_OBJECT

private slots:
    void changedOnDisk_data();
    void changedOnDisk();
};

namespace {

enum class Stamp { ReadAgain, FromContent };

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes `bytes` over the file and puts its time back as it was.
bool replaceKeepingTime(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    const QDateTime modified = f.fileTime(QFileDevice::FileModificationTime);
    if (!write(path, bytes))
        return false;
    return f.open(QIODevice::ReadWrite) && f.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

void TestFileStamp::changedOnDisk_data()
{
    QTest::addColumn<Stamp>("stamp");
    QTest::addColumn<QByteArray>("content"); // what the note read, for a stamp from content
    QTest::addColumn<QByteArray>("after");   // the file afterwards; null: deleted, "=": untouched
    QTest::addColumn<bool>("changed");

    const QByteArray note("{\\rtf1 milk}");
    for (Stamp s : {Stamp::ReadAgain, Stamp::FromContent}) {
        const char *kind = s == Stamp::ReadAgain ? "read again" : "from content";
        QTest::addRow("%s: untouched", kind) << s << note << QByteArray("=") << false;
        QTest::addRow("%s: same size and time, other bytes", kind)
            << s << note << QByteArray("{\\rtf1 mulk}") << true;
        QTest::addRow("%s: longer", kind) << s << note << QByteArray("{\\rtf1 milk and eggs}") << true;
        QTest::addRow("%s: deleted", kind) << s << note << QByteArray() << true;
    }
    // The file changed between the read and the stamp: the stamp is of what
    // the note holds, so the change is still seen.
    QTest::newRow("from content: changed before the stamp")
        << Stamp::FromContent << QByteArray("{\\rtf1 mulk}") << QByteArray("=") << true;
}

void TestFileStamp::changedOnDisk()
{
    QFETCH(Stamp, stamp);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, after);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.slg"));
    QVERIFY(write(path, "{\\rtf1 milk}"));

    const notes::FileStamp taken = stamp == Stamp::ReadAgain ? notes::FileStamp::of(path)
                                                             : notes::FileStamp::of(path, content);
    QVERIFY(taken.isTaken());
    if (after.isNull())
        QVERIFY(QFile::remove(path));
    else if (after != "=")
        QVERIFY(replaceKeepingTime(path, after));
    QCOMPARE(taken.changedOnDisk(), changed);
}

SCRIVLET_TEST_MAIN(TestFileStamp)
#include "tst_FileStamp.moc"
