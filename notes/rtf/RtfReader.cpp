#include "notes/rtf/RtfReader.h"

#include "notes/CodePage.h"
#include "notes/rtf/RtfSink.h"
#include "notes/rtf/RtfTokenizer.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

Q_LOGGING_CATEGORY(lcRtfReader, "scrivlet.rtf.reader", QtWarningMsg)

namespace notes::rtf {

namespace {

// Where the text of a group goes.
enum class Dest : unsigned char {
    Normal, Skip, FontTable, ColorTable, Pict,
    ListTable, ListOverrideTable, LevelText, LevelNumbers, // the list definitions
    ListText,  // a list label as the writer stored it
    FieldInst, // a field's instruction
    Pn, PnBefore, PnAfter, // an old-style list paragraph's numbering, its text before and after
};

// What a control word does; one entry per word the reader knows.
enum class Kw : unsigned char {
    DestNormal, // a destination whose text is document text (field results, list text...)
    DestSkip,   // a destination whose content is not document text
    FontTable, ColorTable, Pict, ListTable, ListOverrideTable, ListText,
    Field, FieldInst, FieldResult, Footnote, Pn, PnBefore, PnAfter,
    // Words of the list tables.
    List, ListLevel, ListOverride, LevelText, LevelNumbers, LevelNfc, LevelStartAt,
    LevelFollow, ListId, Ls, Ilvl,
    // Words of an old-style list paragraph's {\pn} group.
    PnBullet, PnBody, PnCont, PnLevel, PnDecimal, PnUpperLetter, PnLowerLetter, PnUpperRoman,
    PnLowerRoman, PnStart,
    // Tables and pages.
    Row, NestRow, NestCell, Itap, NestTableProps, InTable, RowDefaults, CellX, CellBorder, CellShading, Page, PageBreakBefore,
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Font, Charset, Cpg,
    FontSize, Bold, Italic, Underline, UnderlineNone, Strike, Color, Background,
    Plain, Pard, Par, Line, Cell, Char,
    AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    Uc, U, Red, Green, Blue, Bin,
    PngBlip, JpegBlip, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    FootnoteMark,
};

struct Keyword
{
    std::string_view name;
    Kw kw;
    char16_t ch = 0; // the character that Kw::Char stands for
};

constexpr Keyword s_keywordList[] = {
    // Destinations we read.
    {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"pict", Kw::Pict},
    {"field", Kw::Field}, {"fldrslt", Kw::FieldResult}, {"fldinst", Kw::FieldInst},
    {"result", Kw::DestNormal},
    {"shppict", Kw::DestNormal}, {"listtext", Kw::ListText}, {"pntext", Kw::ListText},
    {"listtable", Kw::ListTable}, {"listoverridetable", Kw::ListOverrideTable},
    {"upr", Kw::DestNormal}, {"ud", Kw::DestNormal}, {"shprslt", Kw::DestNormal},
    // Destinations that hold no document text.
    {"stylesheet", Kw::DestSkip}, {"info", Kw::DestSkip},
    {"header", Kw::DestSkip}, {"headerl", Kw::DestSkip}, {"headerr", Kw::DestSkip},
    {"headerf", Kw::DestSkip}, {"footer", Kw::DestSkip}, {"footerl", Kw::DestSkip},
    {"footerr", Kw::DestSkip}, {"footerf", Kw::DestSkip}, {"footnote", Kw::Footnote},
    {"annotation", Kw::DestSkip}, {"atnid", Kw::DestSkip}, {"atnauthor", Kw::DestSkip},
    {"atndate", Kw::DestSkip}, {"atnref", Kw::DestSkip}, {"xe", Kw::DestSkip},
    {"tc", Kw::DestSkip}, {"txe", Kw::DestSkip}, {"rxe", Kw::DestSkip}, {"pn", Kw::Pn},
    {"pntxta", Kw::PnAfter}, {"pntxtb", Kw::PnBefore}, {"revtbl", Kw::DestSkip}, {"rsidtbl", Kw::DestSkip},
    {"filetbl", Kw::DestSkip}, {"objdata", Kw::DestSkip}, {"objclass", Kw::DestSkip},
    {"objname", Kw::DestSkip}, {"themedata", Kw::DestSkip}, {"colorschememapping", Kw::DestSkip},
    {"datastore", Kw::DestSkip}, {"latentstyles", Kw::DestSkip}, {"generator", Kw::DestSkip},
    {"private", Kw::DestSkip}, {"template", Kw::DestSkip}, {"comment", Kw::DestSkip},
    {"author", Kw::DestSkip}, {"title", Kw::DestSkip}, {"subject", Kw::DestSkip},
    {"keywords", Kw::DestSkip}, {"doccomm", Kw::DestSkip}, {"operator", Kw::DestSkip},
    {"company", Kw::DestSkip}, {"category", Kw::DestSkip}, {"manager", Kw::DestSkip},
    {"hlinkbase", Kw::DestSkip}, {"buptim", Kw::DestSkip}, {"creatim", Kw::DestSkip},
    {"printim", Kw::DestSkip}, {"revtim", Kw::DestSkip}, {"nonshppict", Kw::DestSkip},
    {"do", Kw::DestSkip}, {"bkmkstart", Kw::DestSkip}, {"bkmkend", Kw::DestSkip},
    {"ftnsep", Kw::DestSkip}, {"ftnsepc", Kw::DestSkip}, {"ftncn", Kw::DestSkip},
    {"aftnsep", Kw::DestSkip}, {"aftnsepc", Kw::DestSkip}, {"aftncn", Kw::DestSkip},
    {"shpinst", Kw::DestSkip}, {"sp", Kw::DestSkip}, {"sn", Kw::DestSkip}, {"sv", Kw::DestSkip},
    {"userprops", Kw::DestSkip}, {"docvar", Kw::DestSkip}, {"pgdsctbl", Kw::DestSkip},
    {"xmlnstbl", Kw::DestSkip}, {"listpicture", Kw::DestSkip}, {"blipuid", Kw::DestSkip},
    {"falt", Kw::DestSkip}, {"panose", Kw::DestSkip}, {"fname", Kw::DestSkip},
    {"mmathPr", Kw::DestSkip}, {"datafield", Kw::DestSkip}, {"formfield", Kw::DestSkip},
    {"background", Kw::DestSkip}, {"fontemb", Kw::DestSkip},
    {"fontfile", Kw::DestSkip}, {"wgrffmtfilter", Kw::DestSkip}, {"pnseclvl", Kw::DestSkip},
    {"listname", Kw::DestSkip}, {"lfolevel", Kw::DestSkip}, {"nonesttables", Kw::DestSkip},
    // Lists: their definitions and the paragraphs' references to them.
    {"list", Kw::List}, {"listlevel", Kw::ListLevel}, {"listoverride", Kw::ListOverride},
    {"leveltext", Kw::LevelText}, {"levelnumbers", Kw::LevelNumbers}, {"levelnfc", Kw::LevelNfc},
    {"levelnfcn", Kw::LevelNfc}, {"levelstartat", Kw::LevelStartAt},
    {"levelfollow", Kw::LevelFollow}, {"listid", Kw::ListId}, {"ls", Kw::Ls}, {"ilvl", Kw::Ilvl},
    {"pnlvlblt", Kw::PnBullet}, {"pnlvlbody", Kw::PnBody}, {"pnlvlcont", Kw::PnCont},
    {"pnlvl", Kw::PnLevel}, {"pndec", Kw::PnDecimal}, {"pnucltr", Kw::PnUpperLetter},
    {"pnlcltr", Kw::PnLowerLetter}, {"pnucrm", Kw::PnUpperRoman}, {"pnlcrm", Kw::PnLowerRoman},
    {"pnstart", Kw::PnStart},
    // Character sets and fonts.
    {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
    {"ansicpg", Kw::AnsiCpg}, {"deff", Kw::Deff}, {"f", Kw::Font}, {"fcharset", Kw::Charset},
    {"cpg", Kw::Cpg},
    // Character formatting.
    {"fs", Kw::FontSize}, {"b", Kw::Bold}, {"i", Kw::Italic}, {"ul", Kw::Underline},
    {"uld", Kw::Underline}, {"uldash", Kw::Underline}, {"uldashd", Kw::Underline},
    {"uldashdd", Kw::Underline}, {"uldb", Kw::Underline}, {"ulhwave", Kw::Underline},
    {"ulldash", Kw::Underline}, {"ulth", Kw::Underline}, {"ulthd", Kw::Underline},
    {"ulthdash", Kw::Underline}, {"ulthdashd", Kw::Underline}, {"ulthdashdd", Kw::Underline},
    {"ulthldash", Kw::Underline}, {"ululdbwave", Kw::Underline}, {"ulw", Kw::Underline},
    {"ulwave", Kw::Underline}, {"ulnone", Kw::UnderlineNone}, {"strike", Kw::Strike},
    {"striked", Kw::Strike}, {"cf", Kw::Color}, {"highlight", Kw::Background},
    {"cb", Kw::Background}, {"chcbpat", Kw::Background}, {"plain", Kw::Plain},
    // Paragraphs.
    {"pard", Kw::Pard}, {"par", Kw::Par}, {"sect", Kw::Par}, {"page", Kw::Page},
    {"pagebb", Kw::PageBreakBefore}, {"line", Kw::Line},
    // Tables, nested ones among them.
    {"row", Kw::Row}, {"nestrow", Kw::NestRow}, {"cell", Kw::Cell}, {"nestcell", Kw::NestCell},
    {"itap", Kw::Itap}, {"nesttableprops", Kw::NestTableProps},
    {"intbl", Kw::InTable}, {"trowd", Kw::RowDefaults}, {"cellx", Kw::CellX},
    {"clbrdrt", Kw::CellBorder}, {"clbrdrl", Kw::CellBorder}, {"clbrdrb", Kw::CellBorder},
    {"clbrdrr", Kw::CellBorder}, {"trbrdrt", Kw::CellBorder}, {"trbrdrl", Kw::CellBorder},
    {"trbrdrb", Kw::CellBorder}, {"trbrdrr", Kw::CellBorder}, {"trbrdrh", Kw::CellBorder},
    {"trbrdrv", Kw::CellBorder}, {"clcbpat", Kw::CellShading},
    {"ql", Kw::AlignLeft}, {"qc", Kw::AlignCenter},
    {"qr", Kw::AlignRight}, {"qj", Kw::AlignJustify}, {"li", Kw::LeftIndent},
    {"ri", Kw::RightIndent}, {"fi", Kw::FirstIndent},
    // Special characters.
    {"tab", Kw::Char, u'\t'}, {"emdash", Kw::Char, u'\u2014'}, {"endash", Kw::Char, u'\u2013'},
    {"emspace", Kw::Char, u'\u2003'}, {"enspace", Kw::Char, u'\u2002'},
    {"qmspace", Kw::Char, u'\u2005'}, {"bullet", Kw::Char, u'\u2022'},
    {"lquote", Kw::Char, u'\u2018'}, {"rquote", Kw::Char, u'\u2019'},
    {"ldblquote", Kw::Char, u'\u201C'}, {"rdblquote", Kw::Char, u'\u201D'},
    {"zwj", Kw::Char, u'\u200D'}, {"zwnj", Kw::Char, u'\u200C'},
    {"ltrmark", Kw::Char, u'\u200E'}, {"rtlmark", Kw::Char, u'\u200F'},
    {"chftn", Kw::FootnoteMark},
    // Unicode.
    {"uc", Kw::Uc}, {"u", Kw::U},
    // Colour table.
    {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
    // Pictures and binary data.
    {"bin", Kw::Bin}, {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip},
    {"picwgoal", Kw::PicWGoal}, {"pichgoal", Kw::PicHGoal}, {"picscalex", Kw::PicScaleX},
    {"picscaley", Kw::PicScaleY},
};

const Keyword *findKeyword(std::string_view name)
{
    static const auto sorted = [] {
        std::array<Keyword, std::size(s_keywordList)> a{};
        std::copy(std::begin(s_keywordList), std::end(s_keywordList), a.begin());
        std::sort(a.begin(), a.end(), [](const Keyword &x, const Keyword &y) { return x.name < y.name; });
        return a;
    }();
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](const Keyword &k, std::string_view n) { return k.name < n; });
    if (it == sorted.end() || it->name != name)
        return nullptr;
    return &*it;
}

bool isDestination(Kw kw)
{
    return kw == Kw::DestNormal || kw == Kw::DestSkip || kw == Kw::FontTable
        || kw == Kw::ColorTable || kw == Kw::Pict || kw == Kw::ListTable
        || kw == Kw::ListOverrideTable || kw == Kw::ListText || kw == Kw::Field
        || kw == Kw::FieldInst || kw == Kw::FieldResult || kw == Kw::Footnote || kw == Kw::Pn
        || kw == Kw::PnBefore || kw == Kw::PnAfter || kw == Kw::NestTableProps;
}

// Kept small on purpose: one of these is copied for every "{".
struct CharState
{
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int color = -1; // colour table index, -1: none given
    int background = 0; // colour table index, 0: none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// An old-style list paragraph's numbering, from its {\pn} group.
struct PnState
{
    RtfParaFormat::ListStyle style = RtfParaFormat::NoList;
    unsigned char level = 0;
    int start = 1;
};

struct GroupState
{
    CharState chr;
    RtfParaFormat para;
    int list = 0; // \lsN of the paragraph, 0: none
    Dest dest = Dest::Normal;
    unsigned char uc = 1;       // fallback characters after \uN
    unsigned char listLevel = 0; // \ilvlN
    bool nestTableProps = false; // within \nesttableprops: a nested table's row definition
};

struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct ColorEntry
{
    bool valid = false;
    QRgb rgb = 0;
};

// One level of a list definition.
struct ListLevelDef
{
    int format = 0;  // \levelnfc: 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter...
    int startAt = 1;
    int follow = 0;  // what follows the label: 0 a tab, 1 a blank, 2 nothing
    QString text;    // \leveltext: its length, then the label with level placeholders
    QString numbers; // \levelnumbers: the (1-based) positions of the placeholders in text
};

struct ListDef
{
    int id = 0;
    std::vector<ListLevelDef> levels;
};

// Word's lists have nine levels; more are ignored.
constexpr int MaxListLevels = 9;
// Word's tables have at most 63 columns; further cells join the last one.
constexpr int MaxTableColumns = 63;

constexpr int BulletFormat = 23;
constexpr int NoLabelFormat = 255;

// The list style of \levelnfcN; styles we do not know (the East Asian ones)
// count in decimal.
RtfParaFormat::ListStyle listStyleOf(int format)
{
    switch (format) {
    case 1:
        return RtfParaFormat::UpperRoman;
    case 2:
        return RtfParaFormat::LowerRoman;
    case 3:
        return RtfParaFormat::UpperAlpha;
    case 4:
        return RtfParaFormat::LowerAlpha;
    case BulletFormat:
        return RtfParaFormat::Bullet;
    case NoLabelFormat:
        return RtfParaFormat::NoList;
    default:
        return RtfParaFormat::Decimal;
    }
}

// The text of a level's label around its own number: "(" and ")" of "(%1)".
// The first character of the level text is the length of the rest; the level
// numbers are the positions of the placeholders counted from it. Numbers of
// the levels above (the "1." of "1.2") are left out: a list draws its own.
bool labelAround(const ListLevelDef &def, QString &prefix, QString &suffix)
{
    if (def.text.isEmpty())
        return false;
    const int length = def.text.front().unicode();
    int first = -1, last = -1;
    for (int i = 1; i <= length && i < def.text.size(); ++i) {
        if (def.numbers.contains(QChar(char16_t(i)))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return false;
    const int end = std::min(length, int(def.text.size()) - 1);
    for (int i = 1; i < first; ++i)
        if (!def.numbers.contains(QChar(char16_t(i))))
            prefix += def.text[i];
    for (int i = last + 1; i <= end; ++i)
        suffix += def.text[i];
    // What precedes the first placeholder of a multi-level label ("." of
    // "%0.%1") is no prefix of this level's own number.
    if (first != last)
        prefix.clear();
    return true;
}

// A field being read: its group's depth, instruction and whether it has a
// stored result.
struct FieldState
{
    size_t depth = 0;
    QString instruction;
    bool hasResult = false;
};

constexpr int MaxUc = 64;
constexpr int MaxHalfPoints = 3276; // the largest size Word accepts

class Interpreter
{
public:
    Interpreter(QByteArrayView data, RtfSink &sink, const QDateTime &now)
        : m_tok(data.data(), data.size()), m_sink(sink), m_now(now)
    {
    }

    RtfReadResult run();

private:
    GroupState &top() { return m_stack.back(); }

    void controlWord(const RtfToken &t);
    void controlSymbol(char symbol);
    void text(std::string_view bytes);
    void hexByte(unsigned char byte);
    void groupStart();
    bool groupEnd(); // false when the document's own group closed

    void applyKeyword(const Keyword &k, const RtfToken &t);
    void setDestination(Kw kw);

    int codePage();
    QString *target();
    void flushBytes();
    void appendUnit(char16_t unit);
    void appendToTarget(char16_t c);
    void beginDocumentText();
    void ensureFormat();
    RtfCharFormat resolveFormat() const;
    void flushRun();
    void endParagraph();
    void finishFont();
    void finishPicture();
    void pictureText(std::string_view bytes);
    void applyListWord(const Keyword &k, const RtfToken &t);
    ListLevelDef *currentLevel();
    const ListDef *listOf(int ls) const;
    void emitListLabel();
    void finishField();
    RtfParaFormat paraFormat();
    void startParagraph();
    void endCell(int depth);
    RtfRowFormat &row() { return m_rows[size_t(m_rowDepth - 1)]; }
    void applyPnWord(const Keyword &k, const RtfToken &t);
    void decode(int codePage, const char *bytes, size_t size, QString &out);

    RtfTokenizer m_tok;
    RtfSink &m_sink;
    std::vector<GroupState> m_stack;
    int m_overflow = 0; // open groups beyond MaxDepth, skipped whole
    int m_ucSkip = 0;   // fallback characters still to skip
    bool m_justOpened = false;
    bool m_ignorable = false;

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    std::vector<ColorEntry> m_colors;
    int m_cachedFont = INT_MIN; // font whose code page m_cachedCodePage holds
    int m_cachedCodePage = 1252;
    int m_tableCodePage = 0; // code page whose table m_table is
    const std::array<char16_t, 256> *m_table = nullptr;

    // The font table entry being read.
    bool m_fontActive = false;
    int m_fontNumber = 0;
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    QString m_fontName;

    ColorEntry m_colorDef;
    bool m_colorSeen = false;

    // The picture being read.
    int m_pictDepth = 0;
    int m_pictKind = -1;
    int m_pictNibble = -1;
    int m_picWGoal = 0, m_picHGoal = 0, m_picScaleX = 100, m_picScaleY = 100;
    QByteArray m_pictData;

    std::string m_bytes; // \'hh and multi-byte text waiting to be decoded
    char16_t m_pendingHigh = 0;
    bool m_pageBreakPending = false; // a \page waits for the next paragraph
    // The rows \trowd and \cellx describe, one for each table depth; the
    // one they describe now.
    std::array<RtfRowFormat, RtfParaFormat::MaxTableDepth> m_rows;
    int m_rowDepth = 1;
    QRgb m_cellShading = 0;          // \clcbpat of the cell whose \cellx comes next
    int m_pnLists = 0;               // old-style lists so far; each run of \pn paragraphs is one
    bool m_lastWasPn = false;
    PnState m_pn;                    // the {\pn} group being read
    RtfParaFormat m_startFormat;     // what startParagraph() told the sink
    QString m_pnBefore, m_pnAfter;   // its text before and after the number
    int m_footnotes = 0;
    bool m_footnoteMarked = false; // a \chftn is waiting for its note

    QString m_run;
    RtfCharFormat m_runFormat;
    bool m_formatDirty = true;

    QDateTime m_now; // when fields without a stored result are evaluated

    // Lists: their definitions and \lsN -> \listid.
    std::vector<ListDef> m_lists;
    QHash<int, int> m_listIds;   // \lsN -> \listid
    QHash<int, int> m_listIndex; // \listid -> index in m_lists
    int m_overrideListId = -1;
    int m_overrideLs = -1;
    bool m_inListLevel = false;
    bool m_paraStarted = false; // the current paragraph has content (or its label)
    QString m_listText;         // the stored label of the current paragraph

    std::vector<FieldState> m_fields;
};

RtfReadResult Interpreter::run()
{
    RtfReadResult result;
    m_stack.reserve(64);
    m_stack.emplace_back();
    m_run.reserve(4096);

    RtfToken t = m_tok.next();
    if (t.kind != RtfToken::GroupStart) {
        result.error = QStringLiteral("not an RTF document: it does not start with \"{\\rtf\"");
        result.errorOffset = t.offset;
        return result;
    }
    t = m_tok.next();
    if (t.kind != RtfToken::ControlWord || t.text != "rtf") {
        result.error = QStringLiteral("not an RTF document: it does not start with \"{\\rtf\"");
        result.errorOffset = t.offset;
        return result;
    }

    bool closed = false;
    for (t = m_tok.next(); t.kind != RtfToken::End; t = m_tok.next()) {
        if (m_overflow > 0) {
            // Inside groups nested too deep: only braces and \bin matter.
            if (t.kind == RtfToken::GroupStart) {
                if (m_overflow < INT_MAX)
                    ++m_overflow;
            } else if (t.kind == RtfToken::GroupEnd) {
                --m_overflow;
            } else if (t.kind == RtfToken::ControlWord && t.text == "bin" && t.hasParam) {
                m_tok.takeBinary(t.param);
            }
            continue;
        }
        const bool wasJustOpened = m_justOpened;
        m_justOpened = false;
        switch (t.kind) {
        case RtfToken::GroupStart:
            groupStart();
            break;
        case RtfToken::GroupEnd:
            if (!groupEnd())
                closed = true;
            break;
        case RtfToken::ControlWord:
            controlWord(t);
            break;
        case RtfToken::ControlSymbol:
            if (t.symbol == '*' && wasJustOpened) {
                m_ignorable = true;
                m_justOpened = true;
                break;
            }
            controlSymbol(t.symbol);
            break;
        case RtfToken::Text:
            text(t.text);
            break;
        case RtfToken::HexByte:
            hexByte(static_cast<unsigned char>(t.param));
            break;
        case RtfToken::End:
            break;
        }
        if (t.kind != RtfToken::ControlWord && !m_justOpened)
            m_ignorable = false;
        if (closed)
            break;
    }

    if (!closed) {
        result.truncated = true;
        qCDebug(lcRtfReader) << "input ended inside" << m_stack.size() << "open groups";
        if (m_pictDepth > 0)
            finishPicture();
    }
    flushBytes();
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        appendToTarget(0xFFFD);
    }
    flushRun();
    m_sink.finish(m_stack.empty() ? RtfParaFormat() : top().para);
    result.ok = true;
    return result;
}

void Interpreter::groupStart()
{
    flushBytes();
    m_ucSkip = 0;
    if (int(m_stack.size()) >= RtfReader::MaxDepth) {
        qCDebug(lcRtfReader) << "groups nested deeper than" << RtfReader::MaxDepth << "skipped";
        m_overflow = 1;
        return;
    }
    m_stack.push_back(m_stack.back());
    m_justOpened = true;
}

bool Interpreter::groupEnd()
{
    flushBytes();
    m_ucSkip = 0;
    if (m_stack.size() <= 1)
        return false;
    const Dest closing = top().dest;
    m_stack.pop_back();
    if (closing == Dest::FontTable && m_fontActive)
        finishFont();
    if (closing == Dest::Pict && int(m_stack.size()) < m_pictDepth)
        finishPicture();
    m_formatDirty = true;
    if (closing == Dest::Pn && top().dest == Dest::Normal) {
        // The numbering holds for the paragraph the group is in.
        RtfParaFormat &para = top().para;
        para.listStyle = m_pn.style;
        para.listLevel = m_pn.level;
        para.listStart = m_pn.start;
        para.list = m_pn.style == RtfParaFormat::NoList ? 0 : -1; // numbered when the paragraph starts
        para.listPrefix = m_pn.style == RtfParaFormat::Bullet ? QString() : m_pnBefore;
        para.listSuffix = m_pn.style == RtfParaFormat::Bullet ? QString() : m_pnAfter;
    }
    if (closing == Dest::ListText && top().dest == Dest::Normal && m_paraStarted) {
        // A stored label after the paragraph's text began: it stays where the
        // writer put it unless the paragraph is an item of a list we draw.
        if (m_startFormat.listStyle == RtfParaFormat::NoList)
            for (QChar c : std::as_const(m_listText))
                appendToTarget(c.unicode());
        m_listText.clear();
    }
    while (!m_fields.empty() && m_stack.size() < m_fields.back().depth)
        finishField();
    return true;
}

void Interpreter::controlWord(const RtfToken &t)
{
    const Keyword *k = findKeyword(t.text);
    if (m_ignorable) {
        m_ignorable = false;
        if (!k || !isDestination(k->kw)) {
            flushBytes();
            top().dest = Dest::Skip;
            return;
        }
    }
    if (k && k->kw == Kw::Bin) {
        // The data is skipped by count even inside fallback text or skipped groups.
        flushBytes();
        const std::string_view data = m_tok.takeBinary(t.hasParam ? t.param : 0);
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (top().dest == Dest::Pict && m_pictKind >= 0)
            m_pictData.append(data.data(), qsizetype(data.size()));
        return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (!k)
        return;
    const Dest dest = top().dest;
    if (dest == Dest::Skip)
        return;
    if (k->kw != Kw::U)
        flushBytes();
    if (isDestination(k->kw)) {
        if (dest == Dest::Normal)
            setDestination(k->kw);
        else if (dest == Dest::Pn && (k->kw == Kw::PnBefore || k->kw == Kw::PnAfter))
            top().dest = k->kw == Kw::PnBefore ? Dest::PnBefore : Dest::PnAfter;
        else
            top().dest = Dest::Skip;
        return;
    }
    applyKeyword(*k, t);
}

void Interpreter::setDestination(Kw kw)
{
    switch (kw) {
    case Kw::DestNormal:
        break;
    case Kw::FontTable:
        top().dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        top().dest = Dest::ColorTable;
        m_colorSeen = false;
        m_colorDef = {};
        break;
    case Kw::ListTable:
        top().dest = Dest::ListTable;
        break;
    case Kw::ListOverrideTable:
        top().dest = Dest::ListOverrideTable;
        m_overrideListId = m_overrideLs = -1;
        break;
    case Kw::ListText:
        top().dest = Dest::ListText;
        m_listText.clear();
        break;
    case Kw::Field:
        // One field per group: "{\field\field..." is one field, which keeps
        // the stack of open fields within the group nesting limit.
        if (m_fields.empty() || m_fields.back().depth != m_stack.size())
            m_fields.push_back({m_stack.size(), QString(), false});
        break;
    case Kw::FieldInst:
        if (!m_fields.empty() && m_fields.back().depth + 1 == m_stack.size())
            top().dest = Dest::FieldInst;
        else
            top().dest = Dest::Skip;
        break;
    case Kw::FieldResult:
        if (!m_fields.empty())
            m_fields.back().hasResult = true;
        break;
    case Kw::Footnote:
        // The note's text is not part of the page; its reference mark is. A
        // writer that leaves out the \chftn before the note still gets one.
        if (!m_footnoteMarked) {
            ++m_footnotes;
            for (QChar c : QString::number(m_footnotes))
                appendToTarget(c.unicode());
        }
        m_footnoteMarked = false;
        top().dest = Dest::Skip;
        break;
    case Kw::NestTableProps:
        // A nested table's row definition and its \nestrow: words, no text.
        top().nestTableProps = true;
        break;
    case Kw::Pn:
        top().dest = Dest::Pn;
        m_pn = PnState();
        m_pnBefore.clear();
        m_pnAfter.clear();
        break;
    case Kw::Pict:
        top().dest = Dest::Pict;
        m_pictDepth = int(m_stack.size());
        m_pictKind = -1;
        m_pictNibble = -1;
        m_picWGoal = m_picHGoal = 0;
        m_picScaleX = m_picScaleY = 100;
        m_pictData.clear();
        break;
    default:
        top().dest = Dest::Skip;
        break;
    }
}

void Interpreter::applyKeyword(const Keyword &k, const RtfToken &t)
{
    GroupState &s = top();
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;
    const Dest dest = s.dest;

    if (dest == Dest::ListTable || dest == Dest::ListOverrideTable) {
        applyListWord(k, t);
        return;
    }
    if (dest == Dest::Pn) {
        applyPnWord(k, t);
        return;
    }

    // Words that mean something in the font table, colour table and picture.
    if (dest == Dest::FontTable) {
        switch (k.kw) {
        case Kw::Font:
            finishFont();
            m_fontActive = true;
            m_fontNumber = p;
            m_fontCharset = -1;
            m_fontCpg = 0;
            m_fontName.clear();
            return;
        case Kw::Charset:
            m_fontCharset = p;
            return;
        case Kw::Cpg:
            m_fontCpg = p;
            return;
        case Kw::Uc:
            s.uc = static_cast<unsigned char>(std::clamp(p, 0, MaxUc));
            return;
        case Kw::U:
            break;
        default:
            return;
        }
    } else if (dest == Dest::ColorTable) {
        const int v = std::clamp(p, 0, 255);
        switch (k.kw) {
        case Kw::Red:
            m_colorDef.rgb = qRgb(v, qGreen(m_colorDef.rgb), qBlue(m_colorDef.rgb));
            m_colorSeen = true;
            break;
        case Kw::Green:
            m_colorDef.rgb = qRgb(qRed(m_colorDef.rgb), v, qBlue(m_colorDef.rgb));
            m_colorSeen = true;
            break;
        case Kw::Blue:
            m_colorDef.rgb = qRgb(qRed(m_colorDef.rgb), qGreen(m_colorDef.rgb), v);
            m_colorSeen = true;
            break;
        default:
            break;
        }
        return;
    } else if (dest == Dest::Pict) {
        switch (k.kw) {
        case Kw::PngBlip:
            m_pictKind = RtfPicture::Png;
            break;
        case Kw::JpegBlip:
            m_pictKind = RtfPicture::Jpeg;
            break;
        case Kw::PicWGoal:
            m_picWGoal = std::clamp(p, 0, 31680 * 4);
            break;
        case Kw::PicHGoal:
            m_picHGoal = std::clamp(p, 0, 31680 * 4);
            break;
        case Kw::PicScaleX:
            m_picScaleX = std::clamp(p, 1, 1000);
            break;
        case Kw::PicScaleY:
            m_picScaleY = std::clamp(p, 1, 1000);
            break;
        default:
            break;
        }
        return;
    }

    switch (k.kw) {
    case Kw::Ansi:
        m_docCodePage = 1252;
        m_cachedFont = INT_MIN;
        break;
    case Kw::Mac:
        m_docCodePage = 10000;
        m_cachedFont = INT_MIN;
        break;
    case Kw::Pc:
        m_docCodePage = 437;
        m_cachedFont = INT_MIN;
        break;
    case Kw::Pca:
        m_docCodePage = 850;
        m_cachedFont = INT_MIN;
        break;
    case Kw::AnsiCpg:
        if (p > 0)
            m_docCodePage = p;
        m_cachedFont = INT_MIN;
        break;
    case Kw::Deff:
        m_defaultFont = p;
        m_cachedFont = INT_MIN;
        m_formatDirty = true;
        break;
    case Kw::Font:
        s.chr.font = p;
        m_formatDirty = true;
        break;
    case Kw::FontSize:
        s.chr.halfPoints = t.hasParam ? std::clamp(p, 1, MaxHalfPoints) : 24;
        m_formatDirty = true;
        break;
    case Kw::Bold:
        s.chr.bold = on;
        m_formatDirty = true;
        break;
    case Kw::Italic:
        s.chr.italic = on;
        m_formatDirty = true;
        break;
    case Kw::Underline:
        s.chr.underline = on;
        m_formatDirty = true;
        break;
    case Kw::UnderlineNone:
        s.chr.underline = false;
        m_formatDirty = true;
        break;
    case Kw::Strike:
        s.chr.strike = on;
        m_formatDirty = true;
        break;
    case Kw::Color:
        s.chr.color = t.hasParam ? std::max(p, 0) : -1;
        m_formatDirty = true;
        break;
    case Kw::Background:
        s.chr.background = std::max(p, 0);
        m_formatDirty = true;
        break;
    case Kw::Plain:
        s.chr = CharState();
        m_formatDirty = true;
        break;
    case Kw::Pard:
        s.para = RtfParaFormat();
        s.list = 0;
        s.listLevel = 0;
        break;
    case Kw::InTable:
        s.para.inTable = true;
        break;
    case Kw::PageBreakBefore:
        s.para.pageBreakBefore = on;
        break;
    case Kw::RowDefaults: {
        // A row's paragraphs follow its definition; some writers leave out
        // their \intbl. A nested table's row is defined in \nesttableprops,
        // after its cells.
        const int depth = s.nestTableProps ? std::clamp(s.para.tableDepth, 2, RtfParaFormat::MaxTableDepth) : 1;
        m_rowDepth = depth;
        row() = RtfRowFormat();
        row().depth = depth;
        m_cellShading = 0;
        s.para.inTable = true;
        break;
    }
    case Kw::CellX:
        if (row().cellRight.size() < size_t(MaxTableColumns)) {
            row().cellRight.push_back(std::clamp(p, -31680 * 4, 31680 * 4));
            row().cellBackground.push_back(m_cellShading);
        }
        m_cellShading = 0;
        break;
    case Kw::Itap:
        s.para.tableDepth = std::clamp(p, 0, RtfParaFormat::MaxTableDepth + 1);
        if (s.para.tableDepth > 0)
            s.para.inTable = true;
        break;
    case Kw::CellShading:
        m_cellShading = p > 0 && size_t(p) < m_colors.size() && m_colors[size_t(p)].valid
            ? (m_colors[size_t(p)].rgb | 0xff000000u)
            : 0;
        break;
    case Kw::CellBorder:
        row().borders = true;
        break;
    case Kw::Page:
        // A page break comes before the next paragraph; one in the middle of
        // a paragraph ends it there.
        if (dest == Dest::Normal) {
            if (m_paraStarted)
                endParagraph();
            m_pageBreakPending = true;
        }
        break;
    case Kw::Row:
        if (dest == Dest::Normal) {
            if (m_paraStarted)
                endCell(1);
            flushRun();
            m_rows[0].depth = 1;
            m_sink.endRow(m_rows[0]);
        }
        break;
    case Kw::NestRow:
        if (dest == Dest::Normal) {
            const int depth = s.para.tableDepth;
            if (depth < 2 || depth > RtfParaFormat::MaxTableDepth) {
                // A nested row too deep to keep, or no nested row at all:
                // its cells went on as paragraphs.
                if (m_paraStarted)
                    endParagraph();
                break;
            }
            if (m_paraStarted)
                endCell(depth);
            flushRun();
            RtfRowFormat &r = m_rows[size_t(depth - 1)];
            r.depth = depth;
            m_sink.endRow(r);
        }
        break;
    case Kw::NestCell:
        if (dest == Dest::Normal) {
            const int depth = s.para.tableDepth;
            if (depth < 2 || depth > RtfParaFormat::MaxTableDepth)
                endParagraph(); // cells nested too deep join their deepest kept cell as paragraphs
            else
                endCell(depth);
        }
        break;
    case Kw::Ls:
        s.list = std::max(p, 0);
        break;
    case Kw::Ilvl:
        s.listLevel = static_cast<unsigned char>(std::clamp(p, 0, MaxListLevels - 1));
        break;
    case Kw::List:
    case Kw::ListLevel:
    case Kw::ListOverride:
    case Kw::LevelText:
    case Kw::LevelNumbers:
        // Parts of a list table outside one: nothing of them is text.
        s.dest = Dest::Skip;
        break;
    case Kw::Par:
        if (dest == Dest::Normal)
            endParagraph();
        break;
    case Kw::Line:
        if (dest == Dest::Normal)
            appendToTarget(QChar::LineSeparator);
        break;
    case Kw::Cell:
        if (dest == Dest::Normal)
            endCell(1);
        break;
    case Kw::Char:
        appendToTarget(k.ch);
        break;
    case Kw::FootnoteMark:
        if (dest == Dest::Normal) {
            ++m_footnotes;
            for (QChar c : QString::number(m_footnotes))
                appendToTarget(c.unicode());
            m_footnoteMarked = true;
        }
        break;
    case Kw::AlignLeft:
        s.para.alignment = RtfParaFormat::Left;
        break;
    case Kw::AlignCenter:
        s.para.alignment = RtfParaFormat::Center;
        break;
    case Kw::AlignRight:
        s.para.alignment = RtfParaFormat::Right;
        break;
    case Kw::AlignJustify:
        s.para.alignment = RtfParaFormat::Justify;
        break;
    case Kw::LeftIndent:
        s.para.leftIndent = std::clamp(p, -31680, 31680);
        break;
    case Kw::RightIndent:
        s.para.rightIndent = std::clamp(p, -31680, 31680);
        break;
    case Kw::FirstIndent:
        s.para.firstIndent = std::clamp(p, -31680, 31680);
        break;
    case Kw::Uc:
        s.uc = static_cast<unsigned char>(std::clamp(p, 0, MaxUc));
        break;
    case Kw::U: {
        flushBytes();
        // RTF writes code units above 32767 as negative numbers; a few
        // writers give a whole code point instead.
        long long v = p;
        if (v < 0)
            v += 65536;
        if (v < 0)
            v = 0xFFFD;
        if (v > 0xFFFF && v <= 0x10FFFF) {
            appendUnit(QChar::highSurrogate(char32_t(v)));
            appendUnit(QChar::lowSurrogate(char32_t(v)));
        } else {
            appendUnit(v > 0xFFFF ? char16_t(0xFFFD) : char16_t(v));
        }
        m_ucSkip = s.uc;
        break;
    }
    default:
        break;
    }
}

void Interpreter::controlSymbol(char symbol)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const Dest dest = top().dest;
    if (dest == Dest::Skip || dest == Dest::Pict || dest == Dest::ColorTable
        || dest == Dest::ListTable || dest == Dest::ListOverrideTable || dest == Dest::Pn)
        return;
    flushBytes();
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendToTarget(char16_t(symbol));
        break;
    case '~':
        appendToTarget(u'\u00A0');
        break;
    case '-':
        appendToTarget(u'\u00AD');
        break;
    case '_':
        appendToTarget(u'\u2011');
        break;
    case '\r':
    case '\n':
        if (dest == Dest::Normal)
            endParagraph();
        break;
    case '\t':
        appendToTarget(u'\t');
        break;
    default:
        break;
    }
}

void Interpreter::text(std::string_view bytes)
{
    if (m_ucSkip > 0) {
        const size_t n = std::min(size_t(m_ucSkip), bytes.size());
        m_ucSkip -= int(n);
        bytes.remove_prefix(n);
        if (bytes.empty())
            return;
    }
    switch (top().dest) {
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
    case Dest::Pn:
        return;
    case Dest::LevelText:
    case Dest::LevelNumbers:
    case Dest::ListText:
    case Dest::FieldInst:
    case Dest::PnBefore:
    case Dest::PnAfter:
        m_bytes.append(bytes); // decoded into target() by flushBytes()
        return;
    case Dest::Pict:
        pictureText(bytes);
        return;
    case Dest::ColorTable:
        for (char c : bytes) {
            if (c == ';') {
                m_colorDef.valid = m_colorSeen;
                m_colors.push_back(m_colorDef);
                m_colorDef = {};
                m_colorSeen = false;
            }
        }
        return;
    case Dest::FontTable:
        while (!bytes.empty()) {
            const size_t semi = bytes.find(';');
            const std::string_view part = bytes.substr(0, semi);
            m_bytes.append(part);
            if (semi == std::string_view::npos)
                break;
            finishFont();
            bytes.remove_prefix(semi + 1);
        }
        return;
    case Dest::Normal:
        break;
    }

    const int cp = codePage();
    if (CodePage::isMultiByte(cp)) {
        m_bytes.append(bytes);
        return;
    }
    flushBytes();
    beginDocumentText();
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        m_run.append(QChar(0xFFFD));
    }
    decode(cp, bytes.data(), bytes.size(), m_run);
}

// CodePage::decode, with the table of the last single-byte code page kept at
// hand and plain ASCII copied in one go: text runs are the bulk of a file.
void Interpreter::decode(int cp, const char *bytes, size_t size, QString &out)
{
    if (CodePage::isMultiByte(cp)) {
        CodePage::decode(cp, bytes, size, out);
        return;
    }
    if (cp != m_tableCodePage) {
        m_tableCodePage = cp;
        m_table = CodePage::singleByteTable(cp);
        if (!m_table)
            m_table = CodePage::singleByteTable(1252);
    }
    bool ascii = cp != CodePage::Symbol;
    for (size_t i = 0; ascii && i < size; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) {
        out.append(QLatin1StringView(bytes, qsizetype(size)));
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + qsizetype(size));
    QChar *dst = out.data() + start;
    for (size_t i = 0; i < size; ++i)
        dst[i] = QChar((*m_table)[static_cast<unsigned char>(bytes[i])]);
}

void Interpreter::hexByte(unsigned char byte)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    switch (top().dest) {
    case Dest::Normal:
    case Dest::FontTable:
    case Dest::LevelText:
    case Dest::LevelNumbers:
    case Dest::ListText:
    case Dest::FieldInst:
    case Dest::PnBefore:
    case Dest::PnAfter:
        m_bytes.push_back(char(byte));
        break;
    default:
        break;
    }
}

void Interpreter::pictureText(std::string_view bytes)
{
    if (m_pictKind < 0)
        return;
    for (char c : bytes) {
        const int v = hexDigitValue(static_cast<unsigned char>(c));
        if (v < 0)
            continue;
        if (m_pictNibble < 0) {
            m_pictNibble = v;
        } else {
            m_pictData.append(char(m_pictNibble * 16 + v));
            m_pictNibble = -1;
        }
    }
}

int Interpreter::codePage()
{
    if (top().dest == Dest::FontTable) {
        if (m_fontCpg > 0)
            return m_fontCpg;
        const int cp = m_fontCharset >= 0 ? CodePage::fromCharset(m_fontCharset) : 0;
        return cp ? cp : m_docCodePage;
    }
    const int font = top().chr.font < 0 ? m_defaultFont : top().chr.font;
    if (font != m_cachedFont) {
        m_cachedFont = font;
        const auto it = m_fonts.constFind(font);
        m_cachedCodePage = (it != m_fonts.cend() && it->codePage) ? it->codePage : m_docCodePage;
    }
    return m_cachedCodePage;
}

QString *Interpreter::target()
{
    switch (top().dest) {
    case Dest::Normal:
        beginDocumentText();
        return &m_run;
    case Dest::FontTable:
        return &m_fontName;
    case Dest::LevelText:
    case Dest::LevelNumbers:
        if (ListLevelDef *level = currentLevel())
            return top().dest == Dest::LevelText ? &level->text : &level->numbers;
        return nullptr;
    case Dest::ListText:
        return &m_listText;
    case Dest::PnBefore:
        return &m_pnBefore;
    case Dest::PnAfter:
        return &m_pnAfter;
    case Dest::FieldInst:
        return m_fields.empty() ? nullptr : &m_fields.back().instruction;
    default:
        return nullptr;
    }
}

void Interpreter::flushBytes()
{
    if (m_bytes.empty())
        return;
    QString *out = target();
    if (out) {
        if (m_pendingHigh) {
            m_pendingHigh = 0;
            out->append(QChar(0xFFFD));
        }
        decode(codePage(), m_bytes.data(), m_bytes.size(), *out);
    }
    m_bytes.clear();
}

// Called before anything goes into the document: the start of the paragraph
// and a change of character format come first.
void Interpreter::beginDocumentText()
{
    if (!m_paraStarted) {
        startParagraph();
        ensureFormat();
        emitListLabel();
        return;
    }
    ensureFormat();
}

// The paragraph's format as it starts: its list resolved and a page break
// that came before it taken along.
RtfParaFormat Interpreter::paraFormat()
{
    const GroupState &s = top();
    RtfParaFormat f = s.para;
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        f.pageBreakBefore = true;
    }
    const bool pn = f.list == -1;
    if (const ListDef *list = listOf(s.list); list && s.listLevel < list->levels.size()) {
        const ListLevelDef &def = list->levels[s.listLevel];
        f.list = int(list - m_lists.data()) + 1; // the overrides of one list count on together
        f.listLevel = s.listLevel;
        f.listStart = def.startAt;
        f.listStyle = listStyleOf(def.format);
        f.listPrefix.clear();
        f.listSuffix.clear();
        // A numbered level whose label has no number ("•" as the whole text)
        // shows the same mark on every item: a bullet.
        if (f.listStyle != RtfParaFormat::Bullet && f.listStyle != RtfParaFormat::NoList
            && !labelAround(def, f.listPrefix, f.listSuffix)) {
            f.listStyle = RtfParaFormat::Bullet;
            f.listPrefix = def.text.mid(1, 1); // the mark, which picks the bullet's shape
            f.listSuffix.clear();
        }
    } else if (pn) {
        if (!m_lastWasPn)
            ++m_pnLists;
        f.list = -std::min(m_pnLists, 1 << 30);
    }
    if (f.listStyle == RtfParaFormat::NoList)
        f.list = 0;
    m_lastWasPn = pn;
    return f;
}

void Interpreter::startParagraph()
{
    flushRun();
    m_paraStarted = true;
    m_startFormat = paraFormat();
    m_sink.startParagraph(m_startFormat);
}

// The format a paragraph ends with: its own, with what was decided as it started.
static RtfParaFormat endFormat(RtfParaFormat f, const RtfParaFormat &start)
{
    f.pageBreakBefore = start.pageBreakBefore;
    f.inTable = start.inTable;
    f.tableDepth = start.tableDepth;
    f.listStyle = start.listStyle;
    f.listLevel = start.listLevel;
    f.list = start.list;
    f.listStart = start.listStart;
    f.listPrefix = start.listPrefix;
    f.listSuffix = start.listSuffix;
    return f;
}

void Interpreter::endCell(int depth)
{
    flushBytes();
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        appendToTarget(0xFFFD);
    }
    if (!m_paraStarted) {
        top().para.inTable = true; // a writer that leaves out \intbl still means a cell
        beginDocumentText();
    }
    flushRun();
    RtfParaFormat f = endFormat(top().para, m_startFormat);
    f.inTable = true;
    f.tableDepth = depth;
    m_sink.endCell(f);
    m_paraStarted = false;
    m_listText.clear();
}

// Pairs the halves of characters beyond U+FFFF that \u writes one at a time;
// a half without its partner becomes U+FFFD.
void Interpreter::appendUnit(char16_t unit)
{
    QString *out = target();
    if (!out)
        return;
    if (m_pendingHigh) {
        const char16_t high = m_pendingHigh;
        m_pendingHigh = 0;
        if (QChar::isLowSurrogate(unit)) {
            out->append(QChar(high));
            out->append(QChar(unit));
            return;
        }
        out->append(QChar(0xFFFD));
    }
    if (QChar::isHighSurrogate(unit))
        m_pendingHigh = unit;
    else if (QChar::isLowSurrogate(unit))
        out->append(QChar(0xFFFD));
    else
        out->append(QChar(unit));
}

void Interpreter::appendToTarget(char16_t c)
{
    QString *out = target();
    if (!out)
        return;
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        out->append(QChar(0xFFFD));
    }
    out->append(QChar(c));
}

RtfCharFormat Interpreter::resolveFormat() const
{
    const CharState &c = m_stack.back().chr;
    RtfCharFormat f;
    const auto font = m_fonts.constFind(c.font < 0 ? m_defaultFont : c.font);
    if (font != m_fonts.cend())
        f.family = font->name;
    f.halfPoints = c.halfPoints;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strike = c.strike;
    if (c.color >= 0 && size_t(c.color) < m_colors.size() && m_colors[c.color].valid) {
        f.hasColor = true;
        f.color = m_colors[c.color].rgb;
    }
    if (c.background > 0 && size_t(c.background) < m_colors.size() && m_colors[c.background].valid) {
        f.hasBackground = true;
        f.background = m_colors[c.background].rgb;
    }
    return f;
}

void Interpreter::ensureFormat()
{
    if (!m_formatDirty)
        return;
    m_formatDirty = false;
    RtfCharFormat f = resolveFormat();
    if (f == m_runFormat)
        return;
    flushRun();
    m_runFormat = std::move(f);
}

void Interpreter::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_sink.text(m_run, m_runFormat);
    m_run.resize(0);
}

void Interpreter::endParagraph()
{
    flushBytes();
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        appendToTarget(0xFFFD);
    }
    if (!m_paraStarted)
        beginDocumentText(); // an empty paragraph, or one with only a stored label
    flushRun();
    m_sink.endParagraph(endFormat(top().para, m_startFormat));
    m_paraStarted = false;
    m_listText.clear();
}

void Interpreter::finishFont()
{
    if (!m_fontActive)
        return;
    flushBytes();
    FontEntry entry;
    entry.name = m_fontName.trimmed();
    if (m_fontCpg > 0)
        entry.codePage = m_fontCpg;
    else if (m_fontCharset >= 0)
        entry.codePage = CodePage::fromCharset(m_fontCharset);
    else if (entry.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        entry.codePage = CodePage::Symbol; // old writers name the font but not its charset
    m_fonts.insert(m_fontNumber, entry);
    m_fontActive = false;
    m_fontName.clear();
    m_cachedFont = INT_MIN;
    m_formatDirty = true;
}

void Interpreter::finishPicture()
{
    m_pictDepth = 0;
    if (m_pictKind < 0 || m_pictData.isEmpty() || top().dest != Dest::Normal) {
        m_pictData.clear();
        return;
    }
    RtfPicture picture;
    picture.kind = RtfPicture::Kind(m_pictKind);
    picture.data = std::move(m_pictData);
    picture.widthTwips = int(qint64(m_picWGoal) * m_picScaleX / 100);
    picture.heightTwips = int(qint64(m_picHGoal) * m_picScaleY / 100);
    m_pictData = QByteArray();
    beginDocumentText();
    flushRun();
    m_sink.picture(picture);
}

void Interpreter::applyListWord(const Keyword &k, const RtfToken &t)
{
    const int p = t.param;
    const bool inTable = top().dest == Dest::ListTable;
    ListLevelDef *level = inTable ? currentLevel() : nullptr;
    switch (k.kw) {
    case Kw::List:
        if (inTable) {
            m_lists.emplace_back();
            m_inListLevel = false;
        }
        break;
    case Kw::ListLevel:
        m_inListLevel = inTable && !m_lists.empty() && m_lists.back().levels.size() < size_t(MaxListLevels);
        if (m_inListLevel)
            m_lists.back().levels.emplace_back();
        break;
    case Kw::LevelText:
    case Kw::LevelNumbers:
        if (!level) {
            top().dest = Dest::Skip;
            break;
        }
        (k.kw == Kw::LevelText ? level->text : level->numbers).clear();
        top().dest = k.kw == Kw::LevelText ? Dest::LevelText : Dest::LevelNumbers;
        break;
    case Kw::LevelNfc:
        if (level)
            level->format = p;
        break;
    case Kw::LevelStartAt:
        if (level)
            level->startAt = std::clamp(p, 0, 32767);
        break;
    case Kw::LevelFollow:
        if (level)
            level->follow = std::clamp(p, 0, 2);
        break;
    case Kw::ListId:
        if (inTable) {
            if (!m_lists.empty()) {
                m_lists.back().id = p;
                m_listIndex.insert(p, int(m_lists.size() - 1));
            }
        } else {
            m_overrideListId = p;
            if (m_overrideLs >= 0)
                m_listIds.insert(m_overrideLs, p);
        }
        break;
    case Kw::ListOverride:
        m_overrideListId = m_overrideLs = -1;
        break;
    case Kw::Ls:
        if (!inTable) {
            m_overrideLs = p;
            if (m_overrideListId >= 0)
                m_listIds.insert(p, m_overrideListId);
        }
        break;
    case Kw::Uc:
        top().uc = static_cast<unsigned char>(std::clamp(p, 0, MaxUc));
        break;
    default:
        break;
    }
}

void Interpreter::applyPnWord(const Keyword &k, const RtfToken &t)
{
    const int p = t.param;
    switch (k.kw) {
    case Kw::PnBullet:
        m_pn.style = RtfParaFormat::Bullet;
        break;
    case Kw::PnBody:
        if (m_pn.style == RtfParaFormat::NoList || m_pn.style == RtfParaFormat::Bullet)
            m_pn.style = RtfParaFormat::Decimal;
        break;
    case Kw::PnCont:
        m_pn.style = RtfParaFormat::NoList;
        break;
    case Kw::PnLevel:
        m_pn.level = static_cast<unsigned char>(std::clamp(p - 1, 0, MaxListLevels - 1));
        if (m_pn.style == RtfParaFormat::NoList)
            m_pn.style = RtfParaFormat::Decimal;
        break;
    case Kw::PnDecimal:
        m_pn.style = RtfParaFormat::Decimal;
        break;
    case Kw::PnUpperLetter:
        m_pn.style = RtfParaFormat::UpperAlpha;
        break;
    case Kw::PnLowerLetter:
        m_pn.style = RtfParaFormat::LowerAlpha;
        break;
    case Kw::PnUpperRoman:
        m_pn.style = RtfParaFormat::UpperRoman;
        break;
    case Kw::PnLowerRoman:
        m_pn.style = RtfParaFormat::LowerRoman;
        break;
    case Kw::PnStart:
        m_pn.start = std::clamp(p, 0, 32767);
        break;
    case Kw::Uc:
        top().uc = static_cast<unsigned char>(std::clamp(p, 0, MaxUc));
        break;
    default:
        break;
    }
}

ListLevelDef *Interpreter::currentLevel()
{
    if (!m_inListLevel || m_lists.empty() || m_lists.back().levels.empty())
        return nullptr;
    return &m_lists.back().levels.back();
}

// The list that \lsN names, if the file defines it.
const ListDef *Interpreter::listOf(int ls) const
{
    if (ls <= 0)
        return nullptr;
    const auto id = m_listIds.constFind(ls);
    if (id == m_listIds.cend())
        return nullptr;
    const auto index = m_listIndex.constFind(*id);
    return index == m_listIndex.cend() ? nullptr : &m_lists[size_t(*index)];
}

namespace {


// Word's picture of a date ("MMM d, yy", "h:mm AM/PM") as a QDateTime format.
QString qtDateFormat(QStringView picture)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QStringView rest = picture.mid(i);
        if (rest.startsWith(u"AM/PM") || rest.startsWith(u"A/P")) {
            out += QLatin1StringView("AP");
            i += rest.startsWith(u"AM/PM") ? 5 : 3;
            continue;
        }
        if (rest.startsWith(u"am/pm") || rest.startsWith(u"a/p")) {
            out += QLatin1StringView("ap");
            i += rest.startsWith(u"am/pm") ? 5 : 3;
            continue;
        }
        const QChar c = picture[i++];
        if (c == u'\'') {
            const qsizetype end = picture.indexOf(u'\'', i);
            const QStringView literal = picture.mid(i, end < 0 ? -1 : end - i);
            out += QLatin1Char('\'') + literal.toString() + QLatin1Char('\'');
            i = end < 0 ? picture.size() : end + 1;
        } else if (QStringView(u"dMyhHms").contains(c)) {
            out += c;
        } else if (c.isLetter()) {
            out += QLatin1Char('\'') + c + QLatin1Char('\''); // not a format letter for Qt either
        } else {
            out += c;
        }
    }
    return out;
}

// The text of a DATE or TIME field evaluated at `now`, or an empty string for
// other fields: those show only the result the file stores.
QString evaluateField(QStringView instruction, const QDateTime &now)
{
    instruction = instruction.trimmed();
    qsizetype nameEnd = 0;
    while (nameEnd < instruction.size() && instruction[nameEnd].isLetter())
        ++nameEnd;
    const QStringView name = instruction.left(nameEnd);
    const bool date = name.compare(u"DATE", Qt::CaseInsensitive) == 0;
    if (!date && name.compare(u"TIME", Qt::CaseInsensitive) != 0)
        return {};
    QString format = date ? QStringLiteral("M/d/yyyy") : QStringLiteral("h:mm AP");
    const qsizetype sw = instruction.indexOf(u"\\@");
    if (sw >= 0) {
        QStringView picture = instruction.mid(sw + 2).trimmed();
        if (picture.startsWith(u'"')) {
            picture = picture.mid(1);
            const qsizetype end = picture.indexOf(u'"');
            picture = picture.left(end < 0 ? picture.size() : end);
        } else {
            qsizetype end = 0;
            while (end < picture.size() && !picture[end].isSpace())
                ++end;
            picture = picture.left(end);
        }
        if (!picture.isEmpty())
            format = qtDateFormat(picture);
    }
    return QLocale::c().toString(now, format);
}

} // namespace

// Called as the first content of a paragraph goes out: an item of a list we
// know has its label drawn by the list; any other paragraph gets the label
// the writer stored with it (\listtext, \pntext), as text.
void Interpreter::emitListLabel()
{
    // The list draws its own label; the stored one is for readers without lists.
    if (m_startFormat.listStyle == RtfParaFormat::NoList)
        m_run += m_listText;
    m_listText.clear();
}

void Interpreter::finishField()
{
    const FieldState field = std::move(m_fields.back());
    m_fields.pop_back();
    if (field.hasResult || top().dest != Dest::Normal)
        return;
    // A field with no stored result: DATE and TIME show when the note was
    // read, as word processors show them.
    const QString text = evaluateField(field.instruction, m_now);
    for (QChar c : text)
        appendToTarget(c.unicode());
}

} // namespace

RtfReadResult RtfReader::read(QByteArrayView data, RtfSink &sink, const RtfReadOptions &options)
{
    Interpreter interpreter(data, sink, options.now.isValid() ? options.now : QDateTime::currentDateTime());
    return interpreter.run();
}

} // namespace notes::rtf
