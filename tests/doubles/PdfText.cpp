/*
 * Runs poppler's pdftotext and pdffonts as child processes and turns their output into data a test
 * can check. read() parses the -bbox XML stream, counting pages and joining each word to the last
 * line when it is on the same page and within half a point of that line's top. linesOnPage() and
 * withBlankLines() then work only from the stored lines. A failed tool or bad XML leaves its
 * reason in m_error for error().
 */
#include "doubles/PdfText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <cmath>

namespace {
// Waits up to 60 seconds. A timeout, a crash or a nonzero exit gives an empty result and puts the
// tool's stderr in *error, so callers treat empty output as failure.
QByteArray run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}
} // namespace

QString PdfText::missingTools()
{
    QStringList missing;
    for (const char *tool : {"pdftotext", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing.join(QStringLiteral(", "));
}

bool PdfText::read(const QString &pdfFile)
{
    // Clears what an earlier read left, so one PdfText can read several files.
    lines.clear();
    pages = 0;
    const QByteArray xml = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")}, &m_error);
    if (xml.isEmpty())
        return false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // Only the start tags of page and word are used. Every other element is passed over.
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("page")) {
            ++pages;
            // Each page overwrites pageSize, so after the loop it holds the size of the last page.
            pageSize = QSizeF(a.value(QLatin1String("width")).toDouble(),
                              a.value(QLatin1String("height")).toDouble());
        } else if (r.name() == QLatin1String("word")) {
            const QRectF box(
                QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                QPointF(a.value(QLatin1String("xMax")).toDouble(),
                        a.value(QLatin1String("yMax")).toDouble()));
            // Ligatures ("ff" drawn as one glyph) read back as their letters.
            const QString word = r.readElementText().normalized(QString::NormalizationForm_KC);
            // Words of one line share their top; pdftotext gives them in
            // reading order.
            if (!lines.isEmpty() && lines.last().page == pages
                && std::abs(lines.last().box.top() - box.top()) < 0.5) {
                Line &l = lines.last();
                l.text += QLatin1Char(' ') + word;
                l.words << box;
                // The line's box grows to the union of its word boxes.
                l.box |= box;
            } else {
                // A word on a new page, or whose top is half a point or more from the last line's
                // top, starts a line. For example, tops of 100.2 and 100.6 join, but 100.0 and
                // 100.6 do not.
                lines.append({word, {box}, box, pages});
            }
        }
    }
    if (r.hasError()) {
        m_error = r.errorString();
        return false;
    }
    return true;
}

QList<PdfText::Line> PdfText::linesOnPage(int page) const
{
    QList<Line> result;
    for (const Line &l : lines)
        if (l.page == page)
            result << l;
    return result;
}

QStringList PdfText::withBlankLines(int page, double top) const
{
    QStringList result;
    double bottom = top;
    double height = 0;
    for (const Line &l : linesOnPage(page)) {
        const double gap = l.box.top() - bottom;
        // The first line has no line above it, so its own height is the unit.
        const double unit = height > 0 ? height : l.box.height();
        // The count is rounded to the nearest whole number. A gap of 30 points after a 12-point
        // line gives lround(2.5) = 3 blank entries. A gap under half a line, or a negative gap,
        // gives none.
        for (long i = std::lround(gap / unit); i > 0; --i)
            result << QString();
        result << l.text;
        bottom = l.box.bottom();
        height = l.box.height();
    }
    return result;
}

QStringList PdfText::fonts(const QString &pdfFile)
{
    QString error;
    // A failed run yields empty output, so the result is an empty list and the error text is
    // dropped.
    const QStringList out = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdfFile}, &error))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 2; i < out.size(); ++i) // after the heading and its rule
        names << out[i].section(QLatin1Char(' '), 0, 0);
    return names;
}
