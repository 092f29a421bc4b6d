#include "platform/qt/LinePrinter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("LinePrinter", text);
}

// The note's plain text breaks lines with CR LF, and a line break inside a
// paragraph is a vertical tab; a lone CR or LF (pasted text) counts too.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n' && c != u'\v')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}
} // namespace

LinePrinter::LinePrinter(std::unique_ptr<QPrinter> printer, Delivery delivery)
    : m_printer(std::move(printer)), m_delivery(std::move(delivery))
{
    // Plain text on a page: no ligatures or kerning where the script does
    // not need them. Shaping is most of the cost of a long print, and the
    // PDF then reads back letter for letter ("ff", not one glyph).
    m_font.setStyleStrategy(QFont::PreferNoShaping);
}

LinePrinter::~LinePrinter()
{
    // A job dropped before endDoc is abandoned: it reaches no printer.
    if (m_painter.isActive())
        m_painter.end();
}

bool LinePrinter::begin(QString *error)
{
    if (!m_painter.begin(m_printer.get())) {
        if (error) {
            const QString file = m_printer->outputFileName();
            *error = file.isEmpty() ? tr("The printer could not start the job.")
                                    : tr("The file %1 could not be written.").arg(file);
        }
        return false;
    }
    const int dpi = m_printer->resolution();
    m_area = m_printer->pageLayout().paintRectPixels(dpi).size();
    // The note's own tab stops, every half inch; QTextLayout takes the
    // distance in 1/96 inch and scales it to the device itself.
    m_tabStop = 48;
    fontChanged();
    return true;
}

void LinePrinter::setFontSize(double points)
{
    if (points > 0) {
        m_font.setPointSizeF(points);
        fontChanged();
    }
}

void LinePrinter::setFontBold(bool bold)
{
    m_font.setBold(bold);
    fontChanged();
}

void LinePrinter::fontChanged()
{
    m_lineHeight = QFontMetricsF(m_font, m_printer.get()).lineSpacing();
}

void LinePrinter::print(const QString &item)
{
    for (const QString &line : splitLines(item))
        printLine(line);
}

void LinePrinter::print(const QString &first, const QString &second)
{
    print(first + second);
}

bool LinePrinter::full(double lineHeight) const
{
    // A page always takes at least one line, however tall.
    return m_y > 0 && m_y + lineHeight > m_area.height();
}

int LinePrinter::page() const
{
    return full(m_lineHeight) ? m_page + 1 : m_page;
}

void LinePrinter::newPage()
{
    if (!m_printer->newPage())
        m_pageFailed = true;
    ++m_page;
    m_y = 0;
}

void LinePrinter::printLine(const QString &text)
{
    if (m_ended)
        return;
    QTextLayout layout(text, m_font, m_printer.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(m_tabStop);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(m_area.width());
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (full(line.height()))
            newPage();
        line.draw(&m_painter, QPointF(0, m_y - line.y()));
        m_y += line.height();
    }
}

bool LinePrinter::endDoc(QString *error)
{
    if (m_ended) {
        if (error)
            *error = tr("The print job has already ended.");
        return false;
    }
    m_ended = true;
    const bool painted = m_painter.end();
    if (!painted || m_pageFailed) {
        if (error)
            *error = tr("The printer could not finish the document.");
        return false;
    }
    return !m_delivery || m_delivery(error);
}
