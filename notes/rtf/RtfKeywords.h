#pragma once

#include "notes/rtf/RtfGroupState.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace notes::rtf {

class RtfColorTable;
class RtfFontTable;
class RtfLists;
class RtfPictureReader;

// What the words that set a value reach: the state of the group they stand
// in and the tables being read.
struct KeywordTargets
{
    GroupState *group = nullptr;
    RtfFontTable *fonts = nullptr;
    RtfColorTable *colors = nullptr;
    RtfPictureReader *picture = nullptr;
    RtfLists *lists = nullptr;
};

// The destinations a word acts in, a bit each. Elsewhere it is read and
// ignored.
enum KeywordScope : std::uint8_t {
    InText = 1 << 0, // the document's text and the destinations that collect text
    InFontTable = 1 << 1,
    InColorTable = 1 << 2,
    InPicture = 1 << 3,
    InListTable = 1 << 4,
    InListOverrideTable = 1 << 5,
    InPn = 1 << 6,
    InAll = 0x7f,
};

enum class KeywordKind : std::uint8_t {
    Toggle,      // sets 1 without a parameter or with a non-zero one (\b), else 0 (\b0)
    Value,       // sets its parameter clamped to [min, max], or `value` without one
    Flag,        // sets `value` whatever its parameter
    Symbol,      // stands for the character `ch`
    Destination, // starts a destination, whatever the one it stands in: `code` is a DestWord
    Special,     // needs code of its own: `code` is a SpecialWord
};

enum class DestWord : std::uint8_t {
    Text, // a destination whose text is document text (field results, shapes' results...)
    Skip, // a destination whose content is not document text
    FontTable,
    ColorTable,
    Pict,
    ListTable,
    ListOverrideTable,
    ListText,
    Field,
    FieldInst,
    FieldResult,
    Footnote,
    Pn,
    PnBefore,
    PnAfter,
    NestTableProps,
};

enum class SpecialWord : std::uint8_t {
    Bin,
    U,
    Plain,
    Pard,
    Par,
    Line,
    Page,
    FootnoteMark,
    Row,
    NestRow,
    Cell,
    NestCell,
    RowDefaults,
    CellX,
    CellShading,
    CellBorder,
    FontEntry,   // \fN in the font table
    ListOutside, // a word of the list tables outside them
    List,
    ListLevel,
    LevelText,
    LevelNumbers,
    ListId,
    ListOverride,
    OverrideLs,
};

using KeywordSetter = void (*)(KeywordTargets &targets, int value);

// One row of the table of control words the reader knows. A word may have a
// row for each scope it acts in, with another meaning in each; the rows of
// one word are neighbours.
struct Keyword
{
    std::string_view name;
    KeywordKind kind = KeywordKind::Special;
    std::uint8_t scopes = InText;
    std::uint8_t code = 0;       // Destination: a DestWord; Special: a SpecialWord
    bool charFormat = false;     // changes the character format of the text that follows
    char16_t ch = 0;             // Symbol
    int min = 0, max = 0;        // Value
    int value = 0;               // Value: without a parameter; Flag: what it sets
    KeywordSetter set = nullptr; // Toggle, Value, Flag
    bool moreRows = false;       // the next row is the same word's
};

// Every row, sorted by name.
std::span<const Keyword> keywordTable();

// The first row of `name`, or nullptr for a word the reader does not know.
// It runs for every control word read: a hash made as the program compiles.
const Keyword *findKeyword(std::string_view name);

// The row of the word `first` names that acts in `scope`, or nullptr.
inline const Keyword *keywordIn(const Keyword *first, KeywordScope scope)
{
    for (const Keyword *k = first;; ++k) {
        if (k->scopes & scope)
            return k;
        if (!k->moreRows)
            return nullptr;
    }
}

// What a Toggle, Value or Flag row sets for a word read with or without a
// parameter.
inline int keywordValue(const Keyword &k, bool hasParam, int param)
{
    switch (k.kind) {
    case KeywordKind::Toggle:
        return !hasParam || param != 0;
    case KeywordKind::Value:
        return hasParam ? std::clamp(param, k.min, k.max) : k.value;
    default:
        return k.value;
    }
}

} // namespace notes::rtf
