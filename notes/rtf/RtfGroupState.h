#pragma once

#include "notes/rtf/RtfFormat.h"

namespace notes::rtf {

// Where the text of a group goes.
enum class Dest : unsigned char {
    Normal,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    ListTable,
    ListOverrideTable,
    LevelText,
    LevelNumbers, // the list definitions
    ListText,     // a list label as the writer stored it
    FieldInst,    // a field's instruction
    Pn,
    PnBefore,
    PnAfter, // an old-style list paragraph's numbering, its text before and after
};

// Kept small on purpose: one of these is copied for every "{".
struct CharState
{
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int color = -1;     // colour table index, -1: none given
    int background = 0; // colour table index, 0: none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

struct GroupState
{
    CharState chr;
    RtfParaFormat para;
    int list = 0; // \lsN of the paragraph, 0: none
    Dest dest = Dest::Normal;
    unsigned char uc = 1;        // fallback characters after \uN
    unsigned char listLevel = 0; // \ilvlN
    bool nestTableProps = false; // within \nesttableprops: a nested table's row definition
};

} // namespace notes::rtf
