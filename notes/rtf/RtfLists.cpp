#include "notes/rtf/RtfLists.h"

#include <algorithm>

namespace notes::rtf {

namespace {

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

} // namespace

void PnState::body()
{
    if (style == RtfParaFormat::NoList || style == RtfParaFormat::Bullet)
        style = RtfParaFormat::Decimal;
}

void PnState::setLevel(int oneBased)
{
    level = static_cast<unsigned char>(std::clamp(oneBased - 1, 0, MaxListLevels - 1));
    if (style == RtfParaFormat::NoList)
        style = RtfParaFormat::Decimal;
}

void RtfLists::beginOverrides()
{
    m_overrideListId = m_overrideLs = -1;
}

void RtfLists::beginList()
{
    m_lists.emplace_back();
    m_inListLevel = false;
}

void RtfLists::beginLevel(bool inListTable)
{
    m_inListLevel = inListTable && !m_lists.empty() && m_lists.back().levels.size() < size_t(MaxListLevels);
    if (m_inListLevel)
        m_lists.back().levels.emplace_back();
}

void RtfLists::setListId(int id, bool inListTable)
{
    if (inListTable) {
        if (!m_lists.empty()) {
            m_lists.back().id = id;
            m_listIndex.insert(id, int(m_lists.size() - 1));
        }
    } else {
        m_overrideListId = id;
        if (m_overrideLs >= 0)
            m_listIds.insert(m_overrideLs, id);
    }
}

void RtfLists::setOverrideLs(int ls)
{
    m_overrideLs = ls;
    if (m_overrideListId >= 0)
        m_listIds.insert(ls, m_overrideListId);
}

ListLevelDef *RtfLists::currentLevel()
{
    if (!m_inListLevel || m_lists.empty() || m_lists.back().levels.empty())
        return nullptr;
    return &m_lists.back().levels.back();
}

QString *RtfLists::levelText(bool numbers)
{
    ListLevelDef *level = currentLevel();
    if (!level)
        return nullptr;
    return numbers ? &level->numbers : &level->text;
}

void RtfLists::beginPn()
{
    m_pn = PnState();
    m_pnBefore.clear();
    m_pnAfter.clear();
}

void RtfLists::applyPn(RtfParaFormat &para) const
{
    para.listStyle = m_pn.style;
    para.listLevel = m_pn.level;
    para.listStart = m_pn.start;
    para.list = m_pn.style == RtfParaFormat::NoList ? 0 : -1; // numbered when the paragraph starts
    para.listPrefix = m_pn.style == RtfParaFormat::Bullet ? QString() : m_pnBefore;
    para.listSuffix = m_pn.style == RtfParaFormat::Bullet ? QString() : m_pnAfter;
}

void RtfLists::resolve(RtfParaFormat &f, int ls, unsigned char level)
{
    const bool pn = f.list == -1;
    if (const ListDef *list = listOf(ls); list && level < list->levels.size()) {
        const ListLevelDef &def = list->levels[level];
        f.list = int(list - m_lists.data()) + 1; // the overrides of one list count on together
        f.listLevel = level;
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
}

// The list that \lsN names, if the file defines it.
const ListDef *RtfLists::listOf(int ls) const
{
    if (ls <= 0)
        return nullptr;
    const auto id = m_listIds.constFind(ls);
    if (id == m_listIds.cend())
        return nullptr;
    const auto index = m_listIndex.constFind(*id);
    return index == m_listIndex.cend() ? nullptr : &m_lists[size_t(*index)];
}

} // namespace notes::rtf
