#pragma once

#include "notes/rtf/RtfFormat.h"

#include <QHash>
#include <QString>

#include <vector>

namespace notes::rtf {

// Word's lists have nine levels; more are ignored.
inline constexpr int MaxListLevels = 9;

// One level of a list definition.
struct ListLevelDef
{
    int format = 0; // \levelnfc: 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter...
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

// An old-style list paragraph's numbering, from its {\pn} group.
struct PnState
{
    RtfParaFormat::ListStyle style = RtfParaFormat::NoList;
    unsigned char level = 0;
    int start = 1;

    // \pnlvlbody: a numbered paragraph, in the style given or else in decimal.
    void body();
    // \pnlvlN (1-based): numbered at that level, in decimal unless a style was given.
    void setLevel(int oneBased);
};

// What the reader knows of lists: the definitions of \listtable and
// \listoverridetable, the old-style numbering of {\pn} groups, and the label
// the writer stored with the current paragraph (\listtext, \pntext).
class RtfLists
{
public:
    // Words of the list tables. `inListTable` tells the list table from the
    // override table, where some of them mean something else or nothing.
    void beginOverrides(); // \listoverridetable, and each \listoverride in it
    void beginList();      // \list in the list table
    void beginLevel(bool inListTable);
    void setListId(int id, bool inListTable);
    void setOverrideLs(int ls); // \lsN of an override
    // The level of the list table being read, if a \listlevel is open.
    ListLevelDef *currentLevel();
    // The \leveltext (or \levelnumbers) of the current level, or nullptr.
    QString *levelText(bool numbers);

    // {\pn}: an old-style list paragraph's numbering, with its text before
    // (\pntxtb) and after (\pntxta) the number.
    void beginPn();
    PnState &pn() { return m_pn; }
    QString &pnBefore() { return m_pnBefore; }
    QString &pnAfter() { return m_pnAfter; }
    // The {\pn} group closed in the paragraph whose format is `para`.
    void applyPn(RtfParaFormat &para) const;

    // Resolves the list membership of a paragraph as it starts: `ls` and
    // `level` (\lsN, \ilvlN) against the definitions, or its {\pn} numbering
    // (`f.list` -1), each run of such paragraphs one list.
    void resolve(RtfParaFormat &f, int ls, unsigned char level);

    // The label the writer stored with the current paragraph.
    QString &storedLabel() { return m_storedLabel; }

private:
    const ListDef *listOf(int ls) const;

    std::vector<ListDef> m_lists;
    QHash<int, int> m_listIds;   // \lsN -> \listid
    QHash<int, int> m_listIndex; // \listid -> index in m_lists
    int m_overrideListId = -1;
    int m_overrideLs = -1;
    bool m_inListLevel = false;

    PnState m_pn;                  // the {\pn} group being read
    QString m_pnBefore, m_pnAfter; // its text before and after the number
    int m_pnLists = 0;             // old-style lists so far; each run of \pn paragraphs is one
    bool m_lastWasPn = false;

    QString m_storedLabel;
};

} // namespace notes::rtf
