#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace notes::rtf {

// The fields being read ({\field{\*\fldinst ...}{\fldrslt ...}}), innermost
// last. A field shows its stored result, which the reader reads as document
// text; a DATE or TIME field that stores none shows the moment of reading.
class RtfFields
{
public:
    // `now`: when fields without a stored result are evaluated.
    explicit RtfFields(const QDateTime &now) : m_now(now) { }

    // \field in the group at `depth`. One field per group: "{\field\field..."
    // is one field, which keeps the stack of open fields within the group
    // nesting limit.
    void open(size_t depth);
    // Whether \fldinst in a group at `depth` is the innermost field's
    // instruction: its group must sit directly in the field's.
    bool takesInstructionAt(size_t depth) const;
    // The innermost field's instruction, or nullptr outside fields.
    QString *instruction();
    // \fldrslt: the innermost field stores its result.
    void resultFollows();

    // Whether the innermost field's group has closed, the group stack now
    // `depth` deep.
    bool closedAt(size_t depth) const { return !m_fields.empty() && depth < m_fields.back().depth; }
    // Closes the innermost field; returns the text it shows beyond its stored
    // result (that of a DATE or TIME field that stores none).
    QString close();

private:
    struct Field
    {
        size_t depth = 0;
        QString instruction;
        bool hasResult = false;
    };
    std::vector<Field> m_fields;
    QDateTime m_now;
};

// The text of a DATE or TIME field evaluated at `now`, or an empty string for
// other fields: those show only the result the file stores.
QString evaluateField(QStringView instruction, const QDateTime &now);

} // namespace notes::rtf
