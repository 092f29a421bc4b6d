#pragma once

#include "notes/rtf/RtfFormat.h"

#include <QString>
#include <QTextListFormat>

class QTextBlock;
class QTextDocument;

namespace notes::rtf {

// Lists and tables between RTF's terms and QTextDocument's.
//
// A list item's label is drawn by its QTextList, never part of the text: the
// note's text, its counts and the cipher see only what follows the label.

// A list's first number when it is not 1 (\levelstartat, \pnstart). Qt 6.4's
// QTextListFormat has no start of its own, so its lists are drawn (and
// printed) from 1; the start is kept here so that saving writes it back.
constexpr int ListStartProperty = QTextFormat::UserProperty + 0x4C53;

// The QTextList format of a list paragraph (`format.listStyle` not NoList):
// bullets by level (disc, circle, square), numbers with their prefix and
// suffix, indented one step per level.
QTextListFormat listFormat(const RtfParaFormat &format);

// The list style and level of a QTextList format, as RTF's terms give them.
RtfParaFormat::ListStyle listStyleOf(const QTextListFormat &format);

// The text of a whole document as a reader sees it on the page: each
// paragraph (a table cell's paragraphs among them) on its own line, list items
// with their labels and a tab before the text.
QString visibleText(const QTextDocument &doc);

} // namespace notes::rtf
