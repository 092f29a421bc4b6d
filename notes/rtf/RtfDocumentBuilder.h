#pragma once

#include "notes/rtf/RtfSink.h"

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace notes::rtf {

// Builds a QTextDocument from what the reader hands on. Meant for a fresh
// document that no widget shows: inserting into a shown one lays out every
// run as it arrives.
class RtfDocumentBuilder : public RtfSink
{
public:
    explicit RtfDocumentBuilder(QTextDocument &doc);
    ~RtfDocumentBuilder() override;

    void text(const QString &text, const RtfCharFormat &format) override;
    void endParagraph(const RtfParaFormat &format) override;
    void picture(const RtfPicture &picture) override;
    void finish(const RtfParaFormat &format) override;

    static QTextCharFormat charFormat(const RtfCharFormat &format);
    static QTextBlockFormat blockFormat(const RtfParaFormat &format);

private:
    void openBlock();
    void setBlockFormat(const RtfParaFormat &format);

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
    bool m_blockPending = false; // a \par was read; its successor opens with the next content
    bool m_blockHasContent = false;
    bool m_finished = false;
    RtfParaFormat m_blockFormat;
    QHash<RtfCharFormat, QTextCharFormat> m_formats;
    int m_pictures = 0;
};

} // namespace notes::rtf
