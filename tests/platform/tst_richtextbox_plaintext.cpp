/*
 * Checks how the note box's clipboard and drag-and-drop paths treat incoming and outgoing data.
 * Helpers build a note whose second word is bold, craft mime data carrying HTML, rich-text and
 * plain forms, send synthetic drag enter, move and drop events to the viewport, and flatten a
 * document into "text:flags" strings. Ctrl+V and drops from outside must insert plain text that
 * takes the format at the insertion point. Copy and the drag source offer only text/plain. Dropped
 * image files become inline images. A passage dragged within the same note keeps its bold and
 * pictures. The drag and drop tests show the box and wait for it to be exposed so that viewport
 * sizes and cursorRect positions are real.
 */
#include "doubles/TestMain.h"
#include "platform/RichTextBox.h"

#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

// The note box takes text in plain, whatever the way in, and gives it out
// plain; picture files dropped on it come in as pictures.
class TestRichTextBoxPlainText : public QObject
{
    Q_OBJECT

    // A note "plain BOLD" whose second word is bold, with the caret at `at`.
    static void boldSecondWord(RichTextBox &box, int at)
    {
        box.setText(QStringLiteral("plain BOLD"));
        // Bolds through a raw QTextCursor rather than the box's setters, so the paste and drop
        // paths are tested against plain document formatting.
        QTextCursor c(box.document());
        // Positions 6 to 10 are "BOLD". mergeCharFormat adds the weight to whatever format is
        // already there.
        c.setPosition(6);
        c.setPosition(10, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        box.setSelStart(at);
    }
    static QMimeData *richData()
    {
        auto *data = new QMimeData;
        // The HTML sets italic, a size and a red colour. If any of these leaked into the note, the
        // fragment strings would gain an i or c flag, so flagless expectations prove they were
        // dropped.
        data->setHtml(QStringLiteral("<span style=\"font-size:30pt; color:#ff0000\"><i>Big</i> red</span>"));
        data->setText(QStringLiteral("Big red"));
        // A Qt rich-text form alongside HTML, so ignoring only one of the two would still fail.
        data->setData(QStringLiteral("application/x-qrichtext"), "<i>Big</i> red");
        return data;
    }
    // Every fragment of the document with its text, its weight and whether
    // it is italic, for comparing whole documents at once.
    static QStringList fragments(const QTextDocument &doc)
    {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                // For example "BOLD:b" is a bold run and "plain :" an unflagged one. Adjacent runs
                // with equal formats form one fragment, so plain text pasted into plain text
                // merges with it.
                out << QStringLiteral("%1:%2%3%4")
                           .arg(it.fragment().text())
                           .arg(f.fontWeight() >= QFont::Bold ? QStringLiteral("b") : QString())
                           .arg(f.fontItalic() ? QStringLiteral("i") : QString())
                           .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? QStringLiteral("c")
                                                                            : QString());
            }
        return out;
    }
    // The mime data stays owned by the caller, who deletes it after the call. Enter and move come
    // before the drop, as in a real drag.
    static void drop(RichTextBox &box, QMimeData *data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &dropped);
    }

private slots:
    void ctrlVPastesPlainText_data();
    void ctrlVPastesPlainText();
    void dropOfRichTextLandsPlain();
    void copyPutsPlainTextOnly();
    void droppedPictureFilesComeInAsPictures();
    void otherDroppedFilesComeInAsText();
    void passageDraggedWithinTheNoteKeepsPicturesAndFormatting_data();
    void passageDraggedWithinTheNoteKeepsPicturesAndFormatting();
};

namespace {
// The note box as a drag out of it starts: the data it hands the drag.
class DragSource : public RichTextBox
{
public:
    using RichTextBox::createMimeDataFromSelection;
};
} // namespace

void TestRichTextBoxPlainText::ctrlVPastesPlainText_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("expected");
    // At 2 in plain text, "Big red" is spliced into "plain " with no flags. At 8 inside "BOLD" it
    // takes the bold of its neighbours.
    QTest::newRow("in plain text") << 2
                                   << QStringList{QStringLiteral("plBig redain :"), QStringLiteral("BOLD:b")};
    QTest::newRow("in bold text") << 8
                                  << QStringList{QStringLiteral("plain :"), QStringLiteral("BOBig redLD:b")};
}

void TestRichTextBoxPlainText::ctrlVPastesPlainText()
{
    QFETCH(int, at);
    QFETCH(QStringList, expected);
    RichTextBox box;
    boldSecondWord(box, at);
    QGuiApplication::clipboard()->setMimeData(richData());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fragments(*box.document()), expected);
    // The caret ends after the pasted text: at + 7, the length of "Big red".
    QCOMPARE(box.SelStart(), at + 7);
}

void TestRichTextBoxPlainText::dropOfRichTextLandsPlain()
{
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    boldSecondWord(box, 0);
    QMimeData *data = richData();
    // On the first line, right of its end.
    drop(box, data, QPoint(box.viewport()->width() - 5, box.cursorRect().center().y()));
    // The drop events only borrow the mime data, so the test deletes it itself.
    delete data;
    // Dropped after "BOLD", the text takes its bold and merges into that run.
    QCOMPARE(box.Text(), QStringLiteral("plain BOLDBig red"));
    QCOMPARE(fragments(*box.document()),
             (QStringList{QStringLiteral("plain :"), QStringLiteral("BOLDBig red:b")}));
}

void TestRichTextBoxPlainText::copyPutsPlainTextOnly()
{
    RichTextBox box;
    boldSecondWord(box, 0);
    box.moveCursor(QTextCursor::End);
    // Appends a second line at the end, so the copy spans a paragraph break.
    box.setSelText(QStringLiteral("\r\nline two"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // Only text/plain is offered, so no HTML form of the bold word leaves the box.
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
    // The clipboard text joins lines with a lone LF, unlike the CR LF that Text returns.
    QCOMPARE(data->text(), QStringLiteral("plain BOLD\nline two"));
}

void TestRichTextBoxPlainText::droppedPictureFilesComeInAsPictures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    const QString small = dir.filePath(QStringLiteral("small.jpg"));
    // A 2000 by 1000 picture, far wider than the 300-pixel box, and a 20 by 10 copy saved as JPEG.
    QImage picture(2000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(wide));
    QVERIFY(picture.scaled(20, 10).save(small));

    RichTextBox box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setText(QStringLiteral("ab"));
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(wide), QUrl::fromLocalFile(small)});
    drop(box, data, QPoint(250, 150));
    delete data;

    // Each picture counts as one object replacement character in Text, after the existing "ab".
    QCOMPARE(box.Text(),
             QStringLiteral("ab") + QChar::ObjectReplacementCharacter + QChar::ObjectReplacementCharacter);
    QList<QTextImageFormat> images;
    // Only the first block is scanned, since both pictures go in after "ab" on the same line.
    for (auto it = box.document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            images << it.fragment().charFormat().toImageFormat();
    QCOMPARE(images.size(), 2);
    // The resource stored under the image name keeps the full 2000 by 1000 picture; only the
    // format's width scales it.
    const QImage kept =
        box.document()->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(kept.size(), QSize(2000, 1000));
    // The wide one is shown at the note's width, the small one as it is.
    QVERIFY2(images[0].width() > 0 && images[0].width() <= box.viewport()->width(),
             qPrintable(QStringLiteral("%1 in %2").arg(images[0].width()).arg(box.viewport()->width())));
    // The height follows the 2:1 shape; for example, a width of 280 gives 140.
    QCOMPARE(images[0].height(), images[0].width() / 2);
    // The small picture has no width property, so it is drawn at its own 20 by 10.
    QVERIFY(!images[1].hasProperty(QTextFormat::ImageWidth));
}

void TestRichTextBoxPlainText::otherDroppedFilesComeInAsText()
{
    QTemporaryDir dir;
    // Named .png but holding text, so it cannot load as a picture, and the pasted path comes in as
    // text.
    const QString notPicture = dir.filePath(QStringLiteral("list.png"));
    QFile f(notPicture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
    f.close();
    RichTextBox box;
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(notPicture)});
    data->setText(notPicture);
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.Text(), notPicture);
}

void TestRichTextBoxPlainText::passageDraggedWithinTheNoteKeepsPicturesAndFormatting_data()
{
    QTest::addColumn<QString>("into");
    QTest::addColumn<QStringList>("expected"); // the target's fragments afterwards
    const QStringList note{QStringLiteral("ab :"), QStringLiteral("BOLD:b"),
                           QStringLiteral("\ufffc\ufffc:b")};
    QTest::newRow("dropped in the same note")
        << "same note"
        << note
               + QStringList{QStringLiteral(" end:"), QStringLiteral("BOLD:b"),
                             QStringLiteral("\ufffc\ufffc:b")};
    // Anywhere else the passage is plain text, as with the clipboard.
    QTest::newRow("dropped in another note") << "other note" << QStringList{QStringLiteral("BOLD:")};
    // Through the clipboard only "BOLD" arrives, plain, merging with " end".
    QTest::newRow("pasted in the same note") << "paste" << note + QStringList{QStringLiteral(" endBOLD:")};
}

void TestRichTextBoxPlainText::passageDraggedWithinTheNoteKeepsPicturesAndFormatting()
{
    QFETCH(QString, into);
    QFETCH(QStringList, expected);
    DragSource box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Registers the image under "pic" so that both inserted pictures have data behind them.
    box.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
    // "ab BOLD" and two pictures in bold, then " end" on a second line.
    box.setText(QStringLiteral("ab BOLD\r\n end"));
    QTextCursor c(box.document());
    // Position 7 is the end of "ab BOLD", before the break, so the pictures land on the first
    // line.
    c.setPosition(7);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pic"));
    c.insertImage(picture);
    c.insertImage(picture);
    c.setPosition(3);
    // Positions 3 to 9 cover "BOLD" (4) and both pictures (2). Before the break, note and document
    // positions agree.
    c.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);

    // The drag starts from the selection "BOLD" and both pictures.
    box.setSelStart(3);
    box.setSelLength(6);
    // The mime data holds only the plain "BOLD". The same-note row still expects the pictures and
    // bold back, so that drop does not rebuild the passage from this data.
    QMimeData *data = box.createMimeDataFromSelection();
    QCOMPARE(data->text(), QStringLiteral("BOLD"));
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});

    RichTextBox other;
    other.resize(300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // The paste row targets box as well, and the keypress below goes to box in either case.
    RichTextBox &target = into == QLatin1String("other note") ? other : box;
    target.moveCursor(QTextCursor::End);
    if (into == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Right of the end of the last line. The editor itself removes the
        // passage where it came from when a real drag moves it.
        drop(target, data, QPoint(target.viewport()->width() - 5, target.cursorRect().center().y()));
        // Nothing removes the source passage here, which is why the same-note row expects "BOLD"
        // and the pictures twice.
        delete data;
    }
    QCOMPARE(fragments(*target.document()), expected);
    if (into == QLatin1String("same note")) {
        // The pictures are the note's own, shown from the same image.
        QTextCursor last(box.document());
        last.movePosition(QTextCursor::End);
        // The last character of the note is a dropped picture, and it must name the note's own
        // "pic" resource.
        QVERIFY(last.charFormat().isImageFormat());
        QCOMPARE(last.charFormat().toImageFormat().name(), QStringLiteral("pic"));
    }
}

SCRIVLET_TEST_MAIN(TestRichTextBoxPlainText)
#include "tst_richtextbox_plaintext.moc"
