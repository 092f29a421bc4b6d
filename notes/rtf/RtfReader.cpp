#include "notes/rtf/RtfReader.h"

#include "notes/CodePage.h"
#include "notes/rtf/RtfSink.h"
#include "notes/rtf/RtfTokenizer.h"

#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

Q_LOGGING_CATEGORY(lcRtfReader, "scrivlet.rtf.reader", QtWarningMsg)

namespace notes::rtf {

namespace {

// Where the text of a group goes.
enum class Dest : unsigned char { Normal, Skip, FontTable, ColorTable, Pict };

// What a control word does; one entry per word the reader knows.
enum class Kw : unsigned char {
    DestNormal, // a destination whose text is document text (field results, list text...)
    DestSkip,   // a destination whose content is not document text
    FontTable, ColorTable, Pict,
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
    {"field", Kw::DestNormal}, {"fldrslt", Kw::DestNormal}, {"result", Kw::DestNormal},
    {"shppict", Kw::DestNormal}, {"listtext", Kw::DestNormal}, {"pntext", Kw::DestNormal},
    {"upr", Kw::DestNormal}, {"ud", Kw::DestNormal}, {"shprslt", Kw::DestNormal},
    // Destinations that hold no document text.
    {"stylesheet", Kw::DestSkip}, {"info", Kw::DestSkip}, {"fldinst", Kw::DestSkip},
    {"header", Kw::DestSkip}, {"headerl", Kw::DestSkip}, {"headerr", Kw::DestSkip},
    {"headerf", Kw::DestSkip}, {"footer", Kw::DestSkip}, {"footerl", Kw::DestSkip},
    {"footerr", Kw::DestSkip}, {"footerf", Kw::DestSkip}, {"footnote", Kw::DestSkip},
    {"annotation", Kw::DestSkip}, {"atnid", Kw::DestSkip}, {"atnauthor", Kw::DestSkip},
    {"atndate", Kw::DestSkip}, {"atnref", Kw::DestSkip}, {"xe", Kw::DestSkip},
    {"tc", Kw::DestSkip}, {"txe", Kw::DestSkip}, {"rxe", Kw::DestSkip}, {"pn", Kw::DestSkip},
    {"pntxta", Kw::DestSkip}, {"pntxtb", Kw::DestSkip}, {"listtable", Kw::DestSkip},
    {"listoverridetable", Kw::DestSkip}, {"revtbl", Kw::DestSkip}, {"rsidtbl", Kw::DestSkip},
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
    {"background", Kw::DestSkip}, {"nesttableprops", Kw::DestSkip}, {"fontemb", Kw::DestSkip},
    {"fontfile", Kw::DestSkip}, {"wgrffmtfilter", Kw::DestSkip}, {"pnseclvl", Kw::DestSkip},
    {"list", Kw::DestSkip}, {"listlevel", Kw::DestSkip}, {"leveltext", Kw::DestSkip},
    {"levelnumbers", Kw::DestSkip}, {"listname", Kw::DestSkip}, {"listoverride", Kw::DestSkip},
    {"lfolevel", Kw::DestSkip}, {"nonesttables", Kw::DestSkip},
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
    {"pard", Kw::Pard}, {"par", Kw::Par}, {"sect", Kw::Par}, {"page", Kw::Par},
    {"row", Kw::Par}, {"nestrow", Kw::Par}, {"line", Kw::Line}, {"cell", Kw::Cell},
    {"nestcell", Kw::Cell}, {"ql", Kw::AlignLeft}, {"qc", Kw::AlignCenter},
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
        || kw == Kw::ColorTable || kw == Kw::Pict;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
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

struct GroupState
{
    CharState chr;
    RtfParaFormat para;
    Dest dest = Dest::Normal;
    unsigned char uc = 1; // fallback characters after \uN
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

constexpr int MaxUc = 64;
constexpr int MaxHalfPoints = 3276; // the largest size Word accepts

class Interpreter
{
public:
    Interpreter(QByteArrayView data, RtfSink &sink)
        : m_tok(data.data(), data.size()), m_sink(sink)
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
    bool m_cellPending = false;
    int m_footnotes = 0;

    QString m_run;
    RtfCharFormat m_runFormat;
    bool m_formatDirty = true;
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
        if (dest == Dest::Normal) {
            // The separator goes out only when more of the row follows, so a
            // row does not end in a tab.
            if (m_cellPending) {
                m_cellPending = false;
                appendToTarget(u'\t');
            }
            m_cellPending = true;
        }
        break;
    case Kw::Char:
        appendToTarget(k.ch);
        break;
    case Kw::FootnoteMark:
        if (dest == Dest::Normal) {
            ++m_footnotes;
            for (QChar c : QString::number(m_footnotes))
                appendToTarget(c.unicode());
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
    if (dest == Dest::Skip || dest == Dest::Pict || dest == Dest::ColorTable)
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
    const Dest dest = top().dest;
    if (dest == Dest::Normal || dest == Dest::FontTable)
        m_bytes.push_back(char(byte));
}

void Interpreter::pictureText(std::string_view bytes)
{
    if (m_pictKind < 0)
        return;
    for (char c : bytes) {
        const int v = hexDigit(c);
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

// Called before anything goes into the document: the pending cell separator
// and a change of character format come first.
void Interpreter::beginDocumentText()
{
    if (m_cellPending) {
        m_cellPending = false;
        ensureFormat();
        m_run.append(QLatin1Char('\t'));
    }
    ensureFormat();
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
    m_cellPending = false;
    flushRun();
    m_sink.endParagraph(top().para);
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
    if (m_cellPending) {
        beginDocumentText();
    }
    flushRun();
    m_sink.picture(picture);
}

} // namespace

RtfReadResult RtfReader::read(QByteArrayView data, RtfSink &sink)
{
    Interpreter interpreter(data, sink);
    return interpreter.run();
}

} // namespace notes::rtf
