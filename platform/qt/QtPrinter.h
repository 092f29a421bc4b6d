#pragma once

#include "platform/Printer.h"

class QtPrinter : public Printer
{
public:
    std::unique_ptr<PrintJob> startJob(QString *error) override;
};
