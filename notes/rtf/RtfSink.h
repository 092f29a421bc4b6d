#pragma once

#include "notes/rtf/RtfFormat.h"

namespace notes::rtf {

// What the reader hands on while it reads: runs of text, paragraph ends and
// pictures, in document order.
class RtfSink
{
public:
    virtual ~RtfSink() = default;
    virtual void text(const QString &text, const RtfCharFormat &format) = 0;
    // Ends the current paragraph, whose formatting is `format`.
    virtual void endParagraph(const RtfParaFormat &format) = 0;
    virtual void picture(const RtfPicture &picture) = 0;
    // A paragraph begins: called before its first text or picture, or before
    // its end when it has none. Tells its table and list membership and
    // whether a page break comes before it.
    virtual void startParagraph(const RtfParaFormat &format) { (void)format; }
    // Ends the current paragraph as the last one of a table cell (\cell).
    virtual void endCell(const RtfParaFormat &format) { endParagraph(format); }
    // Ends a table row (\row); its cells came before.
    virtual void endRow(const RtfRowFormat &row) { (void)row; }
    // The input ended; `format` is that of the last paragraph if the file did
    // not close it with \par.
    virtual void finish(const RtfParaFormat &format) = 0;
};

} // namespace notes::rtf
