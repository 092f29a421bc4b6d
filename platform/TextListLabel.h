#pragma once

#include <QString>

class QTextBlock;

// The label a list item shows ("1.", "b)", "iv.", or a bullet character:
// \u2022 for a disc, \u25E6 for a circle, \u25AA for a square), in reading
// order, or an empty string for a block that is no list item. QTextList
// draws it; it is no part of the block's text.
QString textListLabel(const QTextBlock &block);
