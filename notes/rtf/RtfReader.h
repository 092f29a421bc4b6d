#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

class QIODevice;
class QTextDocument;

namespace notes::rtf {

class RtfSink;

struct RtfReadResult
{
    bool ok = false;
    QString error;           // why reading failed; empty on success
    qint64 errorOffset = -1; // byte offset the error refers to, -1 if none
    bool truncated = false;  // the input ended inside an open group
};

struct RtfReadOptions
{
    // The moment at which fields that store no result (DATE, TIME) are
    // evaluated; invalid: the current time.
    QDateTime now;
};

// Reads an RTF document and hands its content to a sink. Reading never fails
// on broken content: unknown words are ignored, groups nested deeper than
// MaxDepth are skipped whole, a truncated file gives what was read. It fails
// only when the input is not RTF at all.
class RtfReader
{
public:
    static constexpr int MaxDepth = 1024;

    static RtfReadResult read(QByteArrayView data, RtfSink &sink, const RtfReadOptions &options = {});
};

// Reads `data` into `doc`, which should be fresh and shown by no widget.
RtfReadResult readRtfDocument(QByteArrayView data, QTextDocument &doc, const RtfReadOptions &options = {});
RtfReadResult readRtfDocument(QIODevice &device, QTextDocument &doc, const RtfReadOptions &options = {});

} // namespace notes::rtf
