#pragma once

// Helpers shared by the note-file tests: reading RTF into a document and
// looking at what came out.
#include "notes/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

namespace rtftest {

// The document's text with one "\n" per paragraph and every character as it
// is held (line separators, no-break spaces and pictures stay what they are).
inline QString blockText(const QTextDocument &doc)
{
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(QLatin1Char('\n'));
}

inline QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    notes::rtf::readRtfDocument(rtf, doc);
    return blockText(doc);
}

} // namespace rtftest
