#pragma once

#include "platform/Printer.h"

#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <functional>
#include <memory>

class QPrinter;

// A print job drawn with QPainter on a QPrinter, line by line: it keeps the
// current position, wraps a line wider than the page at word boundaries
// (breaking a word only when it is wider than the page itself) and starts a
// new page when the next line does not fit. The face is never set, so the
// text comes out in the default face.
class LinePrinter : public PrintJob
{
public:
    // What happens to the finished document, after the painter has ended it
    // (handing a file to a print queue); false with a reason fails endDoc.
    using Delivery = std::function<bool(QString *error)>;

    LinePrinter(std::unique_ptr<QPrinter> printer, Delivery delivery = {});
    ~LinePrinter() override;

    // Opens the painter on the printer; false with a reason when the device
    // refuses (an output file that cannot be written).
    bool begin(QString *error);

    void setFontSize(double points) override;
    void setFontBold(bool bold) override;
    void print(const QString &item) override;
    void print(const QString &first, const QString &second) override;
    int page() const override;
    bool endDoc(QString *error) override;

private:
    void fontChanged();
    void printLine(const QString &text);
    bool full(double lineHeight) const;
    void newPage();

    std::unique_ptr<QPrinter> m_printer;
    Delivery m_delivery;
    QPainter m_painter;
    QFont m_font;
    double m_lineHeight = 0;
    double m_tabStop = 0;
    QSizeF m_area;  // the printable part of the page, in device pixels
    double m_y = 0; // top of the next line within m_area
    int m_page = 1;
    bool m_pageFailed = false;
    bool m_ended = false;
};
