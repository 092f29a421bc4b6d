// libFuzzer target: the RTF reader building a QTextDocument, as loading a note
// does. Built by scripts/fuzz-rtf.sh with clang's fuzzer and sanitizers.
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument doc;
    const auto result = notes::rtf::readRtfDocument(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), doc);
    if (result.ok) {
        // Whatever the reader built, the writer must take, and reading that
        // again must give the same text.
        const QByteArray rtf = notes::rtf::RtfWriter::write(doc);
        QTextDocument again;
        notes::rtf::readRtfDocument(rtf, again);
        if (again.toPlainText() != doc.toPlainText())
            abort();
    }
    return 0;
}
