#include "notes/rtf/RtfReader.h"

#include "notes/CodePage.h"
#include "notes/rtf/RtfColorTable.h"
#include "notes/rtf/RtfFields.h"
#include "notes/rtf/RtfFontTable.h"
#include "notes/rtf/RtfGroupState.h"
#include "notes/rtf/RtfKeywords.h"
#include "notes/rtf/RtfLists.h"
#include "notes/rtf/RtfPictureReader.h"
#include "notes/rtf/RtfSink.h"
#include "notes/rtf/RtfTokenizer.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

Q_LOGGING_CATEGORY(lcRtfReader, "scrivlet.rtf.reader", QtWarningMsg)

namespace notes::rtf {

namespace {

// Word's tables have at most 63 columns; further cells join the last one.
constexpr int MaxTableColumns = 63;

// Which of a word's meanings holds in each destination. No word is read in a
// skipped one.
constexpr auto s_scopeOf = [] {
    std::array<KeywordScope, size_t(Dest::PnAfter) + 1> a{};
    a.fill(InText);
    a[size_t(Dest::FontTable)] = InFontTable;
    a[size_t(Dest::ColorTable)] = InColorTable;
    a[size_t(Dest::Pict)] = InPicture;
    a[size_t(Dest::ListTable)] = InListTable;
    a[size_t(Dest::ListOverrideTable)] = InListOverrideTable;
    a[size_t(Dest::Pn)] = InPn;
    return a;
}();

// Whether a destination other than the document collects text (a list's
// label, a field's instruction...).
constexpr bool collectsText(Dest dest)
{
    return dest == Dest::LevelText || dest == Dest::LevelNumbers || dest == Dest::ListText
           || dest == Dest::FieldInst || dest == Dest::PnBefore || dest == Dest::PnAfter;
}

// The destination each destination word opens in document text; Normal:
// its text is document text.
constexpr auto s_opens = [] {
    std::array<Dest, size_t(DestWord::NestTableProps) + 1> a{};
    a.fill(Dest::Normal);
    a[size_t(DestWord::Skip)] = Dest::Skip;
    a[size_t(DestWord::FontTable)] = Dest::FontTable;
    a[size_t(DestWord::ColorTable)] = Dest::ColorTable;
    a[size_t(DestWord::Pict)] = Dest::Pict;
    a[size_t(DestWord::ListTable)] = Dest::ListTable;
    a[size_t(DestWord::ListOverrideTable)] = Dest::ListOverrideTable;
    a[size_t(DestWord::ListText)] = Dest::ListText;
    a[size_t(DestWord::FieldInst)] = Dest::FieldInst;
    a[size_t(DestWord::Footnote)] = Dest::Skip;
    a[size_t(DestWord::Pn)] = Dest::Pn;
    a[size_t(DestWord::PnBefore)] = Dest::Skip; // only inside {\pn}
    a[size_t(DestWord::PnAfter)] = Dest::Skip;
    return a;
}();

// The interpreter: the group state stack and the document it builds. The
// tables (fonts, colours, lists), pictures and fields keep their own state;
// the keyword table says what each control word does.
class Interpreter
{
public:
    Interpreter(QByteArrayView data, RtfSink &sink, const QDateTime &now)
        : m_tok(data.data(), data.size()), m_sink(sink), m_fields(now)
    {
        m_targets.fonts = &m_fonts;
        m_targets.colors = &m_colors;
        m_targets.picture = &m_picture;
        m_targets.lists = &m_lists;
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

    void setDestination(DestWord word);
    void specialWord(SpecialWord word, const RtfToken &t);

    int codePage();
    QString *target();
    void flushBytes();
    void flushPending();
    void appendUnit(char16_t unit);
    void appendToTarget(char16_t c);
    void appendText(const QString &text);
    void footnoteMark();
    void beginDocumentText();
    void ensureFormat();
    RtfCharFormat resolveFormat() const;
    void flushRun();
    void endParagraph();
    void finishFont();
    void finishPicture();
    void emitListLabel();
    void finishField();
    RtfParaFormat paraFormat();
    void startParagraph();
    void endCell(int depth);
    RtfRowFormat &row() { return m_rows[size_t(m_rowDepth - 1)]; }

    RtfTokenizer m_tok;
    RtfSink &m_sink;
    std::vector<GroupState> m_stack;
    int m_overflow = 0; // open groups beyond MaxDepth, skipped whole
    int m_ucSkip = 0;   // fallback characters still to skip
    bool m_justOpened = false;
    bool m_ignorable = false;

    RtfFontTable m_fonts;
    RtfTextDecoder m_decoder;
    RtfColorTable m_colors;
    RtfPictureReader m_picture;
    RtfLists m_lists;
    RtfFields m_fields;
    KeywordTargets m_targets; // the above, and the group a word stands in

    std::string m_bytes; // \'hh and multi-byte text waiting to be decoded
    char16_t m_pendingHigh = 0;
    bool m_pageBreakPending = false; // a \page waits for the next paragraph
    // The rows \trowd and \cellx describe, one for each table depth; the
    // one they describe now.
    std::array<RtfRowFormat, RtfParaFormat::MaxTableDepth> m_rows;
    int m_rowDepth = 1;
    QRgb m_cellShading = 0;      // \clcbpat of the cell whose \cellx comes next
    RtfParaFormat m_startFormat; // what startParagraph() told the sink
    int m_footnotes = 0;
    bool m_footnoteMarked = false; // a \chftn is waiting for its note

    QString m_run;
    RtfCharFormat m_runFormat;
    bool m_formatDirty = true;
    bool m_paraStarted = false; // the current paragraph has content (or its label)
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
        if (m_picture.depth() > 0)
            finishPicture();
    }
    flushPending();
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
    if (closing == Dest::FontTable && m_fonts.entry().active)
        finishFont();
    if (closing == Dest::Pict && int(m_stack.size()) < m_picture.depth())
        finishPicture();
    m_formatDirty = true;
    if (closing == Dest::Pn && top().dest == Dest::Normal)
        m_lists.applyPn(top().para); // the numbering holds for the paragraph the group is in
    if (closing == Dest::ListText && top().dest == Dest::Normal && m_paraStarted) {
        // A stored label after the paragraph's text began: it stays where the
        // writer put it unless the paragraph is an item of a list we draw.
        if (m_startFormat.listStyle == RtfParaFormat::NoList)
            appendText(m_lists.storedLabel());
        m_lists.storedLabel().clear();
    }
    while (m_fields.closedAt(m_stack.size()))
        finishField();
    return true;
}

void Interpreter::controlWord(const RtfToken &t)
{
    const Keyword *k = findKeyword(t.text);
    if (m_ignorable) {
        m_ignorable = false;
        if (!k || k->kind != KeywordKind::Destination) {
            flushBytes();
            top().dest = Dest::Skip;
            return;
        }
    }
    const bool special = k && k->kind == KeywordKind::Special;
    if (special && SpecialWord(k->code) == SpecialWord::Bin) {
        // The data is skipped by count even inside fallback text or skipped groups.
        flushBytes();
        const std::string_view data = m_tok.takeBinary(t.hasParam ? t.param : 0);
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (top().dest == Dest::Pict)
            m_picture.binary(data);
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
    if (!special || SpecialWord(k->code) != SpecialWord::U)
        flushBytes();
    if (k->kind == KeywordKind::Destination) {
        const DestWord word = DestWord(k->code);
        if (dest == Dest::Normal)
            setDestination(word);
        else if (dest == Dest::Pn && (word == DestWord::PnBefore || word == DestWord::PnAfter))
            top().dest = word == DestWord::PnBefore ? Dest::PnBefore : Dest::PnAfter;
        else
            top().dest = Dest::Skip;
        return;
    }
    k = keywordIn(k, s_scopeOf[size_t(dest)]);
    if (!k)
        return;
    switch (k->kind) {
    case KeywordKind::Toggle:
    case KeywordKind::Value:
    case KeywordKind::Flag:
        m_targets.group = &top();
        k->set(m_targets, keywordValue(*k, t.hasParam, t.param));
        if (k->charFormat)
            m_formatDirty = true;
        break;
    case KeywordKind::Symbol:
        appendToTarget(k->ch);
        break;
    case KeywordKind::Special:
        specialWord(SpecialWord(k->code), t);
        break;
    case KeywordKind::Destination:
        break;
    }
}

void Interpreter::setDestination(DestWord word)
{
    Dest opens = s_opens[size_t(word)];
    switch (word) {
    case DestWord::ColorTable:
        m_colors.begin();
        break;
    case DestWord::ListOverrideTable:
        m_lists.beginOverrides();
        break;
    case DestWord::ListText:
        m_lists.storedLabel().clear();
        break;
    case DestWord::Field:
        m_fields.open(m_stack.size());
        break;
    case DestWord::FieldInst:
        if (!m_fields.takesInstructionAt(m_stack.size()))
            opens = Dest::Skip;
        break;
    case DestWord::FieldResult:
        m_fields.resultFollows();
        break;
    case DestWord::Footnote:
        // The note's text is not part of the page; its reference mark is. A
        // writer that leaves out the \chftn before the note still gets one.
        if (!m_footnoteMarked)
            footnoteMark();
        m_footnoteMarked = false;
        break;
    case DestWord::NestTableProps:
        // A nested table's row definition and its \nestrow: words, no text.
        top().nestTableProps = true;
        break;
    case DestWord::Pn:
        m_lists.beginPn();
        break;
    case DestWord::Pict:
        m_picture.begin(int(m_stack.size()));
        break;
    default:
        break;
    }
    top().dest = opens;
}

// The words that do more than set a value.
void Interpreter::specialWord(SpecialWord word, const RtfToken &t)
{
    GroupState &s = top();
    const int p = t.param;
    const Dest dest = s.dest;

    switch (word) {
    case SpecialWord::Bin: // taken before any destination is asked
        break;
    case SpecialWord::FontEntry:
        finishFont();
        m_fonts.beginEntry(p);
        break;
    case SpecialWord::Plain:
        s.chr = CharState();
        m_formatDirty = true;
        break;
    case SpecialWord::Pard:
        s.para = RtfParaFormat();
        s.list = 0;
        s.listLevel = 0;
        break;
    case SpecialWord::RowDefaults: {
        // A row's paragraphs follow its definition; some writers leave out
        // their \intbl. A nested table's row is defined in \nesttableprops,
        // after its cells.
        const int depth = s.nestTableProps ? std::clamp(s.para.tableDepth, 2, RtfParaFormat::MaxTableDepth)
                                           : 1;
        m_rowDepth = depth;
        row() = RtfRowFormat();
        row().depth = depth;
        m_cellShading = 0;
        s.para.inTable = true;
        break;
    }
    case SpecialWord::CellX:
        if (row().cellRight.size() < size_t(MaxTableColumns)) {
            row().cellRight.push_back(std::clamp(p, -31680 * 4, 31680 * 4));
            row().cellBackground.push_back(m_cellShading);
        }
        m_cellShading = 0;
        break;
    case SpecialWord::CellShading: {
        QRgb rgb = 0;
        m_cellShading = p > 0 && m_colors.lookup(p, rgb) ? (rgb | 0xff000000u) : 0;
        break;
    }
    case SpecialWord::CellBorder:
        row().borders = true;
        break;
    case SpecialWord::Page:
        // A page break comes before the next paragraph; one in the middle of
        // a paragraph ends it there.
        if (dest == Dest::Normal) {
            if (m_paraStarted)
                endParagraph();
            m_pageBreakPending = true;
        }
        break;
    case SpecialWord::Row:
        if (dest == Dest::Normal) {
            if (m_paraStarted)
                endCell(1);
            flushRun();
            m_rows[0].depth = 1;
            m_sink.endRow(m_rows[0]);
        }
        break;
    case SpecialWord::NestRow:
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
    case SpecialWord::NestCell:
        if (dest == Dest::Normal) {
            const int depth = s.para.tableDepth;
            if (depth < 2 || depth > RtfParaFormat::MaxTableDepth)
                endParagraph(); // cells nested too deep join their deepest kept cell as paragraphs
            else
                endCell(depth);
        }
        break;
    case SpecialWord::Par:
        if (dest == Dest::Normal)
            endParagraph();
        break;
    case SpecialWord::Line:
        if (dest == Dest::Normal)
            appendToTarget(QChar::LineSeparator);
        break;
    case SpecialWord::Cell:
        if (dest == Dest::Normal)
            endCell(1);
        break;
    case SpecialWord::FootnoteMark:
        if (dest == Dest::Normal) {
            footnoteMark();
            m_footnoteMarked = true;
        }
        break;
    case SpecialWord::U: {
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
    case SpecialWord::ListOutside:
        // Parts of a list table outside one: nothing of them is text.
        s.dest = Dest::Skip;
        break;
    case SpecialWord::List:
        m_lists.beginList();
        break;
    case SpecialWord::ListLevel:
        m_lists.beginLevel(dest == Dest::ListTable);
        break;
    case SpecialWord::LevelText:
    case SpecialWord::LevelNumbers: {
        const bool numbers = word == SpecialWord::LevelNumbers;
        QString *text = dest == Dest::ListTable ? m_lists.levelText(numbers) : nullptr;
        if (!text) {
            s.dest = Dest::Skip;
            break;
        }
        text->clear();
        s.dest = numbers ? Dest::LevelNumbers : Dest::LevelText;
        break;
    }
    case SpecialWord::ListId:
        m_lists.setListId(p, dest == Dest::ListTable);
        break;
    case SpecialWord::ListOverride:
        m_lists.beginOverrides();
        break;
    case SpecialWord::OverrideLs:
        m_lists.setOverrideLs(p);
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
    if (dest == Dest::Skip || dest == Dest::Pict || dest == Dest::ColorTable || dest == Dest::ListTable
        || dest == Dest::ListOverrideTable || dest == Dest::Pn)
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
    const Dest dest = top().dest;
    if (collectsText(dest)) {
        m_bytes.append(bytes); // decoded into target() by flushBytes()
        return;
    }
    switch (dest) {
    case Dest::Pict:
        m_picture.hexText(bytes);
        return;
    case Dest::ColorTable:
        m_colors.text(bytes);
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
    default: // skipped, or words only (the list tables, {\pn})
        return;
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
    m_decoder.decode(cp, bytes.data(), bytes.size(), m_run);
}

void Interpreter::hexByte(unsigned char byte)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const Dest dest = top().dest;
    if (dest == Dest::Normal || dest == Dest::FontTable || collectsText(dest))
        m_bytes.push_back(char(byte));
}

int Interpreter::codePage()
{
    if (top().dest == Dest::FontTable)
        return m_fonts.entryCodePage();
    return m_fonts.codePageOf(top().chr.font);
}

QString *Interpreter::target()
{
    switch (top().dest) {
    case Dest::Normal:
        beginDocumentText();
        return &m_run;
    case Dest::FontTable:
        return &m_fonts.entry().name;
    case Dest::LevelText:
    case Dest::LevelNumbers:
        return m_lists.levelText(top().dest == Dest::LevelNumbers);
    case Dest::ListText:
        return &m_lists.storedLabel();
    case Dest::PnBefore:
        return &m_lists.pnBefore();
    case Dest::PnAfter:
        return &m_lists.pnAfter();
    case Dest::FieldInst:
        return m_fields.instruction();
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
        m_decoder.decode(codePage(), m_bytes.data(), m_bytes.size(), *out);
    }
    m_bytes.clear();
}

// Decodes what waits, and ends a surrogate half that waits for its partner.
void Interpreter::flushPending()
{
    flushBytes();
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        appendToTarget(0xFFFD);
    }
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
    m_lists.resolve(f, s.list, s.listLevel);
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
    flushPending();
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
    m_lists.storedLabel().clear();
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

void Interpreter::appendText(const QString &text)
{
    for (QChar c : text)
        appendToTarget(c.unicode());
}

// A footnote's reference mark: its number.
void Interpreter::footnoteMark()
{
    ++m_footnotes;
    appendText(QString::number(m_footnotes));
}

RtfCharFormat Interpreter::resolveFormat() const
{
    const CharState &c = m_stack.back().chr;
    RtfCharFormat f;
    if (const QString *family = m_fonts.familyOf(c.font))
        f.family = *family;
    f.halfPoints = c.halfPoints;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strike = c.strike;
    if (c.color >= 0 && m_colors.lookup(c.color, f.color))
        f.hasColor = true;
    if (c.background > 0 && m_colors.lookup(c.background, f.background))
        f.hasBackground = true;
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
    flushPending();
    if (!m_paraStarted)
        beginDocumentText(); // an empty paragraph, or one with only a stored label
    flushRun();
    m_sink.endParagraph(endFormat(top().para, m_startFormat));
    m_paraStarted = false;
    m_lists.storedLabel().clear();
}

void Interpreter::finishFont()
{
    if (!m_fonts.entry().active)
        return;
    flushBytes();
    m_fonts.finishEntry();
    m_formatDirty = true;
}

void Interpreter::finishPicture()
{
    const std::optional<RtfPicture> picture = m_picture.finish();
    if (!picture || top().dest != Dest::Normal)
        return;
    beginDocumentText();
    flushRun();
    m_sink.picture(*picture);
}

// Called as the first content of a paragraph goes out: an item of a list we
// know has its label drawn by the list; any other paragraph gets the label
// the writer stored with it (\listtext, \pntext), as text.
void Interpreter::emitListLabel()
{
    // The list draws its own label; the stored one is for readers without lists.
    if (m_startFormat.listStyle == RtfParaFormat::NoList)
        m_run += m_lists.storedLabel();
    m_lists.storedLabel().clear();
}

void Interpreter::finishField()
{
    // A field with no stored result: DATE and TIME show when the note was
    // read, as word processors show them.
    const QString text = m_fields.close();
    if (top().dest == Dest::Normal)
        appendText(text);
}

} // namespace

RtfReadResult RtfReader::read(QByteArrayView data, RtfSink &sink, const RtfReadOptions &options)
{
    Interpreter interpreter(data, sink, options.now.isValid() ? options.now : QDateTime::currentDateTime());
    return interpreter.run();
}

} // namespace notes::rtf
