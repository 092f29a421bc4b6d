#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// The text of a PDF as poppler reads it (pdftotext -bbox): every word with
// its box in points, grouped into lines by page and position.
class PdfText
{
public:
    struct Line
    {
        QString text; // the words joined by single spaces
        QList<QRectF> words;
        QRectF box;
        int page = 0; // from 1
    };

    // The poppler tools the tests need that are not on the PATH ("" when
    // all are there).
    static QString missingTools();

    // Reads the file; false with the reason in error().
    bool read(const QString &pdfFile);
    QString error() const { return m_error; }

    QList<Line> lines;
    QSizeF pageSize;
    int pages = 0;

    QList<Line> linesOnPage(int page) const;
    // The page's lines top to bottom, with an empty entry for every blank
    // line between them (and above the first, counted from `top`), each
    // gap measured in the height of the line above it.
    QStringList withBlankLines(int page, double top) const;
    // The fonts of the file as pdffonts names them.
    static QStringList fonts(const QString &pdfFile);

private:
    QString m_error;
};

// Skips the test, visibly, when poppler's tools are not installed.
#define SKIP_WITHOUT_POPPLER()                                                                               \
    do {                                                                                                     \
        const QString missing_ = PdfText::missingTools();                                                    \
        if (!missing_.isEmpty())                                                                             \
            QSKIP(qPrintable(missing_ + QStringLiteral(" missing (install poppler-utils)")));                \
    } while (false)
