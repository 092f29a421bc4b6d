#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class QTextDocument;

namespace notes::rtf {

// Writes a QTextDocument as RTF: text, font face and size, bold, italic,
// underline, strike-out, text and background colour, paragraph alignment and
// indents, PNG or JPEG pictures held in the document's resources, tables
// (\trowd ... \cell ... \row, with column widths, borders and shading; a
// table inside a cell as Word writes one, \itapN ... \nestcell and
// {\*\nesttableprops ... \nestrow}, down to RtfParaFormat::MaxTableDepth,
// deeper ones giving their cells' paragraphs to the cell that holds them),
// lists (\listtable, \listoverridetable, \ls and \ilvl, with the label as
// \listtext for readers without lists, and a start number the list kept)
// and page breaks (\page).
//
// Two passes: the first collects the fonts and colours for the tables, the
// second writes each run's formatting as the difference from the one before.
// Characters of Windows-1252 above 127 go out as \'hh, all others as \uN?.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &doc);

    // Writes to `device`; on failure returns false with the device's reason.
    static bool write(const QTextDocument &doc, QIODevice &device, QString *error = nullptr);
};

} // namespace notes::rtf
