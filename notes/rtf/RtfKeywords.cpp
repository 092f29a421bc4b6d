/*
 * Builds, while the program compiles, the table of control words the reader knows, and finds a
 * word in it fast. Each row gives a word's kind and the scopes it acts in. It also holds either a
 * code the reader handles itself or a setter that writes an int into the group state, font table,
 * colour table, picture reader or list state reached through KeywordTargets. The hand-written rows
 * are copied into a name-sorted array that keeps each word's rows together, and a hash maps each
 * name to its first row. findKeyword returns that row, keywordIn then picks the row for the
 * current scope, and keywordValue gives the int passed to its setter.
 */
#include "notes/rtf/RtfKeywords.h"

#include "notes/rtf/RtfColorTable.h"
#include "notes/rtf/RtfFontTable.h"
#include "notes/rtf/RtfLists.h"
#include "notes/rtf/RtfPictureReader.h"

#include <array>
#include <climits>

namespace notes::rtf {

namespace {

constexpr int MaxUc = 64;
// In half-points, as \fs counts them: 3276 half-points is 1638 points.
constexpr int MaxHalfPoints = 3276; // the largest size Word accepts
// 1440 twips to the inch, so 22 × 1440 = 31680. It bounds \li, \ri and \fi on both sides of zero.
constexpr int MaxIndent = 31680;    // 22 inches in twips
// Bounds \picwgoal and \pichgoal: 126720 twips, or 88 inches.
constexpr int MaxPictureGoal = 31680 * 4;

// Setters: a member of one of the targets, or a small function of one.
template <typename T>
void assign(T &member, int value)
{
    member = static_cast<T>(value);
}

// The member pointer is a template argument, so each use is its own plain function that holds no
// state and fits KeywordSetter.
template <auto Member>
void setChar(KeywordTargets &t, int v)
{
    assign(t.group->chr.*Member, v);
}

template <auto Member>
void setPara(KeywordTargets &t, int v)
{
    assign(t.group->para.*Member, v);
}

template <auto Member>
void setGroup(KeywordTargets &t, int v)
{
    assign(t.group->*Member, v);
}

// Writes into the entry the font table's entry() gives. Only rows scoped InFontTable (\fcharset,
// \cpg) use it.
template <auto Member>
void setFontEntry(KeywordTargets &t, int v)
{
    assign(t.fonts->entry().*Member, v);
}

// Used only by rows scoped InPicture, so only within a {\pict} group.
template <auto Member>
void setPicture(KeywordTargets &t, int v)
{
    assign(t.picture->props().*Member, v);
}

// A member of the list level being defined; nothing outside a \listlevel.
template <auto Member>
void setLevel(KeywordTargets &t, int v)
{
    // currentLevel is null unless a \listlevel was accepted, so a \levelnfc or \levelstartat after
    // a list's MaxListLevels-th level is dropped.
    if (ListLevelDef *level = t.lists->currentLevel())
        assign(level->*Member, v);
}

template <auto Member>
void setPn(KeywordTargets &t, int v)
{
    // The pn state that beginPn resets for each {\pn} group, and that applyPn later copies into a
    // paragraph.
    assign(t.lists->pn().*Member, v);
}

template <auto Method>
void callFonts(KeywordTargets &t, int v)
{
    (t.fonts->*Method)(v);
}

template <auto Method>
void callColors(KeywordTargets &t, int v)
{
    (t.colors->*Method)(v);
}

void setTableDepth(KeywordTargets &t, int v)
{
    // \itap0 stores depth 0 but leaves an earlier \intbl in force: only a positive depth turns
    // inTable on.
    t.group->para.tableDepth = v;
    if (v > 0)
        t.group->para.inTable = true;
}

void setPnLevel(KeywordTargets &t, int v)
{
    // \pnlvlN counts from 1. setLevel stores N − 1 clamped to the list levels, so \pnlvl3 gives
    // level 2, and it turns NoList into Decimal.
    t.lists->pn().setLevel(v);
}

void setPnBody(KeywordTargets &t, int)
{
    // The parameter is unused: body() makes a NoList or Bullet style Decimal and leaves any other
    // numbering style as it is.
    t.lists->pn().body();
}

// Row makers, one for each kind.
constexpr Keyword dest(std::string_view name, DestWord d)
{
    // Always InAll, as a destination starts whatever destination it stands in; code holds the
    // DestWord.
    return {name, KeywordKind::Destination, InAll, std::uint8_t(d)};
}

constexpr Keyword special(std::string_view name, SpecialWord s, std::uint8_t scopes = InText)
{
    // Without a scope it acts in the text only; code holds the SpecialWord the reader switches on.
    return {name, KeywordKind::Special, scopes, std::uint8_t(s)};
}

constexpr Keyword symbol(std::string_view name, char16_t ch)
{
    // Left with the default scope InText; only ch matters to the reader.
    Keyword k{name, KeywordKind::Symbol};
    k.ch = ch;
    return k;
}

constexpr Keyword toggle(std::string_view name, KeywordSetter set, std::uint8_t scopes = InText)
{
    // value stays 0: keywordValue works out 1 or 0 from the parameter, not from this row.
    Keyword k{name, KeywordKind::Toggle, scopes};
    k.set = set;
    return k;
}

constexpr Keyword flag(std::string_view name, int value, KeywordSetter set, std::uint8_t scopes = InText)
{
    // The parameter, if any, is ignored: \ql2 sets Left just as \ql does.
    Keyword k{name, KeywordKind::Flag, scopes};
    k.value = value;
    k.set = set;
    return k;
}

// A value in [min, max]; without a parameter, what 0 clamps to.
constexpr Keyword value(std::string_view name, int min, int max, KeywordSetter set,
                        std::uint8_t scopes = InText)
{
    Keyword k{name, KeywordKind::Value, scopes};
    k.min = min;
    k.max = max;
    // Clamping 0 gives the value without a parameter: \pnlvl (1..MaxListLevels) gives 1, \li gives
    // 0, \picscalex (1..1000) gives 1.
    k.value = std::clamp(0, min, max);
    k.set = set;
    return k;
}

// A value in [min, max], `noParam` without a parameter.
constexpr Keyword valueOr(std::string_view name, int noParam, int min, int max, KeywordSetter set,
                          std::uint8_t scopes = InText)
{
    Keyword k = value(name, min, max, set, scopes);
    // noParam is not clamped, so it may lie outside [min, max]: a bare \cf gives -1, "no colour",
    // while \cf5 is clamped to 0..INT_MAX.
    k.value = noParam;
    return k;
}

// The word changes the character format of the text after it.
constexpr Keyword chars(Keyword k)
{
    // Marks only which words change character format; what the word sets is left as it was.
    k.charFormat = true;
    return k;
}

// The list table and the list override table, for the words that act in both.
constexpr std::uint8_t InLists = InListTable | InListOverrideTable;

// The table is laid out by hand, a kind of word to a line or a few.
// clang-format off
constexpr Keyword s_keywords[] = {
    // Destinations we read.
    dest("fonttbl", DestWord::FontTable), dest("colortbl", DestWord::ColorTable), dest("pict", DestWord::Pict),
    dest("field", DestWord::Field), dest("fldrslt", DestWord::FieldResult), dest("fldinst", DestWord::FieldInst),
    dest("result", DestWord::Text), dest("shppict", DestWord::Text),
    dest("listtext", DestWord::ListText), dest("pntext", DestWord::ListText),
    dest("listtable", DestWord::ListTable), dest("listoverridetable", DestWord::ListOverrideTable),
    dest("upr", DestWord::Text), dest("ud", DestWord::Text), dest("shprslt", DestWord::Text),
    dest("footnote", DestWord::Footnote), dest("pn", DestWord::Pn),
    dest("pntxta", DestWord::PnAfter), dest("pntxtb", DestWord::PnBefore),
    dest("nesttableprops", DestWord::NestTableProps),
    // Destinations that hold no document text.
    dest("stylesheet", DestWord::Skip), dest("info", DestWord::Skip),
    dest("header", DestWord::Skip), dest("headerl", DestWord::Skip), dest("headerr", DestWord::Skip),
    dest("headerf", DestWord::Skip), dest("footer", DestWord::Skip), dest("footerl", DestWord::Skip),
    dest("footerr", DestWord::Skip), dest("footerf", DestWord::Skip),
    dest("annotation", DestWord::Skip), dest("atnid", DestWord::Skip), dest("atnauthor", DestWord::Skip),
    dest("atndate", DestWord::Skip), dest("atnref", DestWord::Skip), dest("xe", DestWord::Skip),
    dest("tc", DestWord::Skip), dest("txe", DestWord::Skip), dest("rxe", DestWord::Skip),
    dest("revtbl", DestWord::Skip), dest("rsidtbl", DestWord::Skip),
    dest("filetbl", DestWord::Skip), dest("objdata", DestWord::Skip), dest("objclass", DestWord::Skip),
    dest("objname", DestWord::Skip), dest("themedata", DestWord::Skip), dest("colorschememapping", DestWord::Skip),
    dest("datastore", DestWord::Skip), dest("latentstyles", DestWord::Skip), dest("generator", DestWord::Skip),
    dest("private", DestWord::Skip), dest("template", DestWord::Skip), dest("comment", DestWord::Skip),
    dest("author", DestWord::Skip), dest("title", DestWord::Skip), dest("subject", DestWord::Skip),
    dest("keywords", DestWord::Skip), dest("doccomm", DestWord::Skip), dest("operator", DestWord::Skip),
    dest("company", DestWord::Skip), dest("category", DestWord::Skip), dest("manager", DestWord::Skip),
    dest("hlinkbase", DestWord::Skip), dest("buptim", DestWord::Skip), dest("creatim", DestWord::Skip),
    dest("printim", DestWord::Skip), dest("revtim", DestWord::Skip), dest("nonshppict", DestWord::Skip),
    dest("do", DestWord::Skip), dest("bkmkstart", DestWord::Skip), dest("bkmkend", DestWord::Skip),
    dest("ftnsep", DestWord::Skip), dest("ftnsepc", DestWord::Skip), dest("ftncn", DestWord::Skip),
    dest("aftnsep", DestWord::Skip), dest("aftnsepc", DestWord::Skip), dest("aftncn", DestWord::Skip),
    dest("shpinst", DestWord::Skip), dest("sp", DestWord::Skip), dest("sn", DestWord::Skip),
    dest("sv", DestWord::Skip), dest("userprops", DestWord::Skip), dest("docvar", DestWord::Skip),
    dest("pgdsctbl", DestWord::Skip), dest("xmlnstbl", DestWord::Skip), dest("listpicture", DestWord::Skip),
    dest("blipuid", DestWord::Skip), dest("falt", DestWord::Skip), dest("panose", DestWord::Skip),
    dest("fname", DestWord::Skip), dest("mmathPr", DestWord::Skip), dest("datafield", DestWord::Skip),
    dest("formfield", DestWord::Skip), dest("background", DestWord::Skip), dest("fontemb", DestWord::Skip),
    dest("fontfile", DestWord::Skip), dest("wgrffmtfilter", DestWord::Skip), dest("pnseclvl", DestWord::Skip),
    dest("listname", DestWord::Skip), dest("lfolevel", DestWord::Skip), dest("nonesttables", DestWord::Skip),

    // Lists: their definitions...
    special("list", SpecialWord::List, InListTable),
    special("listlevel", SpecialWord::ListLevel, InLists),
    special("listoverride", SpecialWord::ListOverride, InLists),
    special("leveltext", SpecialWord::LevelText, InLists),
    special("levelnumbers", SpecialWord::LevelNumbers, InLists),
    special("listid", SpecialWord::ListId, InLists),
    special("ls", SpecialWord::OverrideLs, InListOverrideTable),
    value("levelnfc", INT_MIN, INT_MAX, setLevel<&ListLevelDef::format>, InListTable),
    value("levelnfcn", INT_MIN, INT_MAX, setLevel<&ListLevelDef::format>, InListTable),
    value("levelstartat", 0, 32767, setLevel<&ListLevelDef::startAt>, InListTable),
    value("levelfollow", 0, 2, setLevel<&ListLevelDef::follow>, InListTable),
    // ... parts of them outside the tables, where nothing of them is text...
    special("list", SpecialWord::ListOutside), special("listlevel", SpecialWord::ListOutside),
    special("listoverride", SpecialWord::ListOutside), special("leveltext", SpecialWord::ListOutside),
    special("levelnumbers", SpecialWord::ListOutside),
    // ... the paragraphs' references to them...
    value("ls", 0, INT_MAX, setGroup<&GroupState::list>),
    value("ilvl", 0, MaxListLevels - 1, setGroup<&GroupState::listLevel>),
    // ... and an old-style list paragraph's {\pn} group.
    flag("pnlvlblt", RtfParaFormat::Bullet, setPn<&PnState::style>, InPn),
    flag("pnlvlbody", 0, setPnBody, InPn),
    flag("pnlvlcont", RtfParaFormat::NoList, setPn<&PnState::style>, InPn),
    value("pnlvl", 1, MaxListLevels, setPnLevel, InPn),
    flag("pndec", RtfParaFormat::Decimal, setPn<&PnState::style>, InPn),
    flag("pnucltr", RtfParaFormat::UpperAlpha, setPn<&PnState::style>, InPn),
    flag("pnlcltr", RtfParaFormat::LowerAlpha, setPn<&PnState::style>, InPn),
    flag("pnucrm", RtfParaFormat::UpperRoman, setPn<&PnState::style>, InPn),
    flag("pnlcrm", RtfParaFormat::LowerRoman, setPn<&PnState::style>, InPn),
    value("pnstart", 0, 32767, setPn<&PnState::start>, InPn),

    // Character sets and fonts.
    flag("ansi", 1252, callFonts<&RtfFontTable::setDocCodePage>),
    flag("mac", 10000, callFonts<&RtfFontTable::setDocCodePage>),
    flag("pc", 437, callFonts<&RtfFontTable::setDocCodePage>),
    flag("pca", 850, callFonts<&RtfFontTable::setDocCodePage>),
    value("ansicpg", INT_MIN, INT_MAX, callFonts<&RtfFontTable::setAnsiCodePage>),
    chars(value("deff", INT_MIN, INT_MAX, callFonts<&RtfFontTable::setDefaultFont>)),
    chars(value("f", INT_MIN, INT_MAX, setChar<&CharState::font>)),
    special("f", SpecialWord::FontEntry, InFontTable),
    value("fcharset", INT_MIN, INT_MAX, setFontEntry<&RtfFontTable::Entry::charset>, InFontTable),
    value("cpg", INT_MIN, INT_MAX, setFontEntry<&RtfFontTable::Entry::cpg>, InFontTable),

    // Character formatting.
    chars(valueOr("fs", 24, 1, MaxHalfPoints, setChar<&CharState::halfPoints>)),
    chars(toggle("b", setChar<&CharState::bold>)), chars(toggle("i", setChar<&CharState::italic>)),
    chars(toggle("ul", setChar<&CharState::underline>)), chars(toggle("uld", setChar<&CharState::underline>)),
    chars(toggle("uldash", setChar<&CharState::underline>)), chars(toggle("uldashd", setChar<&CharState::underline>)),
    chars(toggle("uldashdd", setChar<&CharState::underline>)), chars(toggle("uldb", setChar<&CharState::underline>)),
    chars(toggle("ulhwave", setChar<&CharState::underline>)), chars(toggle("ulldash", setChar<&CharState::underline>)),
    chars(toggle("ulth", setChar<&CharState::underline>)), chars(toggle("ulthd", setChar<&CharState::underline>)),
    chars(toggle("ulthdash", setChar<&CharState::underline>)), chars(toggle("ulthdashd", setChar<&CharState::underline>)),
    chars(toggle("ulthdashdd", setChar<&CharState::underline>)), chars(toggle("ulthldash", setChar<&CharState::underline>)),
    chars(toggle("ululdbwave", setChar<&CharState::underline>)), chars(toggle("ulw", setChar<&CharState::underline>)),
    chars(toggle("ulwave", setChar<&CharState::underline>)), chars(flag("ulnone", 0, setChar<&CharState::underline>)),
    chars(toggle("strike", setChar<&CharState::strike>)), chars(toggle("striked", setChar<&CharState::strike>)),
    chars(valueOr("cf", -1, 0, INT_MAX, setChar<&CharState::color>)),
    chars(value("highlight", 0, INT_MAX, setChar<&CharState::background>)),
    chars(value("cb", 0, INT_MAX, setChar<&CharState::background>)),
    chars(value("chcbpat", 0, INT_MAX, setChar<&CharState::background>)),
    special("plain", SpecialWord::Plain),

    // Paragraphs.
    special("pard", SpecialWord::Pard), special("par", SpecialWord::Par), special("sect", SpecialWord::Par),
    special("page", SpecialWord::Page), toggle("pagebb", setPara<&RtfParaFormat::pageBreakBefore>),
    special("line", SpecialWord::Line),
    flag("ql", RtfParaFormat::Left, setPara<&RtfParaFormat::alignment>),
    flag("qc", RtfParaFormat::Center, setPara<&RtfParaFormat::alignment>),
    flag("qr", RtfParaFormat::Right, setPara<&RtfParaFormat::alignment>),
    flag("qj", RtfParaFormat::Justify, setPara<&RtfParaFormat::alignment>),
    value("li", -MaxIndent, MaxIndent, setPara<&RtfParaFormat::leftIndent>),
    value("ri", -MaxIndent, MaxIndent, setPara<&RtfParaFormat::rightIndent>),
    value("fi", -MaxIndent, MaxIndent, setPara<&RtfParaFormat::firstIndent>),

    // Tables, nested ones among them.
    special("row", SpecialWord::Row), special("nestrow", SpecialWord::NestRow),
    special("cell", SpecialWord::Cell), special("nestcell", SpecialWord::NestCell),
    value("itap", 0, RtfParaFormat::MaxTableDepth + 1, setTableDepth),
    flag("intbl", true, setPara<&RtfParaFormat::inTable>),
    special("trowd", SpecialWord::RowDefaults), special("cellx", SpecialWord::CellX),
    special("clbrdrt", SpecialWord::CellBorder), special("clbrdrl", SpecialWord::CellBorder),
    special("clbrdrb", SpecialWord::CellBorder), special("clbrdrr", SpecialWord::CellBorder),
    special("trbrdrt", SpecialWord::CellBorder), special("trbrdrl", SpecialWord::CellBorder),
    special("trbrdrb", SpecialWord::CellBorder), special("trbrdrr", SpecialWord::CellBorder),
    special("trbrdrh", SpecialWord::CellBorder), special("trbrdrv", SpecialWord::CellBorder),
    special("clcbpat", SpecialWord::CellShading),

    // Special characters.
    symbol("tab", u'\t'), symbol("emdash", u'\u2014'), symbol("endash", u'\u2013'),
    symbol("emspace", u'\u2003'), symbol("enspace", u'\u2002'), symbol("qmspace", u'\u2005'),
    symbol("bullet", u'\u2022'), symbol("lquote", u'\u2018'), symbol("rquote", u'\u2019'),
    symbol("ldblquote", u'\u201C'), symbol("rdblquote", u'\u201D'),
    symbol("zwj", u'\u200D'), symbol("zwnj", u'\u200C'),
    symbol("ltrmark", u'\u200E'), symbol("rtlmark", u'\u200F'),
    special("chftn", SpecialWord::FootnoteMark),

    // Unicode: \uc holds wherever text can come, the tables' names among it.
    value("uc", 0, MaxUc, setGroup<&GroupState::uc>, InText | InFontTable | InLists | InPn),
    special("u", SpecialWord::U, InText | InFontTable),

    // Colour table.
    value("red", 0, 255, callColors<&RtfColorTable::setRed>, InColorTable),
    value("green", 0, 255, callColors<&RtfColorTable::setGreen>, InColorTable),
    value("blue", 0, 255, callColors<&RtfColorTable::setBlue>, InColorTable),

    // Pictures and binary data.
    special("bin", SpecialWord::Bin, InAll),
    flag("pngblip", RtfPicture::Png, setPicture<&RtfPictureReader::Props::kind>, InPicture),
    flag("jpegblip", RtfPicture::Jpeg, setPicture<&RtfPictureReader::Props::kind>, InPicture),
    value("picwgoal", 0, MaxPictureGoal, setPicture<&RtfPictureReader::Props::wGoal>, InPicture),
    value("pichgoal", 0, MaxPictureGoal, setPicture<&RtfPictureReader::Props::hGoal>, InPicture),
    value("picscalex", 1, 1000, setPicture<&RtfPictureReader::Props::scaleX>, InPicture),
    value("picscaley", 1, 1000, setPicture<&RtfPictureReader::Props::scaleY>, InPicture),
};
// clang-format on

// Sorted by name as the program is compiled; the rows of one word stay
// neighbours, each but the last marked as followed by another.
constexpr auto s_sorted = [] {
    // Value-initialised and then copied, so the copy can be sorted inside a constant expression.
    std::array<Keyword, std::size(s_keywords)> a{};
    std::copy(std::begin(s_keywords), std::end(s_keywords), a.begin());
    // Sorts by name alone and is not stable, so a word's rows may come in any order; this is
    // harmless, as keywordIn tries each of them and rowsAgree allows no two rows in one scope.
    std::sort(a.begin(), a.end(), [](const Keyword &x, const Keyword &y) { return x.name < y.name; });
    // The last row keeps moreRows false, so the walk in keywordIn ends at the array's end. E.g.
    // "f" has a Value row (InText) and a FontEntry row (InFontTable): the first of the two sorted
    // rows gets moreRows true.
    for (size_t i = 0; i + 1 < a.size(); ++i)
        a[i].moreRows = a[i + 1].name == a[i].name;
    return a;
}();

// FNV-1a: names are short, and a few multiplications cost less than the
// steps of a binary search.
constexpr std::uint32_t nameHash(std::string_view name)
{
    // The 32-bit FNV-1a offset basis and prime. Each byte is taken unsigned so that a byte above
    // 127 is not sign-extended.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// An open-addressing hash of the names, made as the program compiles: the
// index of each word's first row in the sorted table, NoRow in an empty
// slot. A quarter full at most, so a look-up meets an empty slot soon.
constexpr size_t HashSlots = 1024;
// Never a row index: the assert below keeps the table under 256 rows.
constexpr std::uint16_t NoRow = 0xffff;
// Keeps the table at most a quarter full, which also keeps row indices well within 16 bits.
static_assert(s_sorted.size() * 4 <= HashSlots);

constexpr auto s_hashed = [] {
    std::array<std::uint16_t, HashSlots> a{};
    a.fill(NoRow);
    for (size_t i = 0; i < s_sorted.size(); ++i) {
        // Only a word's first row is hashed, so each name has one slot; the rest are reached
        // through moreRows.
        if (i > 0 && s_sorted[i - 1].moreRows)
            continue; // not the word's first row
        // HashSlots is a power of two, so masking is the remainder of dividing by it.
        size_t slot = nameHash(s_sorted[i].name) & (HashSlots - 1);
        // Linear probing, wrapping at the end. It always ends, since a quarter of the slots at
        // most are taken.
        while (a[slot] != NoRow)
            slot = (slot + 1) & (HashSlots - 1);
        a[slot] = std::uint16_t(i);
    }
    return a;
}();

// In place: for names this short a call to memcmp costs more than the loop.
inline bool nameEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A word with several rows must mean one thing in each scope, and a
// destination (which acts before any scope is asked) has one row only.
constexpr bool rowsAgree()
{
    // Checks every pair within each run of equal names. For example, "list" passes with
    // InListTable and InText, but two rows sharing a scope bit, or any destination among a word's
    // several rows, fail the build.
    for (size_t i = 0; i < s_sorted.size(); ++i)
        for (size_t j = i + 1; j < s_sorted.size() && s_sorted[j].name == s_sorted[i].name; ++j)
            if (s_sorted[i].kind == KeywordKind::Destination || s_sorted[j].kind == KeywordKind::Destination
                || (s_sorted[i].scopes & s_sorted[j].scopes))
                return false;
    return true;
}
static_assert(rowsAgree(),
              "a control word has two rows in one scope, or a destination has more than one row");

// Every range holds a value. (Whether each row that sets something says what
// is a test's to check: a sanitizing build cannot compare function addresses
// as it compiles.)
constexpr bool rangesHold()
{
    // An empty name would match the empty word, and for a range with min > max, std::clamp's
    // result is undefined.
    for (const Keyword &k : s_sorted)
        if (k.name.empty() || (k.kind == KeywordKind::Value && k.min > k.max))
            return false;
    return true;
}
static_assert(rangesHold(), "a row has no name, or a range that holds no value");

} // namespace

std::span<const Keyword> keywordTable()
{
    // Views the static sorted array, so the span stays valid for the whole run.
    return s_sorted;
}

const Keyword *findKeyword(std::string_view name)
{
    // Probes the same sequence the table was built with. It ends at the first empty slot, which a
    // table a quarter full always holds.
    for (size_t slot = nameHash(name) & (HashSlots - 1);; slot = (slot + 1) & (HashSlots - 1)) {
        const std::uint16_t row = s_hashed[slot];
        if (row == NoRow)
            return nullptr;
        // Only first rows are in the hash, so the row returned is the head of the word's run for
        // keywordIn to walk.
        if (nameEqual(s_sorted[row].name, name))
            return &s_sorted[row];
    }
}

} // namespace notes::rtf
