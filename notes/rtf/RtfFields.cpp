/*
 * Keeps a stack of the open fields, each tied to the depth of the group holding its \field, and
 * turns DATE and TIME fields without a stored result into text. The reader opens a field, collects
 * its instruction through instruction() when takesInstructionAt allows, marks a stored result with
 * resultFollows and pops it with close. Only a field with no marked result is then evaluated, at
 * the fixed moment given to the constructor.
 */
#include "notes/rtf/RtfFields.h"

#include <QLocale>

namespace notes::rtf {

void RtfFields::open(size_t depth)
{
    // A second \field in the same group adds no field.
    if (m_fields.empty() || m_fields.back().depth != depth)
        m_fields.push_back({depth, QString(), false});
}

bool RtfFields::takesInstructionAt(size_t depth) const
{
    // A field opened at depth 3 takes its instruction only from a group at depth 4.
    return !m_fields.empty() && m_fields.back().depth + 1 == depth;
}

QString *RtfFields::instruction()
{
    return m_fields.empty() ? nullptr : &m_fields.back().instruction;
}

void RtfFields::resultFollows()
{
    if (!m_fields.empty())
        m_fields.back().hasResult = true;
}

QString RtfFields::close()
{
    const Field field = std::move(m_fields.back());
    m_fields.pop_back();
    // A stored result has already been read as document text, so nothing more is added.
    if (field.hasResult)
        return {};
    return evaluateField(field.instruction, m_now);
}

namespace {

// Word's picture of a date ("MMM d, yy", "h:mm AM/PM") as a QDateTime format.
QString qtDateFormat(QStringView picture)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QStringView rest = picture.mid(i);
        // Checked before single letters so the A, M and P of a marker are not quoted as literals.
        // "AM/PM" and "A/P" become "AP"; the lower-case forms become "ap" below.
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
        // Quoted text is copied with its quotes, which Qt also treats as a literal; a quote that
        // is never closed runs to the end of the picture.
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

} // namespace

QString evaluateField(QStringView instruction, const QDateTime &now)
{
    instruction = instruction.trimmed();
    qsizetype nameEnd = 0;
    // The name is the run of leading letters, matched without regard to case: "date \@ ..." gives
    // "date".
    while (nameEnd < instruction.size() && instruction[nameEnd].isLetter())
        ++nameEnd;
    const QStringView name = instruction.left(nameEnd);
    const bool date = name.compare(u"DATE", Qt::CaseInsensitive) == 0;
    if (!date && name.compare(u"TIME", Qt::CaseInsensitive) != 0)
        return {};
    QString format = date ? QStringLiteral("M/d/yyyy") : QStringLiteral("h:mm AP");
    // The picture after \@ is either quoted, up to the closing quote or the end, or the next run
    // of non-space characters. TIME \@ "h:mm am/pm" gives "h:mm ap".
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
        // An empty picture keeps the default format.
        if (!picture.isEmpty())
            format = qtDateFormat(picture);
    }
    // The C locale gives English month and day names whatever the system locale is.
    return QLocale::c().toString(now, format);
}

} // namespace notes::rtf
