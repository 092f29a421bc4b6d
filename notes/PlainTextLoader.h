#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace notes {

// Reads a file that is not RTF as plain text: UTF-16 or UTF-8 when a byte
// order mark says so, UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252 (which accepts any bytes). CR LF, CR and LF all end a line.
class PlainTextLoader
{
public:
    static QString decode(QByteArrayView bytes);
    static void load(QByteArrayView bytes, QTextDocument &doc);
};

} // namespace notes
